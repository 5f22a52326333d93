// The character set a page states follows its cells; the texts around them
// (title, colour, faces) are made valid in it, and the converter says so.
#include "page/page_texts.h"
#include "run_program.h"

#include <gtest/gtest.h>

namespace {

// Returns the text between the first "charset=" and the next double quote, which is the label the
// page states; 8 is the length of "charset=". For `charset=utf-8"` it gives "utf-8". A page with
// no "charset=" gives "", and one with no closing quote gives the rest of the document.
std::string metaOf(const std::string& document)
{
    const auto at = document.find("charset=");
    return at == std::string::npos ? "" : document.substr(at + 8, document.find('"', at) - at - 8);
}

// The three UTF-8 bytes of U+FFFD, which the converter writes in place of each byte that cannot be
// read in the page's character set.
const std::string kReplacement = "\xEF\xBF\xBD";
// Valid UTF-8 cells, one line of two cells split by a tab, so the page is labelled utf-8 whatever
// bytes the other texts hold.
const std::string kUtf8Cells =
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\t\xD0\xBC\xD0\xB8\xD1\x80\n";  // Привет	мир
// Cells in a single-byte code page that the converter is expected to label windows-1251, as the
// case Latin1TitleOverCodePageCells checks.
const std::string kCp1251Cells =
    "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0 \xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\t\xCC\xEE\xF1\xEA\xE2\xE0\n";

// One run of the converter: the input's name and bytes, the options after it, and what the page
// and standard error must then show.
struct CharsetCase {
    const char* name;
    std::string file;  // the input's name in the scratch folder
    std::string cells;
    std::vector<std::string> args;  // after the input
    std::string charset;  // the page states
    std::string expectedPiece;  // found in the page ("@" the scratch folder)
    std::string note;  // what standard error says, or nothing
};

class PageCharset : public testing::TestWithParam<CharsetCase> {};

// Writes the cells in a fresh scratch folder, runs the converter with the input first and the
// case's options after it, then checks four things: exit status 0, the stated label, one piece of
// the page, and the exact text on standard error.
TEST_P(PageCharset, FollowsTheCellsAndFitsTheTexts)
{
    const CharsetCase& c = GetParam();
    TempDir dir;
    const std::string input = dir.write(c.file, c.cells);
    std::vector<std::string> args{input};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = runProgram(TABVANE_CONVERT, args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(metaOf(result.out), c.charset);
    // The piece may hold "@" because the default title is the input's full path, as in
    // Latin1FileNameOverUtf8Cells; expand puts the scratch folder's path there.
    const std::string piece = dir.expand(c.expectedPiece);
    EXPECT_NE(result.out.find(piece), std::string::npos) << piece;
    // An empty note means standard error must be empty; otherwise it must be exactly one line
    // naming the input and the text that was changed.
    EXPECT_EQ(result.err, c.note.empty() ? ""
                                         : "tabvane-convert: " + input + ": " + c.note +
                                               " is not valid UTF-8, the page's character set: written with "
                                               "U+FFFD for what cannot be read\n");
}

// The first five cases have UTF-8 cells and differ in which text holds bytes that are not UTF-8,
// the fifth holding none. The next two show that code-page or ASCII cells get a code-page label
// and keep such bytes unchanged. The last shows that --charset UTF-8 over ASCII cells brings the
// replacement back. The lambda uses each case's name as the test's name, so names must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, PageCharset,
                         testing::Values(CharsetCase{"Latin1FileNameOverUtf8Cells",
                                                     "caf\xE9.txt",
                                                     kUtf8Cells,
                                                     {},
                                                     "utf-8",
                                                     "<TITLE>@/caf" + kReplacement + ".txt</TITLE>",
                                                     "the title"},
                                         CharsetCase{"InvalidTitleOverUtf8Cells",
                                                     "t.txt",
                                                     kUtf8Cells,
                                                     {"--title", "a\xFF\xC3"},
                                                     "utf-8",
                                                     "<TITLE>a" + kReplacement + kReplacement + "</TITLE>",
                                                     "the title"},
                                         CharsetCase{"InvalidColourOverUtf8Cells",
                                                     "t.txt",
                                                     kUtf8Cells,
                                                     {"--bgcolor", "F\xE9"},
                                                     "utf-8",
                                                     "<BODY BGCOLOR=\"F" + kReplacement + "\">",
                                                     "the background colour"},
                                         CharsetCase{"InvalidFaceOverUtf8Cells",
                                                     "t.txt",
                                                     kUtf8Cells,
                                                     {"--column", "2:face=Caf\xE9"},
                                                     "utf-8",
                                                     "FACE=\"Caf" + kReplacement + "\">\xD0\xBC",
                                                     "the face of column 2"},
                                         CharsetCase{"Utf8TextsOverUtf8Cells",
                                                     "t.txt",
                                                     kUtf8Cells,
                                                     {"--title", "caf\xC3\xA9"},
                                                     "utf-8",
                                                     "<TITLE>caf\xC3\xA9</TITLE>",
                                                     ""},
                                         CharsetCase{"Latin1TitleOverCodePageCells",
                                                     "t.txt",
                                                     kCp1251Cells,
                                                     {"--title", "caf\xE9"},
                                                     "windows-1251",
                                                     "<TITLE>caf\xE9</TITLE>",
                                                     ""},
                                         CharsetCase{"Latin1TitleOverAsciiCells",
                                                     "t.txt",
                                                     "a\tb\n",
                                                     {"--title", "caf\xE9"},
                                                     "windows-1252",
                                                     "<TITLE>caf\xE9</TITLE>",
                                                     ""},
                                         CharsetCase{"StatedUtf8OverAsciiCells",
                                                     "t.txt",
                                                     "a\tb\n",
                                                     {"--title", "caf\xE9", "--charset", "UTF-8"},
                                                     "UTF-8",
                                                     "<TITLE>caf" + kReplacement + "</TITLE>",
                                                     "the title"}),
                         [](const testing::TestParamInfo<CharsetCase>& info) { return info.param.name; });

// Under windows-1252 every byte counts as a character, so nothing changes and the returned list is
// empty. Under UTF-8 the texts are rewritten in place, and the list names each changed text: the
// title first, then column 3's face.
TEST(FitTexts, ReplacesEachByteThatIsNoCharacterAndKeepsTheRest)
{
    tabvane::PageSettings page;
    page.title = "\xC3\xA9\xE9\xC3(\xF0\x9F\x98\x80\xED\xA0\x80";  // é, Latin-1 é, a cut é, 😀, a surrogate
    tabvane::ColumnTable columns;
    // Columns 1 and 2 keep the face that reset gives them; the last check expects "Arial" for
    // column 1, which shows that a face with nothing to replace is left alone.
    columns.reset(3);
    columns.setFace(3, "\xE9");
    EXPECT_TRUE(tabvane::fitTextsToCharset("windows-1252", page, columns).empty());  // every byte a character
    const auto changed = tabvane::fitTextsToCharset("UTF-8", page, columns);
    EXPECT_EQ(changed, (std::vector<std::string>{"the title", "the face of column 3"}));
    // Traced: C3 A9 stays; the lone E9 becomes one replacement; C3 followed by "(" is a cut
    // sequence, so it becomes one replacement and "(" is kept; the four-byte sequence stays; each
    // of the three surrogate bytes ED A0 80 becomes its own replacement.
    EXPECT_EQ(page.title, "\xC3\xA9" + kReplacement + kReplacement + "(\xF0\x9F\x98\x80" + kReplacement + kReplacement +
                              kReplacement);
    EXPECT_EQ(columns.column(3).face, kReplacement);
    EXPECT_EQ(columns.column(1).face, "Arial");
}

}  // namespace
