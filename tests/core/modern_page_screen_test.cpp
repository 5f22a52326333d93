/*
 * Checks the modern HTML page on screen: the cells of row headers and links, the scroll box around
 * the table and the label that names it, the style rules for a sticky header row and first column,
 * dark mode and print, the language tag taken from locale variables, and which texts count as link
 * addresses. Pages come from pageText with a plain column table, and each test compares either the
 * table body, chosen substrings that must or must not appear, or the result of a helper. Formats
 * are built with modernWith and a lambda that sets only the flags under test.
 */
#include "document_text.h"
#include "page/locale_language.h"
#include "page/page_of_format.h"

#include <gtest/gtest.h>

// The modern page on any screen: the box the table scrolls in, the header
// row and first column that stay, row headers, links, dark mode and paper,
// and the language a page states.
namespace tabvane {
namespace {

// Columns carry no formatting here, so each cell gets only its c1, c2 and so on class.
std::string page(const PageSettings& settings, const PageFormat& format, const std::string& text,
                 Dialect dialect = kSemicolon)
{
    return pageText(settings, format, ColumnTable{}, text, dialect);
}

// The body's rows, from "<tbody>" to "</tbody>".
std::string bodyOf(const std::string& text)
{
    // The body starts 9 bytes after "<tbody>" and its CR LF are found, 7 for the tag and 2 for the
    // line end; a page without both tags gives an empty body so the case fails on the comparison.
    const auto from = text.find("<tbody>\r\n");
    const auto to = text.find("</tbody>");
    return from == std::string::npos || to == std::string::npos ? std::string() : text.substr(from + 9, to - from - 9);
}

struct CellCase {
    const char* name;
    PageFormat format;
    std::string text;
    Dialect dialect;
    std::string body;
};

TEST(ModernScreen, CellsOfRowHeadersAndLinks)
{
    const PageFormat links = modernWith([](PageFormat& f) { f.links = true; });
    const std::string longAddress = "https://x.example/" + std::string(3000, 'a');
    // Cells are written without closing </td> or </th>, and a short row is padded with empty
    // cells, as the row header case with "c" shows. Only http, https and mailto cells that are a
    // whole address become links, with & and quotes escaped in both href and text.
    const CellCase cases[] = {
        {"row header", modernWith([](PageFormat& f) { f.rowHeader = true; }), "a;b\r\nc\r\n", kSemicolon,
         "<tr><th scope=\"row\" class=\"c1\">a<td class=\"c2\">b</tr>\r\n"
         "<tr><th scope=\"row\" class=\"c1\">c<td class=\"c2\"></tr>\r\n"},
        {"row header below the header row", modernWith([](PageFormat& f) { f.rowHeader = f.header = true; }),
         "h;i\r\na;b\r\n", kSemicolon, "<tr><th scope=\"row\" class=\"c1\">a<td class=\"c2\">b</tr>\r\n"},
        {"web and mail addresses", links, "https://example.com/?a=1&b=\"2\";MAILTO:me@example.com;http://x.y/\r\n",
         kSemicolon,
         "<tr><td class=\"c1\"><a href=\"https://example.com/?a=1&amp;b=&quot;2&quot;\">https://example.com/"
         "?a=1&amp;b=&quot;2&quot;</a><td class=\"c2\"><a href=\"MAILTO:me@example.com\">MAILTO:me@example.com</a>"
         "<td class=\"c3\"><a href=\"http://x.y/\">http://x.y/</a></tr>\r\n"},
        {"other schemes and part of a text stay text", links,
         "javascript:alert(1);data:text/html,<b>;see https://x.y;https://;https://a b\r\n", kSemicolon,
         "<tr><td class=\"c1\">javascript:alert(1)<td class=\"c2\">data:text/html,&lt;b&gt;<td class=\"c3\">see "
         "https://x.y<td class=\"c4\">https://<td class=\"c5\">https://a b</tr>\r\n"},
        {"a line break is no address", links, "\"https://x.y\nz\",https://x.y\r\n", kCommaCsv,
         "<tr><td class=\"c1\">https://x.y<br>z<td class=\"c2\"><a href=\"https://x.y\">https://x.y</a></tr>\r\n"},
        {"longer than an address", links, longAddress + ";\r\n", kSemicolon,
         "<tr><td class=\"c1\">" + longAddress + "<td class=\"c2\"></tr>\r\n"},
        {"without links an address is text", modernWith([](PageFormat&) {}), "https://x.y\r\n", kSemicolon,
         "<tr><td class=\"c1\">https://x.y</tr>\r\n"},
        {"email form", modernWith([](PageFormat& f) { f.links = f.inlineStyles = true; }), "https://x.y\r\n",
         kSemicolon,
         "<tr style=\"text-align:left;font-size:xxx-large\"><td class=\"c1\"><a "
         "href=\"https://x.y\">https://x.y</a></tr>\r\n"},
    };
    // Only the tbody is compared, so the header row of the second case is not part of its expected
    // body.
    for (const CellCase& c : cases)
        EXPECT_EQ(bodyOf(page(PageSettings{"t"}, c.format, c.text, c.dialect)), c.body) << c.name;
}

struct BoxCase {
    const char* name;
    PageSettings settings;
    PageFormat format;
    std::string box;  // the line that opens the box; empty: none
};

TEST(ModernScreen, TheTableScrollsInABoxNamedByCaptionOrTitle)
{
    // The box's aria label comes from the title, escaped, or is "Table" when the title is empty; a
    // caption instead makes the box point at the caption's id, which a fragment prefixes with its
    // class name.
    const BoxCase cases[] = {
        {"title", PageSettings{"<Sales> & \"more\""}, modernWith([](PageFormat&) {}),
         "<div class=\"tabvane-box\" role=\"region\" tabindex=\"0\" aria-label=\"&lt;Sales&gt; &amp; "
         "&quot;more&quot;\">\r\n<table class=\"tabvane\">\r\n"},
        {"no title", PageSettings{""}, modernWith([](PageFormat&) {}),
         "<div class=\"tabvane-box\" role=\"region\" tabindex=\"0\" aria-label=\"Table\">\r\n"},
        {"caption", PageSettings{"t"}, modernWith([](PageFormat& f) { f.caption = "C"; }),
         "<div class=\"tabvane-box\" role=\"region\" tabindex=\"0\" aria-labelledby=\"tabvane-caption\">\r\n"
         "<table class=\"tabvane\">\r\n<caption id=\"tabvane-caption\">C</caption>\r\n"},
        {"fragment of a class", PageSettings{"t"}, modernWith([](PageFormat& f) {
             f.fragment = true;
             f.className = "r";
             f.caption = "C";
         }),
         "</style>\r\n<div class=\"r-box\" role=\"region\" tabindex=\"0\" aria-labelledby=\"r-caption\">\r\n"},
    };
    for (const BoxCase& c : cases) {
        const std::string text = page(c.settings, c.format, "a\r\n");
        EXPECT_NE(text.find(c.box), std::string::npos) << c.name << "\n" << text;
        // Every case must close the box straight after the table.
        EXPECT_NE(text.find("</table>\r\n</div>\r\n"), std::string::npos) << c.name;
    }
    // The email form has no box: webmail would drop its rules anyway.
    const std::string email = page(PageSettings{"t"}, modernWith([](PageFormat& f) {
                                       f.inlineStyles = true;
                                       f.caption = "C";
                                   }),
                                   "a\r\n");
    EXPECT_EQ(email.find("<div"), std::string::npos);
    // Without a box nothing refers to the caption, so the email caption has no id.
    EXPECT_NE(email.find("<caption>C</caption>"), std::string::npos);
}

struct StyleCase {
    const char* name;
    PageSettings settings;
    PageFormat format;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

TEST(ModernScreen, StickyDarkAndPrintRules)
{
    // The start of the sticky header rule; cases append its ending, which differs by whether a
    // border is on.
    const std::string sticky = "table.tabvane>thead>tr>th{position:sticky;top:0;z-index:1";
    const std::string dark = "@media screen and (prefers-color-scheme:dark){";
    const std::string print = "@media print{\r\ndiv.tabvane-box{overflow:visible;max-height:none}\r\n"
                              "table.tabvane>thead{display:table-header-group}\r\n"
                              "table.tabvane>*>tr{break-inside:avoid}\r\n}\r\n";
    // A sticky header needs both flags; the third case shows sticky alone gives no sticky rule.
    const auto header = [](PageFormat& f) {
        f.header = true;
        f.sticky = true;
    };
    // Present lists substrings that must be in the page, absent ones that must not.
    // PageSettings{"t"} behaves as no chosen background, so those pages get the dark rules;
    // "white" by name does too, while "red" and "FFFFCC" drop them. With a sticky header the box
    // rule adds max-height:100vh, without one it is overflow:auto alone.
    const StyleCase cases[] = {
        {"sticky header, no border: a line below it",
         PageSettings{"t"},
         modernWith(header),
         {"div.tabvane-box{overflow:auto;max-height:100vh}\r\n", sticky + ";border-bottom:1px solid gray}\r\n",
          "table.tabvane>thead>tr>th{background-color:#ffffff;box-shadow:0 0 0 2px #ffffff}\r\n",
          "table.tabvane>thead>tr>th{background-color:#121212;box-shadow:0 0 0 2px #121212}\r\n", print},
         {"left:0"}},
        {"sticky header with the border keeps the cells' own",
         PageSettings{"t", "FFFFCC", PageAlign::Center, true},
         modernWith(header),
         {sticky + "}\r\n", "table.tabvane>*>tr>*{border:1px inset gray}\r\n",
          "table.tabvane>thead>tr>th{background-color:#ffffcc;box-shadow:0 0 0 2px #ffffcc}\r\n", print},
         {dark, "border-bottom"}},
        {"sticky needs a header row",
         PageSettings{"t"},
         modernWith([](PageFormat& f) { f.sticky = true; }),
         {"div.tabvane-box{overflow:auto}\r\n"},
         {"position:sticky", "max-height:100vh"}},
        {"sticky first column, striped",
         PageSettings{"t"},
         modernWith([](PageFormat& f) { f.stickyColumn = f.striped = true; }),
         {"table.tabvane>*>tr>:first-child{position:sticky;left:0}\r\n",
          "table.tabvane>*>tr>:first-child{background-color:#ffffff}\r\n",
          "table.tabvane>tbody>tr.odd>:first-child{background-image:linear-gradient(rgba(0,0,0,.07),rgba(0,0,0,.07))}",
          "table.tabvane>tbody>tr.odd{background-color:rgba(255,255,255,.08)}\r\n",
          "table.tabvane>*>tr>:first-child{background-color:#121212}\r\n"},
         {"z-index:2", "top:0"}},
        {"both: the corner stays above",
         PageSettings{"t"},
         modernWith([](PageFormat& f) { f.header = f.sticky = f.stickyColumn = true; }),
         {"table.tabvane>thead>tr>:first-child{z-index:2}\r\n"},
         {}},
        {"no background chosen: dark",
         PageSettings{"t", ""},
         modernWith([](PageFormat&) {}),
         {dark + "\r\nbody{background-color:#121212;color:#e8e8e8}\r\n"},
         {}},
        {"white by name is the page's own", PageSettings{"t", "white"}, modernWith([](PageFormat&) {}), {dark}, {}},
        {"a fragment's dark is the table's",
         PageSettings{"t"},
         modernWith([](PageFormat& f) { f.fragment = true; }),
         {dark + "\r\ntable.tabvane{background-color:#121212;color:#e8e8e8}\r\n"},
         {"body{"}},
        {"a chosen colour stays",
         PageSettings{"t", "red"},
         modernWith([](PageFormat&) {}),
         {"body{background-color:#ff0000}", print},
         {dark}},
        {"email form: no style block",
         PageSettings{"t"},
         modernWith([](PageFormat& f) { f.inlineStyles = f.header = f.sticky = f.stickyColumn = true; }),
         {},
         {"sticky", "@media", "box"}},
    };
    for (const StyleCase& c : cases) {
        // Every case writes the same input, a line "h;i" and a line "a;b", so only the settings
        // and format differ.
        const std::string text = page(c.settings, c.format, "h;i\r\na;b\r\n");
        for (const std::string& part : c.present)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part << "\n" << text;
        for (const std::string& part : c.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << part;
    }
}

TEST(ModernScreen, LanguageOfTheLocale)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* tag;
    };
    // LC_ALL is taken first, then LC_MESSAGES, then LANG, the first non-empty one deciding even
    // when it is C: with "C" in LC_ALL the tag is en although the others name languages. The
    // codeset after the dot and the part after @ are dropped, underscores become hyphens, a script
    // subtag is kept, and C, POSIX, empty and unusable values give en.
    const Case cases[] = {
        {"", "", "", "en"},
        {"", "", "C", "en"},
        {"", "", "C.UTF-8", "en"},
        {"", "", "POSIX", "en"},
        {"", "", "sv_SE.UTF-8", "sv-SE"},
        {"", "de_DE@euro", "sv_SE.UTF-8", "de-DE"},
        {"fr_CA.ISO-8859-1", "de_DE", "sv_SE", "fr-CA"},
        {"C", "de_DE", "sv_SE", "en"},
        {"", "", "ja", "ja"},
        {"", "", "no language!", "en"},
        {"", "", "zh_Hant_TW.UTF-8", "zh-Hant-TW"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localeLanguage(c.lcAll, c.lcMessages, c.lang), c.tag)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
}

TEST(ModernScreen, LinkAddresses)
{
    // Scheme letters may be in either case; a scheme with nothing after it, javascript, data, ftp,
    // file and vbscript are refused, as is an address with a leading space or an inner space or
    // tab.
    for (const char* text : {"http://a", "https://example.com/x?y=1&z=2#f", "mailto:me@example.com", "HTTPS://A.B"})
        EXPECT_TRUE(isLinkAddress(text)) << text;
    for (const char* text :
         {"", "http://", "https:", "mailto:", "javascript:alert(1)", "data:text/html,x", "ftp://a", " https://a",
          "https://a b", "https://a\tb", "file:///etc/passwd", "vbscript:x", "https://a\x7f"})
        EXPECT_FALSE(isLinkAddress(text)) << text;
}

}  // namespace
}  // namespace tabvane
