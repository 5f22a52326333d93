/*
 * Reads one worksheet part into a SheetGrid, parsing the XML on this thread while cells are shown
 * on a second one. SheetHandler, driven by XmlParser, tracks the current row and column and builds
 * a RawCell for each c element. It hands the cells to a BatchWorker in batches of up to 4096. The
 * worker passes each batch to CellShower, which turns each cell into its shown text from the
 * shared strings, format codes and date system in XlsxContext, and writes it into the grid. Merged
 * ranges are gathered during the parse and applied only after the worker has finished; the count
 * of formulas without values is returned.
 */
#include "workbook/xlsx_sheet.h"

#include "workbook/batch_worker.h"
#include "workbook/number_format.h"
#include "workbook/xlsx_parts.h"
#include "workbook/xml_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tabvane::workbook {
namespace {

// A cell reference's row and column from 0 ("C5": 4, 2); none of them
// when it is missing.
bool referenceOf(std::string_view reference, std::uint32_t& row, std::uint32_t& column)
{
    // Letters count in base 26 with A as 1: "AB" is 1*26+2 = 28, column 27. At most four letters
    // are read. A fifth letter, a lowercase letter or a missing letter leaves from_chars nothing
    // to read, and the reference fails.
    std::uint32_t letters = 0;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 4; ++i)
        letters = letters * 26 + static_cast<std::uint32_t>(reference[i] - 'A' + 1);
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), number);
    // On failure row and column are left untouched, which lets SheetHandler pass its own position
    // in and keep it.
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
    // The corners may come in either order: "D3:B2" and "B2:D3" both give row 1, column 1, 2 rows
    // and 3 columns.
    range.row = std::min(rows[0], rows[1]);
    range.column = std::min(columns[0], columns[1]);
    range.rows = std::max(rows[0], rows[1]) - range.row + 1;
    range.columns = std::max(columns[0], columns[1]) - range.column + 1;
    return true;
}

// A cell as the sheet's XML holds it, before it is shown.
struct RawCell {
    std::uint32_t row = 0;
    std::uint32_t column = 0;
    // Index into XlsxContext::formats; 0 when the s attribute is missing or does not parse.
    std::uint32_t style = 0;
    std::string type;  // the t attribute
    std::string value;  // the <v> text, or an inline string's text
    bool formula = false;
};
using RawCells = std::vector<RawCell>;

// Turns raw cells into the text the sheet shows for them, into the grid.
class CellShower {
public:
    CellShower(const XlsxContext& context, SheetGrid& grid) : context(context), grid(grid) {}

    // Called by the BatchWorker for each batch; cells reach the grid in the order the sheet lists
    // them.
    void show(RawCells& cells)
    {
        for (const RawCell& cell : cells)
            grid.cell(cell.row, cell.column, shown(cell));
    }

    std::size_t formulasWithoutValue() const { return missing; }

private:
    std::string_view format(const RawCell& cell) const
    {
        // A style index beyond the formats read falls back to "General".
        return cell.style < context.formats.size() ? std::string_view(context.formats[cell.style])
                                                   : std::string_view("General");
    }

    std::string shown(const RawCell& cell)
    {
        const std::string& type = cell.type;
        const std::string& value = cell.value;
        // Inline strings are taken before the empty test, so they never count as a formula without
        // a value.
        if (type == "inlineStr")
            return formatText(format(cell), unescapedText(value));
        // An empty value counts as missing only when the cell held an f element: the file kept no
        // computed result for it.
        if (value.empty()) {
            missing += cell.formula ? 1 : 0;
            return {};
        }
        if (type == "s") {
            const std::size_t index = std::strtoull(value.c_str(), nullptr, 10);
            // An index past the shared strings shows as empty.
            return index < context.strings.size() ? formatText(format(cell), context.strings[index]) : std::string();
        }
        // A "d" cell's text is formatted as text, not converted to a date number.
        if (type == "str" || type == "d")
            return formatText(format(cell), unescapedText(value));
        if (type == "b")
            return value == "1" || value == "true" ? "TRUE" : "FALSE";
        // Error values are shown as stored.
        if (type == "e")
            return value;
        double number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size()) {
            // A form from_chars leaves (a leading + or space, hexadecimal,
            // out of range) is read as strtod reads it.
            char* stop = nullptr;
            number = std::strtod(value.c_str(), &stop);
            // strtod reads a number at the start and ignores what follows, so "12x" formats as 12;
            // text with no number at its start is shown as stored.
            if (stop == value.c_str())
                return value;
        }
        return formatNumber(format(cell), number, context.system1904);
    }

    const XlsxContext& context;
    SheetGrid& grid;
    // Counted while batches are shown; read only after showing.finish().
    std::size_t missing = 0;
};

// Finds the cells in the sheet's XML and hands them on in batches; the
// merged ranges it keeps.
class SheetHandler : public XmlHandler {
public:
    // Cells per hand-off; fewer, larger batches mean fewer pushes to the worker.
    static constexpr std::size_t kBatch = 4096;

    explicit SheetHandler(std::function<void(RawCells)> handOn) : handOn(std::move(handOn)) { batch.reserve(kBatch); }

    void start(std::string_view name, const char** attributes) override
    {
        // A valid r sets the row directly. A row without one follows the previous row, and a first
        // row without one is row 0. Each row starts again at column 0.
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
            // A valid r sets the column, and its row is ignored because the row element decides
            // the row. Without one, the cell takes the column after the previous cell.
            std::uint32_t atRow = row;
            std::uint32_t atColumn = column;
            if (referenceOf(attribute(attributes, "r"), atRow, atColumn))
                column = atColumn;
            cell.type = attribute(attributes, "t");
            const std::string_view s = attribute(attributes, "s");
            cell.style = 0;
            std::from_chars(s.data(), s.data() + s.size(), cell.style);
            // Both texts are cleared for each cell so nothing carries over from the cell before.
            value.clear();
            inline_.clear();
            cell.formula = false;
        } else if (name == "v") {
            // collecting names the string that text callbacks append to, or null when text is not
            // wanted.
            collecting = &value;
        } else if (name == "f") {
            cell.formula = true;
        } else if (name == "rPh") {
            ++phonetic;
        } else if (name == "mergeCell") {
            CellSpan range;
            if (rangeOf(attribute(attributes, "ref"), range))
                merges.push_back(range);
        } else if (name == "t" && phonetic == 0) {
            collecting = &inline_;
        }
    }

    void end(std::string_view name) override
    {
        if (name == "v" || name == "t") {
            // Ending collection here keeps whitespace between elements out of the values.
            collecting = nullptr;
        } else if (name == "rPh") {
            --phonetic;
        } else if (name == "c") {
            cell.row = row;
            cell.column = column;
            // An inline string takes its t text and ignores any v; every other type takes its v
            // text.
            cell.value = cell.type == "inlineStr" ? inline_ : value;
            batch.push_back(cell);
            // A full batch is handed on mid-parse so the worker can show it while parsing goes on.
            if (batch.size() == kBatch)
                flush();
            // Advanced here so that a next cell without r follows this one.
            ++column;
        }
    }

    void text(std::string_view text) override
    {
        if (collecting != nullptr)
            collecting->append(text);
    }

    // Hands on the cells not yet handed on.
    void flush()
    {
        if (batch.empty())
            return;
        handOn(std::move(batch));
        // A moved-from vector's state is unspecified, so it is reset and given its capacity again.
        batch = {};
        batch.reserve(kBatch);
    }

    const std::vector<CellSpan>& mergedRanges() const { return merges; }

private:
    std::function<void(RawCells)> handOn;
    RawCells batch;
    RawCell cell;
    std::uint32_t row = 0;
    std::uint32_t column = 0;
    std::size_t rowsSeen = 0;
    std::string value;
    std::string inline_;
    std::string* collecting = nullptr;
    int phonetic = 0;
    std::vector<CellSpan> merges;
};

}  // namespace

SheetReport readXlsxSheet(ZipArchive& archive, const std::string& part, const XlsxContext& context, SheetGrid& grid)
{
    // The cells are shown on a second thread while the XML is parsed: the
    // parse is the larger part, and the showing need not wait for it.
    CellShower shower(context, grid);
    // The lambdas hold shower and showing by reference, so both must outlive the parse and the
    // worker.
    BatchWorker<RawCells> showing([&shower](RawCells& cells) { shower.show(cells); });
    SheetHandler handler([&showing](RawCells cells) { showing.push(std::move(cells)); });
    XmlParser parser(handler, archive.shown(), part);
    archive.read(part, [&parser](std::string_view piece) { parser.feed(piece); });
    // finish delivers expat's last callbacks, so the flush must come after it to hand on the final
    // partial batch.
    parser.finish();
    handler.flush();
    // Waits for the worker before the merges and the formula count are read, since both touch what
    // the worker writes.
    showing.finish();
    for (const CellSpan& range : handler.mergedRanges())
        grid.merge(range);
    return {shower.formulasWithoutValue()};
}

}  // namespace tabvane::workbook
