#include "workbook/xlsx_sheet.h"

#include "workbook/number_format.h"
#include "workbook/xlsx_parts.h"
#include "workbook/xml_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace tabvane::workbook {
namespace {

// A cell reference's row and column from 0 ("C5": 4, 2); none of them
// when it is missing.
bool referenceOf(std::string_view reference, std::uint32_t& row, std::uint32_t& column)
{
    std::uint32_t letters = 0;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 4; ++i)
        letters = letters * 26 + static_cast<std::uint32_t>(reference[i] - 'A' + 1);
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), number);
    if (letters == 0 || error != std::errc() || end != reference.data() + reference.size() || number == 0)
        return false;
    row = number - 1;
    column = letters - 1;
    return true;
}

// A merged range's reference ("B2:D3") as the cells it spans; none for
// one that is not a range.
bool rangeOf(std::string_view reference, CellSpan& range)
{
    const std::size_t colon = reference.find(':');
    std::uint32_t rows[2] = {};
    std::uint32_t columns[2] = {};
    if (colon == std::string_view::npos || !referenceOf(reference.substr(0, colon), rows[0], columns[0]) ||
        !referenceOf(reference.substr(colon + 1), rows[1], columns[1]))
        return false;
    range.row = std::min(rows[0], rows[1]);
    range.column = std::min(columns[0], columns[1]);
    range.rows = std::max(rows[0], rows[1]) - range.row + 1;
    range.columns = std::max(columns[0], columns[1]) - range.column + 1;
    return true;
}

class SheetHandler : public XmlHandler {
public:
    SheetHandler(const XlsxContext& context, SheetGrid& grid) : context(context), grid(grid) {}

    void start(std::string_view name, const char** attributes) override
    {
        if (name == "row") {
            std::uint32_t number = 0;
            const std::string_view r = attribute(attributes, "r");
            if (!r.empty() && std::from_chars(r.data(), r.data() + r.size(), number).ec == std::errc() && number > 0)
                row = number - 1;
            else if (rowsSeen > 0)
                ++row;
            ++rowsSeen;
            column = 0;
        } else if (name == "c") {
            std::uint32_t atRow = row;
            std::uint32_t atColumn = column;
            if (referenceOf(attribute(attributes, "r"), atRow, atColumn))
                column = atColumn;
            type = attribute(attributes, "t");
            const std::string_view s = attribute(attributes, "s");
            style = 0;
            std::from_chars(s.data(), s.data() + s.size(), style);
            value.clear();
            inline_.clear();
            formula = false;
        } else if (name == "v") {
            collecting = &value;
        } else if (name == "f") {
            formula = true;
        } else if (name == "rPh") {
            ++phonetic;
        } else if (name == "mergeCell") {
            CellSpan range;
            if (rangeOf(attribute(attributes, "ref"), range))
                grid.merge(range);
        } else if (name == "t" && phonetic == 0) {
            collecting = &inline_;
        }
    }

    void end(std::string_view name) override
    {
        if (name == "v" || name == "t") {
            collecting = nullptr;
        } else if (name == "rPh") {
            --phonetic;
        } else if (name == "c") {
            grid.cell(row, column, shown());
            ++column;
        }
    }

    void text(std::string_view text) override
    {
        if (collecting != nullptr)
            collecting->append(text);
    }

    std::size_t formulasWithoutValue() const { return missing; }

private:
    std::string_view format() const
    {
        return style < context.formats.size() ? std::string_view(context.formats[style]) : std::string_view("General");
    }

    std::string shown()
    {
        if (type == "inlineStr")
            return formatText(format(), unescapedText(inline_));
        if (value.empty()) {
            missing += formula ? 1 : 0;
            return {};
        }
        if (type == "s") {
            const std::size_t index = std::strtoull(value.c_str(), nullptr, 10);
            return index < context.strings.size() ? formatText(format(), context.strings[index]) : std::string();
        }
        if (type == "str" || type == "d")
            return formatText(format(), unescapedText(value));
        if (type == "b")
            return value == "1" || value == "true" ? "TRUE" : "FALSE";
        if (type == "e")
            return value;
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        if (end == value.c_str())
            return value;
        return formatNumber(format(), number, context.system1904);
    }

    const XlsxContext& context;
    SheetGrid& grid;
    std::uint32_t row = 0;
    std::uint32_t column = 0;
    std::size_t rowsSeen = 0;
    std::string type;
    std::size_t style = 0;
    std::string value;
    std::string inline_;
    std::string* collecting = nullptr;
    bool formula = false;
    int phonetic = 0;
    std::size_t missing = 0;
};

}  // namespace

SheetReport readXlsxSheet(ZipArchive& archive, const std::string& part, const XlsxContext& context, SheetGrid& grid)
{
    SheetHandler handler(context, grid);
    XmlParser parser(handler, archive.shown(), part);
    archive.read(part, [&parser](std::string_view piece) { parser.feed(piece); });
    parser.finish();
    return {handler.formulasWithoutValue()};
}

}  // namespace tabvane::workbook
