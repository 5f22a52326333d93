/*
 * Tests the modern page's email form, where inlineStyles makes the page state its looks as old
 * HTML attributes and inline style, so mail programs that ignore CSS still show them. pageOf
 * renders the semicolon table kTable through pageText. cellsWithRows pairs each td or th tag with
 * the last tr tag before it, and declarationsOf splits a tag's style attribute at each ';'. The
 * first test looks for fragments each setting must and must not produce. The second checks that no
 * cell restates a declaration its row already carries.
 */
#include "document_text.h"
#include "page/page_of_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace tabvane {
namespace {

// Three columns and two data rows; Fig has a negative price and an empty note.
constexpr std::string_view kTable = "Name;Price;Note\r\nPear;2,10;new\r\nFig;-3;\r\n";

PageFormat emailForm()
{
    PageFormat format;
    format.kind = PageKind::Modern;
    format.inlineStyles = true;
    return format;
}

std::string pageOf(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                   std::string_view text = kTable)
{
    return pageText(page, format, columns, text, kSemicolon);
}

// The declarations of an element's style attribute, one by one.
std::vector<std::string> declarationsOf(const std::string& tag)
{
    // Only the first style attribute counts, and the leading space keeps attributes such as
    // data-style from matching.
    static const std::regex style(R"re( style="([^"]*)")re");
    std::smatch found;
    std::vector<std::string> out;
    if (!std::regex_search(tag, found, style))
        return out;
    const std::string list = found[1];
    // A trailing ';' adds no empty piece: for "a;b;" the loop yields "a" and "b", then stops with
    // from equal to the size.
    for (std::size_t from = 0; from < list.size();) {
        const std::size_t end = std::min(list.find(';', from), list.size());
        out.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

// Every cell's tag with the tag of the row it is in.
std::vector<std::pair<std::string, std::string>> cellsWithRows(const std::string& page)
{
    // The \b keeps <thead> from passing as a th tag.
    static const std::regex tag(R"(<(tr|td|th)\b[^>]*>)");
    std::vector<std::pair<std::string, std::string>> out;
    std::string row;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), tag); it != std::sregex_iterator(); ++it) {
        // Cells before the first tr tag are paired with an empty row.
        if ((*it)[1] == "tr")
            row = it->str();
        else
            out.emplace_back(it->str(), row);
    }
    return out;
}

// One change to the page settings, the format and the columns, with the fragments it must put in
// the page and those it must keep out.
struct Setting {
    const char* name;
    std::function<void(PageSettings&, PageFormat&, ColumnTable&)> set;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// The attributes mail programs that ignore CSS read, where the page sets them.
TEST(EmailForm, StatesTheAttributesMailProgramsRead)
{
    // Colours are written lower-case with '#', and the name "red" becomes #ff0000. A fragment has
    // no body, so its background moves to the table. Left alignment writes neither align nor
    // margin, while right writes align="right" and margin-left:auto. Striped odd rows get the
    // background darkened by the .07 black overlay the style states: FF×0.93 ≈ 237 = ED and
    // CC×0.93 ≈ 190 = BE, giving #ededbe, or #ededed on white.
    const std::vector<Setting> settings = {
        {"border on",
         [](PageSettings& p, PageFormat&, ColumnTable&) { p.border = true; },
         {"<table class=\"tabvane\" cellpadding=\"1\" cellspacing=\"2\" border=\"1\" align=\"center\""},
         {"inset"}},
        {"border off",
         [](PageSettings& p, PageFormat&, ColumnTable&) { p.border = false; },
         {" cellpadding=\"1\" cellspacing=\"2\" align=\"center\""},
         {"border"}},
        {"page background",
         [](PageSettings& p, PageFormat&, ColumnTable&) { p.bgcolor = "FFFFCC"; },
         {"<body bgcolor=\"#ffffcc\" style=\"background-color:#ffffcc\">"},
         {"<table class=\"tabvane\" bgcolor"}},
        {"table background of a fragment",
         [](PageSettings& p, PageFormat& f, ColumnTable&) {
             p.bgcolor = "red";
             f.fragment = true;
         },
         {" cellspacing=\"2\" bgcolor=\"#ff0000\" align=\"center\" style=\""},
         {"<body"}},
        {"no background", [](PageSettings& p, PageFormat&, ColumnTable&) { p.bgcolor = ""; }, {"<body>"}, {"bgcolor"}},
        {"left",
         [](PageSettings& p, PageFormat&, ColumnTable&) { p.align = PageAlign::Left; },
         {"<table class=\"tabvane\" cellpadding=\"1\" cellspacing=\"2\">"},
         {"align=\"center\"", "margin"}},
        {"right",
         [](PageSettings& p, PageFormat&, ColumnTable&) { p.align = PageAlign::Right; },
         {" cellspacing=\"2\" align=\"right\" style=\"margin-left:auto\">"},
         {}},
        {"a right column",
         [](PageSettings&, PageFormat& f, ColumnTable& c) {
             c.setAlign(2, AlignRight);
             f.header = true;
         },
         {"<th scope=\"col\" class=\"c1\" align=\"left\" style=\"text-align:left\">Name",
          "<th scope=\"col\" class=\"c2\" align=\"right\" style=\"text-align:right\">Price",
          "<td class=\"c1\">Pear<td class=\"c2\" align=\"right\" style=\"text-align:right\">2,10<td class=\"c3\">new"},
         {}},
        {"stripes on a background",
         [](PageSettings& p, PageFormat& f, ColumnTable&) {
             p.bgcolor = "FFFFCC";
             f.striped = true;
         },
         {"<tr class=\"odd\" bgcolor=\"#ededbe\" style=\"background-color:rgba(0,0,0,.07);text-align:left;"},
         {"<tr class=\"even\" bgcolor"}},
        {"stripes on white",
         [](PageSettings&, PageFormat& f, ColumnTable&) { f.striped = true; },
         {"<tr class=\"odd\" bgcolor=\"#ededed\""},
         {}},
    };
    for (const Setting& setting : settings) {
        // Each setting starts from a white, centred, borderless page in the email form.
        PageSettings page{"t", "FFFFFF", PageAlign::Center, false};
        PageFormat format = emailForm();
        ColumnTable columns;
        // Resetting three columns gives each of kTable's columns Arial, size 4 and left alignment,
        // which the row style writes as font-family "Arial" and font-size:medium.
        columns.reset(3);
        setting.set(page, format, columns);
        const std::string out = pageOf(page, format, columns);
        for (const std::string& piece : setting.present)
            EXPECT_NE(out.find(piece), std::string::npos) << setting.name << ": " << piece << "\n" << out;
        for (const std::string& piece : setting.absent)
            EXPECT_EQ(out.find(piece), std::string::npos) << setting.name << ": " << piece << "\n" << out;
    }
}

// What a row states once, no cell of it says again; what differs per column
// stays on the column's cells.
TEST(EmailForm, NoCellRepeatsWhatItsRowStates)
{
    // The row states the look its columns share, and cells state only what differs. Size index 0
    // on column 3 gives font-size:xxx-large on its cells, and centred columns add only
    // align="center". With two of three columns right, the row says right while column 3's cells
    // say left.
    const std::vector<Setting> looks = {
        {"start values", [](PageSettings&, PageFormat&, ColumnTable&) {}, {}, {}},
        {"mixed columns",
         [](PageSettings& p, PageFormat& f, ColumnTable& c) {
             p.border = true;
             f.header = f.striped = f.rowHeader = true;
             f.note = "n.b.";
             c.setBold(1, true);
             c.setAlign(2, AlignRight);
             c.setItalic(2, true);
             c.setSize(3, 0);
             c.setNumberFormat(2, NumberFormat{});
             c.setTotal(2, true);
         },
         {"<tr style=\"text-align:left;font-family:&quot;Arial&quot;;font-size:medium\">",
          "<td class=\"c3\" style=\"font-size:xxx-large\">"},
         {}},
        {"every column alike",
         [](PageSettings&, PageFormat& f, ColumnTable& c) {
             f.header = true;
             for (int col = 1; col <= 3; ++col) {
                 c.setAlign(col, AlignCenter);
                 c.setBold(col, true);
                 c.setFace(col, "Courier New");
             }
         },
         {"<tr style=\"text-align:center;font-family:&quot;Courier New&quot;;font-size:medium;font-weight:bold\">"
          "<td class=\"c1\" align=\"center\">Pear"},
         {}},
        {"most columns right",
         [](PageSettings&, PageFormat&, ColumnTable& c) {
             c.setAlign(1, AlignRight);
             c.setAlign(2, AlignRight);
         },
         {"<tr style=\"text-align:right;", "<td class=\"c3\" style=\"text-align:left\">new"},
         {}},
    };
    for (const Setting& look : looks) {
        PageSettings page{"t", "FFFFFF", PageAlign::Center, false};
        PageFormat format = emailForm();
        ColumnTable columns;
        columns.reset(3);
        look.set(page, format, columns);
        const std::string out = pageOf(page, format, columns);
        for (const std::string& piece : look.present)
            EXPECT_NE(out.find(piece), std::string::npos) << look.name << ": " << piece << "\n" << out;
        const auto cells = cellsWithRows(out);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(cells.empty()) << look.name;
        for (const auto& [cell, row] : cells) {
            const bool header = cell.starts_with("<th");
            for (const std::string& declaration : declarationsOf(cell)) {
                // No cell may carry a border declaration in its style, whatever the setting.
                EXPECT_FALSE(declaration.starts_with("border")) << look.name << ": " << cell;
                // A header cell centres its text unless told, so it says its alignment.
                if (header && declaration.starts_with("text-align:"))
                    continue;
                const std::vector<std::string> stated = declarationsOf(row);
                // A declaration matches only in full, so text-align:left on a cell in a
                // text-align:right row passes.
                EXPECT_EQ(std::ranges::count(stated, declaration), 0) << look.name << ": " << cell << " in " << row;
            }
        }
    }
}

}  // namespace
}  // namespace tabvane
