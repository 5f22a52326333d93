/*
 * Checks the modern HTML page writer and the checks of class names and language tags beside it.
 * Pages come from pageText and are compared whole, or cut to their table or style block by tableOf
 * and styleOf, against expected text that fixes the order of rules, attributes and CR LF line
 * ends. The cases cover the full style sheet and its email form with inline styles, header,
 * striping, caption, class, fragment and language, column faces and sizes, charset and title. A
 * QuickShape test enumerates every short text over a five-byte alphabet and requires the quick
 * shape count, the record scanner and their piecewise runs to agree.
 */
#include "document_text.h"
#include "page/page_of_format.h"
#include "records/quick_shape.h"
#include "records/table_scanner.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

std::string modernPage(const PageSettings& page, const PageFormat& format, const ColumnTable& columns, Dialect dialect,
                       const std::string& text)
{
    return pageText(page, format, columns, text, dialect);
}

PageFormat modern()
{
    // All other fields keep their defaults, which the plain case shows as no header, no striping,
    // class tabvane and a whole page.
    PageFormat format;
    format.kind = PageKind::Modern;
    return format;
}

// The page's table, from "<table" to "</table>" and its line end.
std::string tableOf(const std::string& page)
{
    // The cut ends 10 bytes past where "</table>" and its CR LF start, 8 for the tag and 2 for the
    // line end, so the line end is kept; a page without both gives an empty string.
    const auto from = page.find("<table");
    const auto to = page.find("</table>\r\n");
    return from == std::string::npos || to == std::string::npos ? std::string() : page.substr(from, to + 10 - from);
}

std::string styleOf(const std::string& page)
{
    // Returns the rules between the style tags, skipping the 9 bytes of "<style>" and its CR LF.
    const auto from = page.find("<style>\r\n");
    const auto to = page.find("</style>\r\n");
    return page.substr(from + 9, to - from - 9);
}

ColumnTable fruitColumns()
{
    // Only two columns are set, so the third field of "Pear;2,10;new" gets the c3 rule with no
    // font family and size xxx-large, unlike the medium Arial of c1 and c2 in the expected page.
    ColumnTable columns;
    columns.reset(2);
    columns.setBold(1, true);
    columns.setAlign(2, AlignRight);
    columns.setItalic(2, true);
    return columns;
}

// The first record has two fields and the second three, so the table is three columns wide.
const std::string kFruit = "Name;Price\r\nPear;2,10;new\r\n";

// The rules every modern page with a style block ends with: the scroll box,
// the dark mode of a page whose background was not chosen, and paper.
const std::string kBox = "div.tabvane-box{overflow:auto}\r\n";
const std::string kDark = "@media screen and (prefers-color-scheme:dark){\r\n"
                          "body{background-color:#121212;color:#e8e8e8}\r\n"
                          "table.tabvane a{color:#8ab4f8}\r\n"
                          "}\r\n";
const std::string kPrint = "@media print{\r\n"
                           "div.tabvane-box{overflow:visible;max-height:none}\r\n"
                           "table.tabvane>thead{display:table-header-group}\r\n"
                           "table.tabvane>*>tr{break-inside:avoid}\r\n"
                           "}\r\n";
// Shown in the expected page as the title, a #ffffcc body, centred margins and outset and inset
// borders.
const PageSettings kFruitPage{"C:\\fruit.skv", "FFFFCC", PageAlign::Center, true};

TEST(ModernWriter, FruitExampleByteForByte)
{
    // No dark rules come between the box and print rules, since a background was chosen; all rows
    // use td cells, as the format has no header.
    const std::string expected =
        "<!DOCTYPE html>\r\n"
        "<html>\r\n"
        "<head>\r\n"
        "<meta charset=\"utf-8\">\r\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
        "<title>C:\\fruit.skv</title>\r\n"
        "<style>\r\n"
        "body{background-color:#ffffcc}\r\n"
        "table.tabvane{margin-left:auto;margin-right:auto;border:1px outset gray}\r\n"
        "table.tabvane>*>tr>*{border:1px inset gray}\r\n"
        "table.tabvane .c1{text-align:left;font-family:\"Arial\";font-size:medium;font-weight:bold}\r\n"
        "table.tabvane .c2{text-align:right;font-family:\"Arial\";font-size:medium;font-style:italic}\r\n"
        "table.tabvane .c3{text-align:left;font-size:xxx-large}\r\n" +
        kBox + kPrint +
        "</style>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "<div class=\"tabvane-box\" role=\"region\" tabindex=\"0\" aria-label=\"C:\\fruit.skv\">\r\n"
        "<table class=\"tabvane\">\r\n"
        "<tbody>\r\n"
        "<tr><td class=\"c1\">Name<td class=\"c2\">Price<td class=\"c3\"></tr>\r\n"
        "<tr><td class=\"c1\">Pear<td class=\"c2\">2,10<td class=\"c3\">new</tr>\r\n"
        "</tbody>\r\n"
        "</table>\r\n"
        "</div>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    EXPECT_EQ(modernPage(kFruitPage, modern(), fruitColumns(), kSemicolon, kFruit), expected);
}

// The email-safe form: no style block, every rule on the elements it is for,
// what all columns share once on each row, and beside the styles the
// attributes mail programs that ignore CSS read.
TEST(ModernWriter, InlineStylesPutEachRuleOnItsElements)
{
    // The row holds text-align:left and font-size:medium, and each cell states what the row does
    // not give it: c1 its font and weight, c2 its right alignment with align="right" beside the
    // style, c3 its larger size. Quotes inside a style attribute become &quot;.
    const std::string row = "<tr style=\"text-align:left;font-size:medium\">";
    const std::string c1 = " style=\"font-family:&quot;Arial&quot;;font-weight:bold\"";
    const std::string c2 =
        " align=\"right\" style=\"text-align:right;font-family:&quot;Arial&quot;;font-style:italic\"";
    const std::string c3 = " style=\"font-size:xxx-large\"";
    // With inline styles there is no style block and no box, the background moves to body
    // attributes, and the table gets cellpadding, cellspacing, border and align attributes as well
    // as its style.
    const std::string expected =
        "<!DOCTYPE html>\r\n"
        "<html>\r\n"
        "<head>\r\n"
        "<meta charset=\"utf-8\">\r\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
        "<title>C:\\fruit.skv</title>\r\n"
        "</head>\r\n"
        "<body bgcolor=\"#ffffcc\" style=\"background-color:#ffffcc\">\r\n"
        "<table class=\"tabvane\" cellpadding=\"1\" cellspacing=\"2\" border=\"1\" align=\"center\" "
        "style=\"margin-left:auto;margin-right:auto;border:1px outset gray\">\r\n"
        "<tbody>\r\n" +
        row + "<td class=\"c1\"" + c1 + ">Name<td class=\"c2\"" + c2 + ">Price<td class=\"c3\"" + c3 + "></tr>\r\n" +
        row + "<td class=\"c1\"" + c1 + ">Pear<td class=\"c2\"" + c2 + ">2,10<td class=\"c3\"" + c3 +
        ">new</tr>\r\n"
        "</tbody>\r\n"
        "</table>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    PageFormat format = modern();
    format.inlineStyles = true;
    EXPECT_EQ(modernPage(kFruitPage, format, fruitColumns(), kSemicolon, kFruit), expected);
}

TEST(ModernWriter, InlineStylesOfAStripedFragmentWithAHeader)
{
    PageFormat format = modern();
    format.inlineStyles = format.fragment = format.striped = format.header = true;
    ColumnTable columns;
    columns.reset(1);
    // Left alignment gives the table no margins or align attribute, and without border there are
    // no border rules; as a fragment the background goes on the table.
    const PageSettings page{"t", "FFFFCC", PageAlign::Left, false};
    // With one column the row style holds all of its look; only the header cell repeats its
    // alignment, and only odd rows carry a background, both as bgcolor and as style. A fragment's
    // classes take the tabvane- prefix.
    const std::string row = "text-align:left;font-family:&quot;Arial&quot;;font-size:medium\"";
    EXPECT_EQ(modernPage(page, format, columns, kSemicolon, "h\r\n1\r\n2\r\n"),
              "<table class=\"tabvane\" cellpadding=\"1\" cellspacing=\"2\" bgcolor=\"#ffffcc\" "
              "style=\"background-color:#ffffcc\">\r\n"
              "<thead>\r\n<tr style=\"" +
                  row +
                  "><th scope=\"col\" class=\"tabvane-c1\" align=\"left\" style=\"text-align:left\">h</tr>\r\n"
                  "</thead>\r\n<tbody>\r\n"
                  "<tr class=\"tabvane-odd\" bgcolor=\"#ededbe\" style=\"background-color:rgba(0,0,0,.07);" +
                  row +
                  "><td class=\"tabvane-c1\">1</tr>\r\n"
                  "<tr class=\"tabvane-even\" style=\"" +
                  row + "><td class=\"tabvane-c1\">2</tr>\r\n</tbody>\r\n</table>\r\n");
}

struct WriterCase {
    const char* name;
    PageFormat format;
    std::string text;
    std::string table;  // from "<table" to "</table>\r\n"
};

// Takes a plain function pointer, so only lambdas without captures convert to it, which is all the
// cases use.
PageFormat with(void (*change)(PageFormat&))
{
    PageFormat format = modern();
    change(format);
    return format;
}

TEST(ModernWriter, TableOfCases)
{
    const std::string two = "a;b\r\n1;2\r\n3;4\r\n";
    // Empty input writes a table with no thead or tbody even when a header is asked for, and a
    // header alone gives a thead with no tbody. In the last case the header row is padded to three
    // cells from a later row, so the width is known before the header is written. A class replaces
    // tabvane, and a fragment prefixes cell classes and takes lang on the table.
    const WriterCase cases[] = {
        {"plain", modern(), two,
         "<table class=\"tabvane\">\r\n<tbody>\r\n<tr><td class=\"c1\">a<td class=\"c2\">b</tr>\r\n"
         "<tr><td class=\"c1\">1<td class=\"c2\">2</tr>\r\n<tr><td class=\"c1\">3<td "
         "class=\"c2\">4</tr>\r\n</tbody>\r\n</table>\r\n"},
        {"header", with([](PageFormat& f) { f.header = true; }), two,
         "<table class=\"tabvane\">\r\n<thead>\r\n<tr><th scope=\"col\" class=\"c1\">a<th scope=\"col\" "
         "class=\"c2\">b</tr>\r\n"
         "</thead>\r\n<tbody>\r\n<tr><td class=\"c1\">1<td class=\"c2\">2</tr>\r\n<tr><td class=\"c1\">3<td "
         "class=\"c2\">4</tr>\r\n"
         "</tbody>\r\n</table>\r\n"},
        {"striped", with([](PageFormat& f) { f.striped = true; }), two,
         "<table class=\"tabvane\">\r\n<tbody>\r\n<tr class=\"odd\"><td class=\"c1\">a<td class=\"c2\">b</tr>\r\n"
         "<tr class=\"even\"><td class=\"c1\">1<td class=\"c2\">2</tr>\r\n<tr class=\"odd\"><td class=\"c1\">3<td "
         "class=\"c2\">4</tr>\r\n"
         "</tbody>\r\n</table>\r\n"},
        {"caption", with([](PageFormat& f) { f.caption = "Fruit <&> \"x\""; }), "a\r\n",
         "<table class=\"tabvane\">\r\n<caption id=\"tabvane-caption\">Fruit &lt;&amp;&gt; "
         "&quot;x&quot;</caption>\r\n<tbody>\r\n"
         "<tr><td class=\"c1\">a</tr>\r\n</tbody>\r\n</table>\r\n"},
        {"class", with([](PageFormat& f) { f.className = "report"; }), "a\r\n",
         "<table class=\"report\">\r\n<tbody>\r\n<tr><td class=\"c1\">a</tr>\r\n</tbody>\r\n</table>\r\n"},
        {"fragment", with([](PageFormat& f) {
             f.fragment = true;
             f.lang = "sv";
         }),
         "a\r\n",
         "<table class=\"tabvane\" lang=\"sv\">\r\n<tbody>\r\n<tr><td "
         "class=\"tabvane-c1\">a</tr>\r\n</tbody>\r\n</table>\r\n"},
        {"together", with([](PageFormat& f) {
             f.header = f.striped = f.fragment = true;
             f.caption = "C";
             f.className = "t";
         }),
         two,
         "<table class=\"t\">\r\n<caption id=\"t-caption\">C</caption>\r\n<thead>\r\n"
         "<tr><th scope=\"col\" class=\"t-c1\">a<th scope=\"col\" class=\"t-c2\">b</tr>\r\n</thead>\r\n<tbody>\r\n"
         "<tr class=\"t-odd\"><td class=\"t-c1\">1<td class=\"t-c2\">2</tr>\r\n"
         "<tr class=\"t-even\"><td class=\"t-c1\">3<td class=\"t-c2\">4</tr>\r\n</tbody>\r\n</table>\r\n"},
        {"escaping", modern(), "<b>&x;\"q\"\r\n",
         "<table class=\"tabvane\">\r\n<tbody>\r\n<tr><td class=\"c1\">&lt;b&gt;&amp;x<td "
         "class=\"c2\">&quot;q&quot;</tr>\r\n"
         "</tbody>\r\n</table>\r\n"},
        {"empty input", modern(), "", "<table class=\"tabvane\">\r\n</table>\r\n"},
        {"empty input, header", with([](PageFormat& f) { f.header = true; }), "",
         "<table class=\"tabvane\">\r\n</table>\r\n"},
        {"header only", with([](PageFormat& f) { f.header = true; }), "a;b\r\n",
         "<table class=\"tabvane\">\r\n<thead>\r\n<tr><th scope=\"col\" class=\"c1\">a<th scope=\"col\" "
         "class=\"c2\">b</tr>\r\n"
         "</thead>\r\n</table>\r\n"},
        {"ragged rows are padded", modern(), "a;b;c\r\nx\r\n;\r\n",
         "<table class=\"tabvane\">\r\n<tbody>\r\n<tr><td class=\"c1\">a<td class=\"c2\">b<td class=\"c3\">c</tr>\r\n"
         "<tr><td class=\"c1\">x<td class=\"c2\"><td class=\"c3\"></tr>\r\n<tr><td class=\"c1\"><td class=\"c2\"><td "
         "class=\"c3\"></tr>\r\n"
         "</tbody>\r\n</table>\r\n"},
        {"columns past the first line", with([](PageFormat& f) { f.header = true; }), "a\r\n1;2;3\r\n",
         "<table class=\"tabvane\">\r\n<thead>\r\n<tr><th scope=\"col\" class=\"c1\">a<th scope=\"col\" class=\"c2\">"
         "<th scope=\"col\" class=\"c3\"></tr>\r\n</thead>\r\n<tbody>\r\n<tr><td class=\"c1\">1<td class=\"c2\">2<td "
         "class=\"c3\">3</tr>\r\n"
         "</tbody>\r\n</table>\r\n"},
    };
    for (const WriterCase& c : cases) {
        const std::string page = modernPage(PageSettings{"t"}, c.format, ColumnTable{}, kSemicolon, c.text);
        EXPECT_EQ(tableOf(page), c.table) << c.name;
        // No cell may be closed with </td>, checked with the first column's class.
        EXPECT_EQ(page.find("<td class=\"c1\"></td>"), std::string::npos) << c.name;
        // find is case-sensitive, so this bars the upper-case forms of these words and any
        // nth-child selector; lower-case attributes such as align= would not match, and no case
        // here uses inline styles.
        for (const char* old : {"FONT", "CENTER", "ALIGN", "BGCOLOR", "BORDER", "nth-child"})
            EXPECT_EQ(page.find(old), std::string::npos) << c.name << ": " << old;
        // A fragment starts at its style block and ends with the box, a whole page starts with the
        // doctype and ends after </html>; both close the box right after the table.
        if (c.format.fragment) {
            EXPECT_TRUE(page.starts_with("<style>\r\n")) << c.name;
            EXPECT_TRUE(page.ends_with("</table>\r\n</div>\r\n")) << c.name;
        } else {
            EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n")) << c.name;
            EXPECT_TRUE(page.ends_with("</table>\r\n</div>\r\n</body>\r\n</html>\r\n")) << c.name;
        }
    }
}

TEST(ModernWriter, StyleSheetHoldsThePageSettings)
{
    PageSettings page{"t", "red", PageAlign::Right, false};
    // Right alignment writes only margin-left:auto, and the red background keeps the dark rules
    // out.
    std::string style = styleOf(modernPage(page, modern(), ColumnTable{}, kSemicolon, "a\r\n"));
    EXPECT_EQ(style, "body{background-color:#ff0000}\r\ntable.tabvane{margin-left:auto}\r\n"
                     "table.tabvane .c1{text-align:left;font-size:xxx-large}\r\n" +
                         kBox + kPrint);
    // Left alignment writes no margin rule, and the empty background brings kDark back between the
    // box and print rules.
    page.align = PageAlign::Left;
    page.bgcolor = "";
    style = styleOf(modernPage(page, modern(), ColumnTable{}, kSemicolon, "a\r\n"));
    EXPECT_EQ(style, "table.tabvane .c1{text-align:left;font-size:xxx-large}\r\n" + kBox + kDark + kPrint);
    // Pasted, the background is the table's and every rule is the table's.
    page.bgcolor = "FFFFCC";
    page.border = true;
    // In the fragment the background and border rules sit on the table, and the odd-row rule and
    // column class carry the tabvane- prefix.
    style = styleOf(modernPage(page, with([](PageFormat& f) {
                                   f.fragment = true;
                                   f.striped = true;
                               }),
                               ColumnTable{}, kSemicolon, "a\r\n"));
    EXPECT_EQ(style, "table.tabvane{border:1px outset gray;background-color:#ffffcc}\r\n"
                     "table.tabvane>*>tr>*{border:1px inset gray}\r\n"
                     "table.tabvane>tbody>tr.tabvane-odd{background-color:rgba(0,0,0,.07)}\r\n"
                     "table.tabvane .tabvane-c1{text-align:left;font-size:xxx-large}\r\n" +
                         kBox + kPrint);
}

TEST(ModernWriter, EachColumnLookIsOneRule)
{
    // The expected rules show size 0 as xxx-large, 6 as x-small and 3 as large, a face list split
    // into a quoted name and a generic family, and a face that is no family list dropped, leaving
    // c3 without font-family.
    ColumnTable columns;
    columns.reset(3);
    columns.setSize(1, 0);
    columns.setSize(2, 6);
    columns.setFace(2, "Courier New, monospace");
    columns.setAlign(2, AlignCenter);
    columns.setFace(3, "</style><script>");  // no family list: a browser ignores it
    columns.setSize(3, 3);
    // An empty background with the other settings left as they are gives centred margins and the
    // dark rules.
    const std::string style = styleOf(modernPage(PageSettings{"t", ""}, modern(), columns, kSemicolon, "a;b;c\r\n"));
    EXPECT_EQ(style, "table.tabvane{margin-left:auto;margin-right:auto}\r\n"
                     "table.tabvane .c1{text-align:left;font-family:\"Arial\";font-size:xxx-large}\r\n"
                     "table.tabvane .c2{text-align:center;font-family:\"Courier New\",monospace;font-size:x-small}\r\n"
                     "table.tabvane .c3{text-align:left;font-size:large}\r\n" +
                         kBox + kDark + kPrint);
}

TEST(ModernWriter, NumberColumnsUseTabularFigures)
{
    PageFormat format = modern();
    format.numbersRight = true;
    // Only column 1, holding "n" and "1", gets tabular figures; its alignment stays left in this
    // rule.
    const std::string style =
        styleOf(modernPage(PageSettings{"t", ""}, format, ColumnTable{}, kSemicolon, "n;x\r\n1;a\r\n"));
    EXPECT_NE(style.find(".c1{text-align:left;font-size:xxx-large;font-variant-numeric:tabular-nums}"),
              std::string::npos);
    EXPECT_NE(style.find(".c2{text-align:left;font-size:xxx-large}"), std::string::npos);
}

TEST(ModernWriter, HeadHasLangCharsetAndATitle)
{
    PageFormat format = modern();
    format.lang = "sv-SE";
    std::string page = modernPage(PageSettings{"<T>"}, format, ColumnTable{}, kSemicolon, "a\r\n");
    // The language goes on the html element, and the title is escaped like cell text.
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n<html lang=\"sv-SE\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"));
    EXPECT_NE(page.find("<title>&lt;T&gt;</title>"), std::string::npos);
    // 8-bit text of a code page states that code page; an asked-for one wins.
    PageSettings latin{"t"};  // the code page guessed at load: windows-1252 without a guess
    EXPECT_NE(modernPage(latin, modern(), ColumnTable{}, kSemicolon, "caf\xE9\r\n")
                  .find("<meta charset=\"windows-1252\">"),
              std::string::npos);
    latin.charset = "iso-8859-15";
    EXPECT_NE(modernPage(latin, modern(), ColumnTable{}, kSemicolon, "caf\xE9\r\n")
                  .find("<meta charset=\"iso-8859-15\">"),
              std::string::npos);
    // A title may not be empty: the caption, or a word, stands in.
    format.caption = "Prices";
    EXPECT_NE(modernPage(PageSettings{""}, format, ColumnTable{}, kSemicolon, "a\r\n").find("<title>Prices</title>"),
              std::string::npos);
}

TEST(ModernWriter, QuotedLineBreaksBecomeBr)
{
    // A CR LF inside quotes becomes <br>, while the one after the record ends the row.
    const std::string page = modernPage(PageSettings{"t"}, modern(), ColumnTable{}, kCommaCsv, "\"a\r\nb\",c\r\n");
    EXPECT_NE(page.find("<tr><td class=\"c1\">a<br>b<td class=\"c2\">c</tr>\r\n"), std::string::npos);
}

TEST(PageFormat, ClassNamesAndLanguageTags)
{
    // As far as these lists show, a class name starts with a letter and holds letters, digits,
    // hyphens and underscores; a leading digit or hyphen, a space, a quote, a semicolon or a dot
    // is refused.
    for (const char* name : {"tabvane", "t", "my-table_2", "A"})
        EXPECT_TRUE(isClassName(name)) << name;
    for (const char* name : {"", "2col", "-x", "a b", "a\"b", "x;y", "a.b", "\xC3\xA9t\xC3\xA9"})
        EXPECT_FALSE(isClassName(name)) << name;
    // Subtags are joined by single hyphens; an empty, trailing or underscore-joined subtag, a
    // leading digit, a space, quotes and the ten-letter "toolongtag" are refused.
    for (const char* tag : {"en", "sv-SE", "zh-Hant-TW", "de-CH-1901", "x-private"})
        EXPECT_TRUE(isLanguageTag(tag)) << tag;
    for (const char* tag : {"", "-", "en-", "e n", "en_US", "1en", "\"en\"", "toolongtag"})
        EXPECT_FALSE(isLanguageTag(tag)) << tag;
}

}  // namespace
}  // namespace tabvane

namespace tabvane {
namespace {

// Every text of up to seven bytes of a, the delimiter, CR, LF and a quote:
// the quick count agrees with the scanner's, and the scanner, with quotes or
// without, counts the same in pieces.
TEST(QuickShape, AgreesWithTheScanner)
{
    // Each dialect is tested over its own alphabet of five bytes: a, CR, LF, its separator, or ';'
    // when that is '\0', and a double quote.
    for (const Dialect dialect : {kSemicolon, kTab, kWholeRecords, kCommaCsv, kTabQuoted}) {
        const std::string alphabet =
            std::string("a\r\n") + (dialect.separator == '\0' ? ';' : dialect.separator) + "\"";
        // Texts grow one length at a time: from and to mark the texts of the previous length, each
        // extended by every alphabet byte, so lengths 0 to 7 give 1+5+...+5^7 = 97656 texts per
        // dialect.
        std::vector<std::string> texts{""};
        for (std::size_t length = 1, from = 0; length <= 7; ++length) {
            const std::size_t to = texts.size();
            for (std::size_t i = from; i < to; ++i) {
                for (char c : alphabet)
                    texts.push_back(texts[i] + c);
            }
            from = to;
        }
        for (const std::string& text : texts) {
            const TableShape quick = quickTableShape(text, dialect);
            const TableShape scanned = tableShape(text, dialect);
            ASSERT_EQ(quick.records, scanned.records) << text << " dialect " << dialect.name;
            ASSERT_EQ(quick.widest, scanned.widest) << text << " dialect " << dialect.name;
            // The scanner in pieces, with quotes or without: cut once at every place.
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                ShapeCounter counter;
                RecordScanner<ShapeCounter> scanner(dialect, SpecialBytes{}, counter);
                scanner.feed(std::string_view(text).substr(0, cut));
                scanner.feed(std::string_view(text).substr(cut));
                scanner.finish();
                ASSERT_EQ(counter.shape.records, scanned.records) << text << " scanned, cut at " << cut;
                ASSERT_EQ(counter.shape.widest, scanned.widest) << text << " scanned, cut at " << cut;
            }
            // The quick counter is run in pieces only for unquoted dialects; for quoted ones only
            // its whole-text count is compared above.
            if (dialect.quoted)
                continue;
            // In pieces: cut once at every place, and byte by byte.
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                QuickShapeCounter counter(dialect);
                counter.add(std::string_view(text).substr(0, cut));
                // An empty piece between the two halves must change nothing.
                counter.add("");
                counter.add(std::string_view(text).substr(cut));
                ASSERT_EQ(counter.shape().records, scanned.records) << text << " cut at " << cut;
                ASSERT_EQ(counter.shape().widest, scanned.widest) << text << " cut at " << cut;
            }
            // Byte by byte, every record end and separator arrives in its own call.
            QuickShapeCounter bytes(dialect);
            for (const char c : text)
                bytes.add(std::string_view(&c, 1));
            ASSERT_EQ(bytes.shape().records, scanned.records) << text << " byte by byte";
            ASSERT_EQ(bytes.shape().widest, scanned.widest) << text << " byte by byte";
        }
    }
}

}  // namespace
}  // namespace tabvane

namespace tabvane {
namespace {

TEST(ModernWriter, AClassOrLanguageThatIsNoNameGivesWay)
{
    // Both values fail the name and tag checks, so the page falls back to class tabvane and an
    // html element without lang, and neither the script text nor the braces reach the output.
    PageFormat format;
    format.kind = PageKind::Modern;
    format.className = "x{}</style>";
    format.lang = "en\"><script>";
    std::string out;
    StringSink sink(out, std::string::npos);
    // InputText{} is passed as input; the checks look only at the html element, the table's
    // opening tag and what must be absent.
    writePage(PageSettings{"t"}, format, ColumnTable{}, InputText{}, kSemicolon, sink);
    EXPECT_NE(out.find("<html>\r\n"), std::string::npos);
    EXPECT_NE(out.find("<table class=\"tabvane\">"), std::string::npos);
    EXPECT_EQ(out.find("script"), std::string::npos);
    EXPECT_EQ(out.find("x{}"), std::string::npos);
}

}  // namespace
}  // namespace tabvane
