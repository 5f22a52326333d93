/*
 * Splits each column's declaration list into property and value pairs, then finds the properties
 * every column states. For each one, the value most columns give goes on the row once. Each
 * column's data cells keep only the declarations that differ from the row. Header cells also
 * always restate text-align. The align attributes come from text-align, and a column without one
 * counts as left.
 */
#include "page/mail_styles.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tabvane {
namespace {

using Declaration = std::pair<std::string, std::string>;  // property, value

// A list of declarations as the column rules write them: no ';' inside a value.
std::vector<Declaration> declarationsOf(std::string_view list)
{
    std::vector<Declaration> out;
    while (!list.empty()) {
        // find gives npos when no ';' is left; the min turns that into the size, so the last
        // declaration runs to the end.
        const std::size_t end = std::min(list.find(';'), list.size());
        const std::string_view one = list.substr(0, end);
        const std::size_t colon = one.find(':');
        // A piece with no ':' (the empty one after a trailing ';', say) is dropped; nothing is
        // trimmed, so values compare byte for byte.
        if (colon != std::string_view::npos)
            out.emplace_back(std::string(one.substr(0, colon)), std::string(one.substr(colon + 1)));
        // Skips the ';' too, clamped so that the last piece empties the list.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return out;
}

const std::string* valueOf(const std::vector<Declaration>& list, std::string_view property)
{
    for (const Declaration& d : list) {
        if (d.first == property)
            return &d.second;
    }
    return nullptr;
}

void append(std::string& list, const Declaration& d)
{
    list = joinedDeclarations(list, d.first + ":" + d.second);
}

// The value most columns give `property`, the first such on a tie; nothing
// when a column leaves it out, as its cells would then inherit it.
std::optional<std::string> sharedValue(const std::vector<std::vector<Declaration>>& columns, std::string_view property)
{
    std::vector<std::pair<std::string, int>> counts;
    for (const std::vector<Declaration>& column : columns) {
        const std::string* value = valueOf(column, property);
        if (value == nullptr)
            return std::nullopt;
        const auto seen = std::ranges::find(counts, *value, &std::pair<std::string, int>::first);
        if (seen == counts.end())
            counts.emplace_back(*value, 1);
        else
            ++seen->second;
    }
    if (counts.empty())
        return std::nullopt;
    // Example: three columns with text-align right, left, right count right:2 and left:1, so right
    // goes on the row.
    return std::ranges::max(counts, {}, &std::pair<std::string, int>::second).first;
}

std::string alignAttribute(std::string_view textAlign)
{
    return " align=\"" + std::string(textAlign) + "\"";
}

}  // namespace

std::string joinedDeclarations(std::string_view first, std::string_view second)
{
    std::string out(first);
    if (!first.empty() && !second.empty())
        out += ';';
    out += second;
    return out;
}

MailStyles::MailStyles(const std::vector<std::string>& columns)
{
    std::vector<std::vector<Declaration>> lists;
    lists.reserve(columns.size());
    for (const std::string& column : columns)
        lists.push_back(declarationsOf(column));
    std::vector<Declaration> shared;
    if (!lists.empty()) {
        // Only the first column's properties are tried, since a shared one must appear in every
        // column.
        for (const Declaration& d : lists.front()) {
            if (const std::optional<std::string> value = sharedValue(lists, d.first))
                shared.emplace_back(d.first, *value);
        }
    }
    for (const Declaration& d : shared)
        append(rowDeclarations, d);
    for (const std::vector<Declaration>& list : lists) {
        std::string own;
        std::string header;
        for (const Declaration& d : list) {
            const std::string* inherited = valueOf(shared, d.first);
            // With right shared, a column saying left keeps text-align:left, and a column saying
            // right keeps nothing.
            if (inherited == nullptr || *inherited != d.second)
                append(own, d);
            // A header matching the row's text-align still states it.
            if (inherited == nullptr || *inherited != d.second || d.first == "text-align")
                append(header, d);
        }
        cells.push_back(std::move(own));
        headers.push_back(std::move(header));
        const std::string* textAlign = valueOf(list, "text-align");
        const std::string side = textAlign != nullptr ? *textAlign : "left";
        // A data cell on the left side gets no attribute; a header cell always gets one.
        cellAligns.push_back(side == "left" ? std::string() : alignAttribute(side));
        headerAligns.push_back(alignAttribute(side));
    }
}

}  // namespace tabvane
