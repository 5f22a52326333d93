#include "page/modern_style.h"

#include "page/legacy_color.h"
#include "table/column_style.h"

namespace tabvane {
namespace {

bool showsRedNegatives(const ColumnTable& columns)
{
    for (int c = 1; c <= columns.reached(); ++c) {
        const std::optional<NumberFormat>& number = columns.column(c).number;
        if (number && number->negative == NegativeStyle::Red)
            return true;
    }
    return false;
}

constexpr std::string_view kDarkStripe = "rgba(255,255,255,.08)";
constexpr std::string_view kDarkBackground = "#121212";
constexpr std::string_view kDarkText = "#e8e8e8";

// The rules that keep the header row and the first column in view, in
// `colour`, the cells' background; `stripe` shades the odd rows' first cells.
void writeStickyRules(const PageFormat& format, const ModernClassNames& names, std::string_view colour,
                      std::string_view stripe, Sink& sink)
{
    const std::string table = "table." + format.className;
    const std::string cover = "background-color:" + std::string(colour);
    if (format.sticky) {
        // The shadow fills the spacing between the cells, which the rows
        // behind would show through.
        sink.append(table + ">thead>tr>th{" + cover + ";box-shadow:0 0 0 2px " + std::string(colour) + "}\r\n");
    }
    if (format.stickyColumn) {
        sink.append(table + ">*>tr>:first-child{" + cover + "}\r\n");
        if (format.striped)
            sink.append(table + ">tbody>tr." + names.row(true) + ">:first-child{background-image:linear-gradient(" +
                        std::string(stripe) + "," + std::string(stripe) + ")}\r\n");
    }
}

// The look of what the sort and search script adds: header buttons that read
// as the header's text, an arrow for the order, the search box above.
void writeSortRules(const PageFormat& format, Sink& sink)
{
    const std::string head = "table." + format.className + ">thead ";
    sink.append(head +
                "button{font:inherit;color:inherit;background:none;border:0;padding:0;margin:0;text-align:inherit;"
                "cursor:pointer}\r\n");
    sink.append(head + "[aria-sort=ascending] button>span::after{content:\" \\25B2\"}\r\n");
    sink.append(head + "[aria-sort=descending] button>span::after{content:\" \\25BC\"}\r\n");
    sink.append("div." + format.className + "-search{margin:.5em 0}\r\ndiv." + format.className +
                "-search>span{margin-left:.5em}\r\n");
    // Once the script has made the table ready, each row is a grid of the
    // columns' widths, in bodies that cost no layout out of sight (the
    // script sets the widths, the spacing between the cells and each body's
    // height); on the screen only, so that a printed table stays a table.
    // The table itself stays one, of a single cell that holds the header and
    // the bodies, so that its caption stays outside its border.
    const std::string grid = "." + format.className + "-grid";
    const std::string gap = "var(--" + format.className + "-gap)";
    sink.append("@media screen{\r\n" + grid + ">:not(caption){display:block}\r\n" + grid +
                " tr:not([hidden]){display:grid;grid-template-columns:var(--" + format.className + "-columns);gap:" +
                gap + ";padding:" + gap + " " + gap + " 0}\r\n" + grid + ">tbody{content-visibility:auto}\r\n");
    // A header cell stays only within its row, which is now a box of its own;
    // the spacing above the header cells scrolls away, as in a table.
    if (format.sticky)
        sink.append(grid + ">thead{position:sticky;top:calc(-1*" + gap + ");z-index:1}\r\n");
    sink.append("}\r\n");
}

}  // namespace

ModernRules modernRules(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                        std::size_t widest, const std::vector<bool>& numbers)
{
    ModernRules rules;
    const std::optional<std::string> background = legacyColor(page.bgcolor);
    rules.background = background;
    // On a page of its own the background is the page's; pasted, the table's.
    if (background && !format.fragment)
        rules.body = "background-color:" + *background;
    if (page.align == PageAlign::Center)
        rules.table += "margin-left:auto;margin-right:auto;";
    else if (page.align == PageAlign::Right)
        rules.table += "margin-left:auto;";
    if (page.border)
        rules.table += "border:1px outset gray;";
    if (background && format.fragment)
        rules.table += "background-color:" + *background + ";";
    if (!rules.table.empty())
        rules.table.pop_back();
    if (page.border)
        rules.cellBorder = "border:1px inset gray";
    if (format.striped)
        rules.oddRow = "background-color:" + std::string(kStripe);
    if (showsRedNegatives(columns))
        rules.negative = "color:#cc0000";
    // White is where a page starts; any other colour is the user's choice,
    // which a dark mode would overrule.
    rules.dark = !background || *background == "#ffffff";
    rules.opaque = background.value_or("#ffffff");
    for (std::size_t c = 1; c <= widest; ++c) {
        const bool tabular = c <= numbers.size() && numbers[c - 1];
        rules.columns.push_back(columnDeclarations(columns.column(static_cast<int>(c)), tabular));
    }
    return rules;
}

void writeModernStyle(const PageFormat& format, const ModernRules& rules, const ModernClassNames& names, Sink& sink)
{
    const std::string table = "table." + format.className;
    const std::string box = "div." + format.className + "-box";
    sink.append("<style>\r\n");
    if (!rules.body.empty())
        sink.append("body{" + rules.body + "}\r\n");
    if (!rules.table.empty())
        sink.append(table + "{" + rules.table + "}\r\n");
    if (!rules.cellBorder.empty())
        sink.append(table + ">*>tr>*{" + rules.cellBorder + "}\r\n");
    if (!rules.oddRow.empty())
        sink.append(table + ">tbody>tr." + names.row(true) + "{" + rules.oddRow + "}\r\n");
    for (std::size_t c = 1; c <= rules.columns.size(); ++c)
        sink.append(table + " ." + names.column(c) + "{" + rules.columns[c - 1] + "}\r\n");
    if (!rules.negative.empty())
        sink.append(table + " ." + names.negative() + "{" + rules.negative + "}\r\n");
    // A table wider than the screen scrolls in its box, not the page; a
    // header that stays needs the box to scroll down too.
    sink.append(box + "{overflow:auto" + std::string(format.sticky ? ";max-height:100vh" : "") + "}\r\n");
    if (format.sticky) {
        sink.append(table + ">thead>tr>th{position:sticky;top:0;z-index:1" +
                    std::string(rules.cellBorder.empty() ? ";border-bottom:1px solid gray" : "") + "}\r\n");
    }
    if (format.stickyColumn) {
        sink.append(table + ">*>tr>:first-child{position:sticky;left:0}\r\n");
        if (format.sticky)
            sink.append(table + ">thead>tr>:first-child{z-index:2}\r\n");
    }
    writeStickyRules(format, names, rules.opaque, kStripe, sink);
    if (rules.dark) {
        sink.append("@media screen and (prefers-color-scheme:dark){\r\n");
        const std::string colours =
            "{background-color:" + std::string(kDarkBackground) + ";color:" + std::string(kDarkText) + "}\r\n";
        sink.append((format.fragment ? table : std::string("body")) + colours);
        sink.append(table + " a{color:#8ab4f8}\r\n");
        // The light page's red is too dark to read on the dark one.
        if (!rules.negative.empty())
            sink.append(table + " ." + names.negative() + "{color:#ff7b7b}\r\n");
        if (!rules.oddRow.empty())
            sink.append(table + ">tbody>tr." + names.row(true) + "{background-color:" + std::string(kDarkStripe) +
                        "}\r\n");
        writeStickyRules(format, names, kDarkBackground, kDarkStripe, sink);
        sink.append("}\r\n");
    }
    if (format.interactive)
        writeSortRules(format, sink);
    // On paper the box shows every row, the header row starts each sheet
    // and no row is cut in two.
    sink.append("@media print{\r\n" + box + "{overflow:visible;max-height:none}\r\n" + table +
                ">thead{display:table-header-group}\r\n" + table + ">*>tr{break-inside:avoid}\r\n}\r\n");
    sink.append("</style>\r\n");
}

}  // namespace tabvane
