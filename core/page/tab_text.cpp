/*
 * Converts a table to clipboard-style TAB-separated text. It scans the text with the given dialect
 * and feeds the scanner's callbacks into a collector. The collector buffers each cell whole, so it
 * can decide on quoting only once the cell is complete.
 */
#include "page/tab_text.h"

#include "records/table_scanner.h"

namespace tabvane {
namespace {

constexpr SpecialBytes kNoSpecials{};

// Collects each cell, then writes it quoted where it has to be.
class TabCells {
public:
    explicit TabCells(std::string& out) : out(out) {}

    void startRecord() { first = true; }
    void text(std::string_view piece) { cell += piece; }
    void special(char ch) { cell += ch; }
    void lineBreak() { cell += '\n'; }
    void endCell()
    {
        // The TAB goes before every cell of a record except the first.
        if (!first)
            out += '\t';
        first = false;
        // Quotes are added only for a TAB, CR, LF or quote in the cell; for example, a"b becomes
        // "a""b".
        if (cell.find_first_of("\t\r\n\"") == std::string::npos) {
            out += cell;
        } else {
            out += '"';
            for (const char ch : cell) {
                if (ch == '"')
                    out += '"';
                out += ch;
            }
            out += '"';
        }
        cell.clear();
    }
    bool endRecord()
    {
        out += '\n';
        // Returning true asks for the next record, so the whole text is converted.
        return true;
    }

private:
    std::string& out;
    std::string cell;
    bool first = true;
};

}  // namespace

std::string tabSeparatedText(std::string_view text, Dialect dialect)
{
    std::string out;
    TabCells cells(out);
    scanTable(text, dialect, kNoSpecials, cells);
    return out;
}

}  // namespace tabvane
