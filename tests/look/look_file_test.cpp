/*
 * Tests the look file: lookText writes a Look as versioned JSON, readLook parses such text back
 * and throws LookError prefixed with the given file name, and readLookFile checks the path's size
 * and type before reading and parsing it. fullLook sets every field away from its default, so a
 * round trip through lookText and readLook exposes any field that is lost or altered. The table of
 * bad texts pins the exact reason for each refusal. The last test covers applyLookColumns, which
 * copies a look's columns onto a ColumnTable and resets the columns the look does not reach.
 */
#include "look/look.h"
#include "look/look_error.h"
#include "look/look_file.h"
#include "look/look_file_reading.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tabvane {
namespace {

Look fullLook()
{
    Look look;
    look.title = "Weekly \"sales\"";
    look.bgcolor = "FFFFCC";
    look.align = PageAlign::Right;
    look.border = true;
    look.format.kind = PageKind::Modern;
    look.format.header = look.format.striped = look.format.fragment = true;
    look.format.inlineStyles = look.format.numbersRight = true;
    look.format.caption = "Sales \u00e5r 2026";
    look.format.className = "sales";
    look.format.lang = "sv-SE";
    look.format.numberLocale = "de-CH";
    look.format.note = "Source: books";
    look.format.sticky = look.format.stickyColumn = look.format.rowHeader = look.format.links = true;
    look.format.interactive = true;
    // The third column is left at the reset attributes, so the written text also holds a column
    // with nothing changed.
    look.columns = {{AlignRight, "Georgia", 2, true, false}, {AlignCenter, "", 6, false, true}, resetAttributes()};
    // The French preset is the base; places, percent, affixes, negative style and empty text are
    // then overridden on top of it.
    NumberFormat money = *presetFormat("fr");
    money.places = 2;
    money.percent = PercentStyle::AsWritten;
    money.prefix = "\u20ac ";
    money.suffix = " m\u00b2";
    money.negative = NegativeStyle::Red;
    money.empty = "-";
    look.columns[0].number = money;
    look.columns[0].total = true;
    // The second column gets a default NumberFormat while the third has none, so the round trip
    // must keep a present but default format apart from an absent one.
    look.columns[1].number = NumberFormat{};
    return look;
}

TEST(LookFile, WrittenAndReadBackIsTheSameLook)
{
    // The default look checks what is written when nothing is set; the full one checks that every
    // field is written and read back.
    for (const Look& look : {Look{}, fullLook()}) {
        const std::string text = lookText(look);
        EXPECT_EQ(readLook(text, "a.tvlook"), look) << text;
    }
}

TEST(LookFile, IsSmallReadableJsonWithItsVersion)
{
    const std::string text = lookText(fullLook());
    // Key order, two-space indentation, the version written as 2 and the escaped quotes of the
    // title are all part of the expected text.
    EXPECT_TRUE(text.starts_with("{\n  \"tabvane-look\": 2,\n  \"title\": \"Weekly \\\"sales\\\"\",\n")) << text;
    // The first column's size 2 is written as the signed step "+2", one of the steps the reader
    // accepts.
    EXPECT_NE(text.find("\"size\": \"+2\""), std::string::npos);
    // This comes from the AlignCenter of the second column.
    EXPECT_NE(text.find("\"align\": \"center\""), std::string::npos);
}

TEST(LookFile, AVersionOneLookStillLoadsWithoutNumberFormats)
{
    // Version 1 texts predate number formats, totals and the note; reading one leaves those at
    // their defaults instead of refusing it.
    const Look look = readLook(R"({"tabvane-look": 1, "border": true, "columns": [{"bold": true}]})", "a.tvlook");
    EXPECT_TRUE(look.border);
    ASSERT_EQ(look.columns.size(), 1U);
    EXPECT_FALSE(look.columns[0].number.has_value());
    EXPECT_FALSE(look.columns[0].total);
    EXPECT_TRUE(look.format.note.empty());
}

TEST(LookFile, MissingKeysTakeTheDefaults)
{
    // Only bold is given, so the single column must equal the reset attributes with bold set, and
    // every other field must match a default Look.
    const Look look = readLook(R"({"tabvane-look": 1, "columns": [{"bold": true}]})", "a.tvlook");
    Look expected;
    ColumnAttributes bold = resetAttributes();
    bold.bold = true;
    expected.columns = {bold};
    EXPECT_EQ(look, expected);
}

// One refused text: name labels the case in failure output, and text is what readLook is handed.
struct BadLook {
    const char* name;
    std::string text;
    std::string message;  // after "bad.tvlook: "
};

TEST(LookFile, RefusesWithTheFileTheKeyAndTheReason)
{
    // A valid version followed by a trailing comma; each case appends one bad key and the closing
    // brace.
    const std::string look = R"({"tabvane-look": 1, )";
    // Column paths count from 1, so a bad align in the second column is reported as
    // columns[2].align; long values are quoted cut to 80 characters, and the version must be a
    // number from 1 to 2.
    const BadLook cases[] = {
        {"not JSON", "background: FFFFFF", "tabvane-look: not a look (not valid JSON at line 1, column 1)"},
        {"empty", "", "tabvane-look: not a look (not valid JSON at line 1, column 1)"},
        {"not JSON further on", "{\"tabvane-look\": 1,\n  \"border\": tru\n}",
         "tabvane-look: not a look (not valid JSON at line 2, column 16)"},
        {"a number too large for any reader", look + R"("border": 1e999})",
         "tabvane-look: not a look (a number in it is too large)"},
        {"a key given twice", look + R"("background": "FFFFCC", "background": "000000"})",
         "background: the key is given twice"},
        {"a column's key given twice", look + R"("columns": [{"bold": true, "bold": false}]})",
         "bold: the key is given twice"},
        {"a long value quoted short", look + R"("lang": ")" + std::string(200, 'x') + "\"}",
         "lang: '" + std::string(80, 'x') + "'... is not a language tag such as en or sv-SE"},
        {"another JSON file", R"({"name": "x"})", "tabvane-look: not a look (a look is a JSON object with this key)"},
        {"a list", "[1]", "tabvane-look: not a look (a look is a JSON object with this key)"},
        {"a later version", R"({"tabvane-look": 3})",
         "tabvane-look: unknown version 3 (this program reads versions 1 to 2)"},
        {"an earlier version", R"({"tabvane-look": 0})",
         "tabvane-look: unknown version 0 (this program reads versions 1 to 2)"},
        {"a version as text", R"({"tabvane-look": "1"})",
         "tabvane-look: unknown version \"1\" (this program reads versions 1 to 2)"},
        {"places out of range", look + R"("columns": [{"number": {"places": 11}}]})",
         "columns[1].number.places: not a number from 0 to 10 or \"written\""},
        {"unknown grouping", look + R"("columns": [{"number": {"group": "tab"}}]})",
         "columns[1].number.group: no grouping 'tab' (one of: none comma dot space nbsp nnbsp apostrophe)"},
        {"unknown negative style", look + R"("columns": [{"number": {"negative": "blue"}}]})",
         "columns[1].number.negative: no negative 'blue' (one of: minus sign parens red)"},
        {"unknown number locale", look + R"("numbers": "xx"})", "numbers: 'xx' is not one of en, de, fr, de-CH or sv"},
        {"unknown alignment", look + R"("columns": [{"align": "left"}, {"align": "middle"}]})",
         "columns[2].align: no alignment 'middle' (one of: left center right)"},
        {"unknown page alignment", look + R"("page-align": "justify"})",
         "page-align: no alignment 'justify' (one of: left center right)"},
        {"size step not in the list", look + R"("columns": [{"size": "+5"}]})",
         "columns[1].size: no size step '+5' (one of: +4 +3 +2 +1 0 -1 -2)"},
        {"size as a number", look + R"("columns": [{"size": 1}]})",
         "columns[1].size: no size step '1' (one of: +4 +3 +2 +1 0 -1 -2)"},
        {"face over 31 characters", look + R"("columns": [{"face": "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"}]})",
         "columns[1].face: 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef' is over 31 characters"},
        {"colour over 6 characters", look + R"("background": "FFFFFFF"})",
         "background: 'FFFFFFF' is over 6 characters"},
        {"unknown format", look + R"("format": "fancy"})",
         "format: no format 'fancy' (one of: classic modern markdown)"},
        {"bold not a truth value", look + R"("columns": [{"bold": "yes"}]})", "columns[1].bold: not true or false"},
        {"border not a truth value", look + R"("border": 1})", "border: not true or false"},
        {"title a number", look + R"("title": 5})", "title: not a text or null"},
        {"columns not a list", look + R"("columns": {}})", "columns: not a list"},
        {"a column not an object", look + R"("columns": [3]})", "columns[1]: not an object"},
        {"bad class", look + R"("class": "2x"})", "class: '2x' is not a letter, then letters, digits, '-' or '_'"},
        {"bad language", look + R"("lang": "en_US"})", "lang: 'en_US' is not a language tag such as en or sv-SE"},
        {"mistyped key", look + R"("backgroud": "FFFFFF"})", "backgroud: no such key in a look"},
        {"mistyped column key", look + R"("columns": [{"italics": true}]})",
         "columns[1].italics: no such key in a look"},
    };
    // A case that reads without throwing is recorded as a failure; the loop then goes on to the
    // remaining cases.
    for (const BadLook& c : cases) {
        try {
            readLook(c.text, "bad.tvlook");
            ADD_FAILURE() << c.name << ": read";
        } catch (const LookError& error) {
            EXPECT_EQ(std::string(error.what()), "bad.tvlook: " + c.message) << c.name;
        }
    }
}

TEST(LookFile, IsReadFromItsFile)
{
    TempDir dir;
    // write returns the full path of the file it made inside the folder.
    const std::string path = dir.write("a.tvlook", lookText(fullLook()));
    EXPECT_EQ(readLookFile(path), fullLook());
}

// Refused before a byte past the limit is read: a file of 3 GiB that
// reads as zeros would take long to read.
TEST(LookFile, AFileOverOneMiBIsRefusedWithItsSize)
{
    TempDir dir;
    const std::string path = dir.write("big.tvlook", "");
    // Truncate grows the empty file to 3 << 30 = 3221225472 bytes without writing to it, and that
    // size must appear in the message.
    ASSERT_EQ(::truncate(path.c_str(), off_t{3} << 30), 0);
    try {
        readLookFile(path);
        ADD_FAILURE() << "read";
    } catch (const LookError& error) {
        EXPECT_EQ(std::string(error.what()), path + ": tabvane-look: not a look (3221225472 bytes, over 1 MiB)");
    }
    const std::string limit = dir.write("limit.tvlook", "");
    ASSERT_EQ(::truncate(limit.c_str(), static_cast<off_t>(kLargestLook)), 0);
    EXPECT_THROW(readLookFile(limit), LookError);  // read: zeros are no JSON
}

// A pipe or a device would keep the reader waiting or reading for good.
TEST(LookFile, AFileThatIsNotARegularFileIsRefusedWithTheReason)
{
    TempDir dir;
    const std::string fifo = dir.path("pipe.tvlook");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Both a FIFO and /dev/zero, a device that never ends, must be refused as OpenError rather
    // than LookError, with the same reason.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        try {
            readLookFile(path);
            ADD_FAILURE() << path << ": read";
        } catch (const OpenError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file " + path + ": not a regular file");
        }
    }
}

TEST(LookFile, AFaceOf31CharactersIsTakenCountedInCharacters)
{
    const std::string face = "\u00c5BCDEFGHIJKLMNOPQRSTUVWXYZabcde";  // 31 characters, 32 bytes
    // Set beside the 32-character face refused in the table above, this shows that the limit of 31
    // is inclusive and counts characters, not bytes.
    const Look look = readLook(R"({"tabvane-look": 1, "columns": [{"face": ")" + face + R"("}]})", "a.tvlook");
    EXPECT_EQ(look.columns.at(0).face, face);
}

TEST(LookColumns, ApplyToTheColumnsThereAreAndThoseLeftGetTheDefaults)
{
    const std::vector<ColumnAttributes> look = {{AlignRight, "Georgia", 2, true, false},
                                                {AlignCenter, "Verdana", 5, false, true},
                                                {AlignRight, "Courier", 0, true, true}};
    // More columns in the look than in the table: only the table's change.
    ColumnTable narrow;
    // Two columns against a look of three, so the look's third entry has no column to go to.
    narrow.reset(2);
    applyLookColumns(narrow, look, 2);
    EXPECT_EQ(narrow.column(1), look[0]);
    EXPECT_EQ(narrow.column(2), look[1]);
    // The table still reaches only 2 columns although the look holds 3.
    EXPECT_EQ(narrow.reached(), 2);

    // Fewer: the rest keep the reset look, and lose what an earlier table left.
    ColumnTable wide;
    wide.reset(4);
    // Bold and italic set beforehand stand for what an earlier table left; a one-column look must
    // clear them back to the reset attributes.
    wide.setBold(4, true);
    wide.setItalic(3, true);
    applyLookColumns(wide, {look[0]}, 4);
    EXPECT_EQ(wide.column(1), look[0]);
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(wide.column(c), resetAttributes()) << c;
}

}  // namespace
}  // namespace tabvane
