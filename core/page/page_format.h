#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// Which page Create Html writes: the classic page of FONT tags, an HTML5
// page styled by one style sheet, or a Markdown table.
inline constexpr std::string_view kDefaultClassName = "tabvane";

enum class PageKind { Classic, Modern, Markdown };

// The page's format and the options of the modern page. Only `numbersRight`
// means anything to the classic page; `header` and `caption` mean the same
// to a Markdown table.
struct PageFormat {
    PageKind kind = PageKind::Classic;
    bool header = false;  // the first row is written as header cells
    bool striped = false;  // body rows take odd/even classes
    bool fragment = false;  // the style block and the table, no page around them
    bool numbersRight = false;  // number columns align right (and use tabular figures)
    std::string caption;  // empty: no caption
    std::string className = std::string(kDefaultClassName);  // the table's class; the prefix of a fragment's classes
    std::string lang;  // empty: no lang attribute
    bool inlineStyles = false;  // styles on the elements, no style block: the form email programs keep
    std::string note;  // a last footer row across all columns; empty: none
    std::string numberLocale;  // every number column takes this locale's number format; empty: none
    bool sticky = false;  // the header row stays in view while the table scrolls
    bool stickyColumn = false;  // the first column stays in view while the table scrolls sideways
    bool rowHeader = false;  // the first column's body cells are row headers
    bool links = false;  // a cell holding only a web or mail address links to it
    bool interactive = false;  // a script sorts by a header cell's column and searches the rows

    bool operator==(const PageFormat&) const = default;
};

// The extension a file of a page of `kind` takes, with its dot: ".htm", or
// ".md" for a Markdown table.
std::string_view pageExtension(PageKind kind);

// A class name that is also a plain CSS identifier: a letter, then letters,
// digits, '-' and '_', at most 64 in all.
bool isClassName(std::string_view name);

// A language tag of the BCP 47 shape: subtags of 1 to 8 letters or digits
// joined by '-', the first of letters only.
bool isLanguageTag(std::string_view tag);

// A cell's whole text that is an http:, https: or mailto: address, with no
// space or control character in it: the cell can link to it. Other schemes
// (javascript:, data:) stay text.
bool isLinkAddress(std::string_view text);

}  // namespace tabvane
