#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// `first` and then `second`, declaration lists either of which may be empty.
std::string joinedDeclarations(std::string_view first, std::string_view second);

// How the email form spreads the columns' declarations: what every column
// states is said once on each row, which its cells inherit, and each column's
// cells keep only what differs. Mail programs that ignore CSS read `align`.
class MailStyles {
public:
    // `columns`: each column's declarations, column c at c - 1.
    explicit MailStyles(const std::vector<std::string>& columns);

    // The declarations each row states; empty for none.
    const std::string& row() const { return rowDeclarations; }
    // What column c's data cells (c from 0) add to the row's.
    const std::string& cell(std::size_t c) const { return cells[c]; }
    // What column c's header cells add: a header cell centres its text
    // unless told, so it always states its alignment.
    const std::string& header(std::size_t c) const { return headers[c]; }
    // ` align="..."` for column c's data cells; nothing for the start side.
    const std::string& cellAlign(std::size_t c) const { return cellAligns[c]; }
    // ` align="..."` for column c's header cells.
    const std::string& headerAlign(std::size_t c) const { return headerAligns[c]; }

private:
    std::string rowDeclarations;
    std::vector<std::string> cells;
    std::vector<std::string> headers;
    std::vector<std::string> cellAligns;
    std::vector<std::string> headerAligns;
};

}  // namespace tabvane
