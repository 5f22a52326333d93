#include "document_text.h"
#include "page/page_of_format.h"
#include "page/table_script_text.h"

#include <gtest/gtest.h>

#include <string>

// The modern page's sort and search script: on the page only when asked for
// with a header row and outside the email form, after the table's box, and
// small whatever the table's size.
namespace tabvane {
namespace {

std::string page(const PageFormat& format, const std::string& text)
{
    return pageText(PageSettings{"t"}, format, ColumnTable{}, text, kSemicolon);
}

std::string rowsOf(int count)
{
    std::string text = "Name;Price;When\r\n";
    for (int r = 1; r <= count; ++r)
        text += "row " + std::to_string(r) + ";" + std::to_string(r * 7 % 1000) + ",5;2026-01-0" +
                std::to_string(r % 9 + 1) + "\r\n";
    return text;
}

struct ScriptCase {
    const char* name;
    PageFormat format;
    bool script;
};

TEST(SortablePage, TheScriptOnlyWhereItCanSort)
{
    const ScriptCase cases[] = {
        {"asked, with a header row", modernWith([](PageFormat& f) { f.interactive = f.header = true; }), true},
        {"asked, in a fragment", modernWith([](PageFormat& f) { f.interactive = f.header = f.fragment = true; }), true},
        {"not asked", modernWith([](PageFormat& f) { f.header = f.striped = f.sticky = true; }), false},
        {"no header row to sort by", modernWith([](PageFormat& f) { f.interactive = true; }), false},
        {"the email form", modernWith([](PageFormat& f) { f.interactive = f.header = f.inlineStyles = true; }), false},
    };
    for (const ScriptCase& c : cases) {
        const std::string text = page(c.format, rowsOf(3));
        EXPECT_EQ(text.find("<script>") != std::string::npos, c.script) << c.name;
        EXPECT_EQ(text.find("[aria-sort=ascending]") != std::string::npos, c.script) << c.name;
        // Nothing waits for the script: the page itself hides no row.
        const std::string written = text.substr(0, text.find("<script>"));
        EXPECT_EQ(written.find("display:none"), std::string::npos) << c.name;
        EXPECT_EQ(written.find("visibility:hidden"), std::string::npos) << c.name;
        EXPECT_EQ(written.find(" hidden"), std::string::npos) << c.name;
        if (c.script) {
            // Right after the box it finds as the element before it, its
            // lines ending as the page's do.
            EXPECT_NE(text.find("</table>\r\n</div>\r\n<script>\r\n(function () {\r\n"), std::string::npos) << c.name;
            EXPECT_NE(text.find("})();\r\n</script>\r\n"), std::string::npos) << c.name;
            EXPECT_EQ(text.find("\n\n"), std::string::npos) << c.name;
            EXPECT_EQ(text.find("src="), std::string::npos) << c.name;
        }
    }
}

TEST(SortablePage, TheScriptAndItsRulesAddAtMost8KBAtAnySize)
{
    const PageFormat plain = modernWith([](PageFormat& f) { f.header = f.striped = true; });
    const PageFormat everything = modernWith([](PageFormat& f) {
        f.header = f.striped = f.numbersRight = f.sticky = f.stickyColumn = f.rowHeader = f.links = true;
    });
    for (const PageFormat& without : {plain, everything}) {
        PageFormat sortable = without;
        sortable.interactive = true;
        for (const int rows : {1, 1000}) {
            const std::size_t added = page(sortable, rowsOf(rows)).size() - page(without, rowsOf(rows)).size();
            EXPECT_LE(added, 8u * 1024) << rows << " rows, sticky " << without.sticky;
            EXPECT_GT(added, kTableScript.size()) << rows << " rows, sticky " << without.sticky;
        }
    }
    // The build keeps the script's comment lines and indentation out of the page.
    EXPECT_EQ(kTableScript.find("\n//"), std::string_view::npos);
    EXPECT_EQ(kTableScript.find("\n "), std::string_view::npos);
}

}  // namespace
}  // namespace tabvane
