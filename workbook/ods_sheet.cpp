/*
 * Reads an OpenDocument spreadsheet's content.xml through a streaming XML handler. With no grid,
 * the handler only lists the name of each top-level table. With a grid, it also sends the cells of
 * one table to that grid. readOdsBook lists the sheets, then looks up the name settings.xml gives
 * as active. readOdsSheet parses all of content.xml again for each sheet, and row and column
 * positions advance by the file's repeat counts, held within the grid's limits.
 */
#include "workbook/ods_sheet.h"

#include "workbook/xml_parser.h"

#include <algorithm>
#include <charconv>

namespace tabvane::workbook {
namespace {

constexpr const char* kContent = "content.xml";

// A missing or unparsable count leaves n at 1, and a count of 0 becomes 1, so every row and cell
// moves the position by at least one.
std::uint32_t repeatOf(const char** attributes, std::string_view name)
{
    const std::string_view text = attribute(attributes, name);
    std::uint32_t n = 1;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return std::max<std::uint32_t>(n, 1);
}

// The sheets' names, from content.xml; the cells of one of them when asked.
class ContentHandler : public XmlHandler {
public:
    ContentHandler(std::size_t wanted, SheetGrid* grid) : wanted(wanted), grid(grid) {}

    void start(std::string_view name, const char** attributes) override
    {
        // Only a table outside any other table is a sheet; its index is its place in names, so
        // reading starts when that place equals wanted and a grid was given.
        if (name == "table" && depth == 0) {
            names.emplace_back(attribute(attributes, "name"));
            reading = grid != nullptr && names.size() - 1 == wanted;
            row = 0;
        }
        if (name == "table")
            ++depth;
        // Elements of a nested table, or of a table not being read, change nothing.
        if (!reading || depth != 1)
            return;
        if (name == "table-row") {
            rowRepeat = repeatOf(attributes, "number-rows-repeated");
            column = 0;
            rowCells.clear();
        } else if (name == "table-cell" || name == "covered-table-cell") {
            cellRepeat = repeatOf(attributes, "number-columns-repeated");
            const std::uint32_t rows = repeatOf(attributes, "number-rows-spanned");
            const std::uint32_t columns = repeatOf(attributes, "number-columns-spanned");
            // Covered cells never record a span; the product is taken in 64 bits so large spans
            // cannot wrap.
            if (name == "table-cell" && std::uint64_t{rows} * columns > 1)
                grid->merge({row, column, rows, columns});
            cellText.clear();
            paragraphs = 0;
        } else if ((name == "p" || name == "h") && skipped == 0) {
            // Each paragraph after the first starts a new line of the cell's text.
            if (paragraphs++ > 0)
                cellText += '\n';
            inParagraph = true;
        } else if (name == "s" && inParagraph) {
            // A run of c spaces, at most 1024 of them.
            cellText.append(std::min<std::uint32_t>(repeatOf(attributes, "c"), 1024), ' ');
        } else if (name == "tab" && inParagraph) {
            cellText += '\t';
        } else if (name == "line-break" && inParagraph) {
            cellText += '\n';
        } else if (name == "annotation") {
            // Paragraphs and text inside an annotation stay out of the cell while skipped is above
            // 0.
            ++skipped;
        }
    }

    void end(std::string_view name) override
    {
        if (name == "table") {
            --depth;
            if (depth == 0)
                reading = false;
        }
        if (!reading || depth != 1)
            return;
        if (name == "annotation") {
            --skipped;
        } else if (name == "p" || name == "h") {
            inParagraph = false;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            // A cell repeated across columns is written at each of them, up to the column limit:
            // at column 3 with a repeat of 2 it fills 3 and 4, and the next cell starts at 5.
            if (!cellText.empty()) {
                const std::uint32_t end =
                    std::min<std::uint64_t>(std::uint64_t{column} + cellRepeat, SheetGrid::kMaxColumns);
                for (std::uint32_t c = column; c < end; ++c)
                    rowCells.emplace_back(c, cellText);
            }
            // Empty cells still move the column, so later cells keep their places.
            column = std::min<std::uint64_t>(std::uint64_t{column} + cellRepeat, SheetGrid::kMaxColumns);
        } else if (name == "table-row") {
            // Only rows that hold something are repeated; empty ones are
            // counted.
            const std::uint32_t end =
                rowCells.empty() ? row : std::min<std::uint64_t>(std::uint64_t{row} + rowRepeat, SheetGrid::kMaxRows);
            // A row's cells are held until the row ends so that a repeated row can write them once
            // per repeat.
            for (std::uint32_t r = row; r < end; ++r) {
                for (const auto& [c, text] : rowCells)
                    grid->cell(r, c, text);
            }
            // An empty row repeated a million times only moves row on, clipped at kMaxRows.
            row = std::min<std::uint64_t>(std::uint64_t{row} + rowRepeat, SheetGrid::kMaxRows);
        }
    }

    void text(std::string_view text) override
    {
        if (reading && inParagraph && skipped == 0)
            cellText += text;
    }

    std::vector<std::string> names;

private:
    std::size_t wanted;
    SheetGrid* grid;
    bool reading = false;
    int depth = 0;
    int skipped = 0;
    std::uint32_t row = 0;
    std::uint32_t rowRepeat = 1;
    std::uint32_t column = 0;
    std::uint32_t cellRepeat = 1;
    // Column and text of each non-empty cell of the current row.
    std::vector<std::pair<std::uint32_t, std::string>> rowCells;
    std::string cellText;
    int paragraphs = 0;
    bool inParagraph = false;
};

// The name of the active table in settings.xml.
class SettingsHandler : public XmlHandler {
public:
    void start(std::string_view name, const char** attributes) override
    {
        // Every start element clears inActive unless it is a config-item named ActiveTable, so
        // only that item's own text is gathered.
        inActive = name == "config-item" && attribute(attributes, "name") == "ActiveTable";
    }
    void end(std::string_view /*name*/) override
    {
        // Once an ActiveTable item has given text, found stays true and later items add nothing.
        found = found || (inActive && !active.empty());
        inActive = false;
    }
    void text(std::string_view text) override
    {
        if (inActive && !found)
            active += text;
    }
    std::string active;
    bool found = false;

private:
    bool inActive = false;
};

}  // namespace

OdsBook readOdsBook(ZipArchive& archive)
{
    // With no grid, reading never turns on and only the table names are gathered.
    ContentHandler content(0, nullptr);
    {
        XmlParser parser(content, archive.shown(), kContent);
        archive.read(kContent, [&parser](std::string_view piece) { parser.feed(piece); });
        parser.finish();
    }
    OdsBook book;
    for (const std::string& name : content.names)
        book.sheets.push_back({name, name, true});
    if (archive.has("settings.xml")) {
        SettingsHandler settings;
        XmlParser parser(settings, archive.shown(), "settings.xml");
        archive.read("settings.xml", [&parser](std::string_view piece) { parser.feed(piece); });
        parser.finish();
        // When settings.xml names no table that exists, active stays 0.
        const auto found = std::find(content.names.begin(), content.names.end(), settings.active);
        if (found != content.names.end())
            book.active = static_cast<std::size_t>(found - content.names.begin());
    }
    return book;
}

void readOdsSheet(ZipArchive& archive, std::size_t index, SheetGrid& grid)
{
    ContentHandler content(index, &grid);
    XmlParser parser(content, archive.shown(), kContent);
    archive.read(kContent, [&parser](std::string_view piece) { parser.feed(piece); });
    parser.finish();
}

}  // namespace tabvane::workbook
