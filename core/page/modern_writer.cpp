#include "page/modern_writer.h"

#include "page/html_writer.h"
#include "page/mail_attributes.h"
#include "page/mail_styles.h"
#include "page/modern_style.h"
#include "page/number_cells.h"
#include "page/spanned_cells.h"
#include "page/table_script_text.h"
#include "page/text_sink.h"
#include "records/table_scanner.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tabvane {
namespace {

// The bytes that take a character reference in text.
constexpr SpecialBytes kNeedsEscaping = [] {
    SpecialBytes bytes{};
    bytes['&'] = bytes['<'] = bytes['>'] = bytes['"'] = true;
    return bytes;
}();

// The sort and search script, its lines ending as the page's do.
void writeScript(Sink& sink)
{
    sink.append("<script>\r\n");
    std::string_view rest = kTableScript;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        sink.append(rest.substr(0, end));
        sink.append("\r\n");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    sink.append("</script>\r\n");
}

// ` style="..."` for an element, or nothing for no declarations.
std::string styleAttribute(std::string_view declarations)
{
    if (declarations.empty())
        return {};
    std::string out;
    TextSink sink(out, std::string::npos);
    sink.append(" style=\"");
    appendEscaped(sink, declarations);
    sink.append("\"");
    sink.finish();
    return out;
}

// Writes the rows as the scanner finds them, each padded to `widest` cells.
// The body cells of columns with number work are held until they end, and
// their tags written then, as a red negative takes a class.
class ModernRows {
public:
    ModernRows(const PageFormat& format, const ModernRules& rules, std::size_t records, const ModernClassNames& names,
               NumberCells& numbers, CellSpans spanned, Sink& sink)
        : sink(sink),
          numbers(numbers),
          spans(std::move(spanned), rules.columns.size()),
          widest(rules.columns.size()),
          records(records),
          header(format.header),
          striped(format.striped),
          links(format.links),
          plainCells(spans.empty() && !links && !numbers.any()),
          names(names)
    {
        if (format.inlineStyles)
            makeMailTags(format, rules);
        else
            makeTags(format);
        for (std::vector<std::string>* tags : {&dataOpen, &bodyOpen, &headerOpen, &negativeOpen})
            for (std::string& tag : *tags)
                tag.reserve(kTagMove);
        for (std::string* tag : {&plainRow, &oddRow, &evenRow, &rowEnd})
            tag->reserve(kTagMove);
    }
    void startRecord()
    {
        inHeader = header && record == 0;
        opens = inHeader ? headerOpen.data() : bodyOpen.data();
        spans.toRow(record);
        if (inHeader)
            sink.append("<thead>\r\n" + plainRow);
        else if (record == (header ? 1u : 0u))
            sink.append("<tbody>\r\n");
        if (!inHeader) {
            if (striped)
                appendTag(bodyRow % 2 == 0 ? oddRow : evenRow);
            else
                appendTag(plainRow);
            ++bodyRow;
        }
        // Every row has `widest` cells, so the next cell's tag can open as
        // soon as the one before it ends.
        k = 0;
        if (widest > 0)
            openCell();
    }
    void text(std::string_view piece)
    {
        if (holding != Holding::Nothing)
            hold(piece);
        else
            sink.append(piece);
    }
    // A run that may be read `readable` bytes from its start: most are
    // copied in one move.
    void textWithin(std::string_view piece, std::size_t readable)
    {
        if (holding != Holding::Nothing)
            hold(piece);
        else
            sink.appendShort<kRunMove>(piece, readable);
    }
    void special(char ch)
    {
        if (holding != Holding::Nothing)
            hold(std::string_view(&ch, 1));
        else
            appendEscaped(sink, std::string_view(&ch, 1));
    }
    // A line break inside a quoted cell shows as a line break on the page.
    void lineBreak()
    {
        if (holding == Holding::Covered)
            return;
        release();
        sink.append("<br>");
    }
    void endCell()
    {
        endText();
        if (++k < widest)
            openCell();
    }
    bool endRecord()
    {
        // Short rows get empty cells, so that every column has a cell in
        // every row. Cells' end tags are left to the parser; a row's end tag
        // stays, as the preview counts rows by it. A cell opened past the
        // row's last is one of them: no number, no address.
        if (holding == Holding::Number)
            appendOpen(k, opens[k]);
        holding = Holding::Nothing;
        for (std::size_t cell = k + 1; cell < widest; ++cell) {
            if (!spans.covered(cell))
                appendOpen(cell, opens[cell]);
        }
        appendTag(rowEnd);
        if (inHeader)
            sink.append("</thead>\r\n");
        ++record;
        if (record == records && !inHeader)
            sink.append("</tbody>\r\n");
        return true;
    }

    // The footer: the totals' row, and the note across all columns.
    void writeFooter(std::string_view note)
    {
        if (!numbers.hasTotals() && note.empty())
            return;
        sink.append("<tfoot>\r\n");
        if (numbers.hasTotals() && widest > 0) {
            sink.append(plainRow);
            for (std::size_t c = 0; c < widest; ++c) {
                const std::optional<FormattedNumber> total = numbers.total(c);
                sink.append(total && total->red ? negativeOpen[c] : dataOpen[c]);
                if (total)
                    appendEscaped(sink, total->text);
                else if (c == 0)
                    sink.append("Total");
            }
            sink.append("</tr>\r\n");
        }
        if (!note.empty()) {
            sink.append("<tr><td colspan=\"" + std::to_string(std::max<std::size_t>(widest, 1)) + "\">");
            appendEscaped(sink, note);
            sink.append("</tr>\r\n");
        }
        sink.append("</tfoot>\r\n");
    }

private:
    // Each column's cell tags: its class, and a row header's scope.
    void makeTags(const PageFormat& format)
    {
        for (std::size_t c = 1; c <= widest; ++c) {
            const std::string name = names.column(c);
            const std::string attributes = "class=\"" + name + "\">";
            dataOpen.push_back("<td " + attributes);
            const bool rowHeader = c == 1 && format.rowHeader;
            bodyOpen.push_back(rowHeader ? "<th scope=\"row\" " + attributes : dataOpen.back());
            const std::string negative = "class=\"" + name + " " + names.negative() + "\">";
            negativeOpen.push_back((rowHeader ? "<th scope=\"row\" " : "<td ") + negative);
            if (header)
                headerOpen.push_back("<th scope=\"col\" " + attributes);
        }
    }

    // Most cells' text is shorter than this, and every tag is held with room
    // for it: either is copied in one move.
    static constexpr std::size_t kRunMove = 32;
    static constexpr std::size_t kTagMove = 32;

    // Every tag is reserved kTagMove bytes (the constructor): that many may be read.
    void appendTag(const std::string& tag) { sink.appendShort<kTagMove>(tag, kTagMove); }

    // The email form's tags: the border comes from the table's attribute,
    // what all columns say from the row, and each cell keeps what differs.
    void makeMailTags(const PageFormat& format, const ModernRules& rules)
    {
        const MailStyles mail(rules.columns);
        const std::string rowStyle = styleAttribute(mail.row());
        plainRow = "<tr" + rowStyle + ">";
        evenRow = "<tr class=\"" + names.row(false) + "\"" + rowStyle + ">";
        oddRow = "<tr class=\"" + names.row(true) + "\"" +
                 bgcolorAttribute(shadedColour(rules.opaque, kStripeOpacity)) +
                 styleAttribute(joinedDeclarations(rules.oddRow, mail.row())) + ">";
        for (std::size_t c = 1; c <= widest; ++c) {
            const std::string name = names.column(c);
            const std::string& own = mail.cell(c - 1);
            const std::string& headerOwn = mail.header(c - 1);
            const std::string classOf = "class=\"" + name + "\"";
            const std::string negativeClass = "class=\"" + name + " " + names.negative() + "\"";
            const std::string cell = classOf + mail.cellAlign(c - 1) + styleAttribute(own) + ">";
            const std::string headerCell = classOf + mail.headerAlign(c - 1) + styleAttribute(headerOwn) + ">";
            dataOpen.push_back("<td " + cell);
            const bool rowHeader = c == 1 && format.rowHeader;
            bodyOpen.push_back(rowHeader ? "<th scope=\"row\" " + headerCell : dataOpen.back());
            negativeOpen.push_back(rowHeader ? "<th scope=\"row\" " + negativeClass + mail.headerAlign(c - 1) +
                                                   styleAttribute(joinedDeclarations(headerOwn, rules.negative)) + ">"
                                             : "<td " + negativeClass + mail.cellAlign(c - 1) +
                                                   styleAttribute(joinedDeclarations(own, rules.negative)) + ">");
            if (header)
                headerOpen.push_back("<th scope=\"col\" " + headerCell);
        }
    }

    // With links, a cell's text is held back while it may still be a whole
    // address; a longer one than any address is text.
    static constexpr std::size_t kLongestAddress = 2048;
    // A covered cell's text is dropped: the spanning cell stands for it.
    enum class Holding { Nothing, Number, Address, Covered };

    // A cell's tag, with its spans where a spanning cell starts there.
    void appendOpen(std::size_t column, const std::string& tag)
    {
        if (spans.empty()) {  // most tables
            appendTag(tag);
            return;
        }
        const std::optional<CellSpan> span = spans.startAt(column);
        if (!span) {
            appendTag(tag);
            return;
        }
        // Every tag ends in '>': the spans go before it.
        sink.append(std::string_view(tag).substr(0, tag.size() - 1));
        sink.append(spanAttributes(*span) + ">");
    }

    // A body cell of a column with number work is held whole, its tag not yet
    // written; with links, a cell's text is held after its tag.
    void openCell()
    {
        if (plainCells)  // most tables
            appendTag(opens[k]);
        else
            openCellWithWork();
    }
    // Out of line, as is endHeldText(): a plain cell's path then keeps no
    // registers for the work of the others.
    __attribute__((noinline)) void openCellWithWork()
    {
        if (spans.covered(k)) {
            holding = Holding::Covered;
            return;
        }
        if (!inHeader && numbers.holds(k)) {
            holding = Holding::Number;
            cell.clear();
            return;
        }
        appendOpen(k, opens[k]);
        holdAddress();
    }
    void holdAddress()
    {
        holding = links ? Holding::Address : Holding::Nothing;
        address.clear();
    }
    // Out of line: text() and textWithin() stay short for the plain cells.
    __attribute__((noinline)) void hold(std::string_view piece)
    {
        if (holding == Holding::Covered)
            return;
        if (holding == Holding::Number) {
            if (!cell.add(piece)) {
                release();
                if (holding == Holding::Address)
                    hold(piece);
                else
                    appendEscaped(sink, piece);
            }
            return;
        }
        if (address.size() + piece.size() > kLongestAddress) {
            release();
            appendEscaped(sink, piece);
            return;
        }
        address.append(piece);
    }
    // The cell is no number, or no address, after all: what was held as it
    // stands (after the cell's tag, which a held number had not written yet),
    // and the rest of the cell as it comes.
    void release()
    {
        if (holding == Holding::Covered)
            return;
        if (holding == Holding::Number) {
            appendOpen(k, opens[k]);
            holdAddress();
            if (holding == Holding::Address && cell.held().size() <= kLongestAddress) {
                address = cell.held();
                return;
            }
            appendEscaped(sink, cell.held());
        } else if (holding == Holding::Address) {
            appendEscaped(sink, address);
        }
        holding = Holding::Nothing;
    }
    void endText()
    {
        if (holding != Holding::Nothing)  // most cells hold nothing
            endHeldText();
    }
    __attribute__((noinline)) void endHeldText()
    {
        if (holding == Holding::Covered) {
            holding = Holding::Nothing;
            return;
        }
        if (holding == Holding::Number) {
            const std::optional<ShownNumber> shown = numbers.take(k, cell.held(), true);
            if (shown) {
                holding = Holding::Nothing;
                appendOpen(k, shown->red ? negativeOpen[k] : opens[k]);
                appendNumber(sink, *shown);
                return;
            }
            release();
        }
        if (holding == Holding::Address && isLinkAddress(address)) {
            sink.append("<a href=\"");
            appendEscaped(sink, address);
            sink.append("\">");
            appendEscaped(sink, address);
            sink.append("</a>");
            holding = Holding::Nothing;
        }
        release();
    }

    Sink& sink;
    NumberCells& numbers;
    SpannedCells spans;
    std::size_t widest;
    std::size_t records;
    bool header;
    bool striped;
    bool links;
    bool plainCells;  // no cell spans, holds a number or may be an address: each just opens
    const ModernClassNames& names;
    std::vector<std::string> dataOpen;
    std::vector<std::string> bodyOpen;  // the data cells, the first a row header when asked
    std::vector<std::string> headerOpen;
    std::vector<std::string> negativeOpen;
    Holding holding = Holding::Nothing;
    HeldCell cell;
    std::string address;
    const std::string* opens = nullptr;  // the cell tags of the current row
    std::string plainRow = "<tr>";
    std::string oddRow = "<tr class=\"" + names.row(true) + "\">";
    std::string evenRow = "<tr class=\"" + names.row(false) + "\">";
    std::string rowEnd = "</tr>\r\n";  // a row's end tag, held as the others for a copy in one move
    std::size_t record = 0;
    std::size_t bodyRow = 0;
    std::size_t k = 0;
    bool inHeader = false;
};

// A page's title may not be empty: the caption, or a word, stands in.
std::string_view titleOf(const PageSettings& page, const PageFormat& format)
{
    return !page.title.empty()       ? std::string_view(page.title)
           : !format.caption.empty() ? std::string_view(format.caption)
                                     : std::string_view("Table");
}

// The format with a class name and a language a page can hold: one that is
// not a plain identifier, or not a language tag, gives way to the default.
PageFormat safeFormat(PageFormat format)
{
    if (!isClassName(format.className))
        format.className = std::string(kDefaultClassName);
    if (!format.lang.empty() && !isLanguageTag(format.lang))
        format.lang.clear();
    // Only a header row can stay in view.
    format.sticky = format.sticky && format.header;
    // The header cells are what sorts; mail drops scripts.
    format.interactive = format.interactive && format.header && !format.inlineStyles;
    return format;
}

// The spans the table can hold. A first column that stays in view is each
// row's first cell, so there a span keeps to its row: no row may start with
// another column's cell.
CellSpans spansOnPage(const CellSpans& spans, const TableShape& shape, const PageFormat& format)
{
    CellSpans cut = spansCut(spans, shape.records, shape.widest, format.header);
    if (format.stickyColumn) {
        for (CellSpan& span : cut)
            span.rows = span.column == 0 ? 1 : span.rows;
        std::erase_if(cut, [](const CellSpan& span) { return span.rows == 1 && span.columns == 1; });
    }
    return cut;
}

}  // namespace

struct ModernPageWriter::Rows {
    Rows(const PageFormat& format, const ModernRules& rules, std::size_t records, const ColumnTable& columns,
         const std::vector<NumberReading>& readings, CellSpans spans, Dialect dialect, Sink& sink)
        : names(format),
          numbers(columns, readings),
          rows(format, rules, records, names, numbers, std::move(spans), sink),
          scanner(dialect, kNeedsEscaping, rows)
    {
    }
    ModernClassNames names;
    NumberCells numbers;
    ModernRows rows;
    RecordScanner<ModernRows> scanner;
};

ModernPageWriter::ModernPageWriter(const PageSettings& page, const PageFormat& asked, const ColumnTable& columns,
                                   Dialect dialect, const TableSurvey& survey, std::string_view charset, Sink& sink)
    : format(safeFormat(asked)), sink(sink)
{
    const TableShape shape = survey.shape.value_or(TableShape{});
    CellSpans spans = spansOnPage(survey.spans, shape, format);
    // The sort script takes a row's cells by the header cells' places,
    // which spans shift, and moves whole rows, which a rowspan ties.
    format.interactive = format.interactive && spans.empty();
    const ModernRules rules = modernRules(page, format, columns, shape.widest, survey.numbers);
    rows =
        std::make_unique<Rows>(format, rules, shape.records, columns, survey.readings, std::move(spans), dialect, sink);
    const std::string mailBody =
        (rules.background && !format.fragment ? bgcolorAttribute(*rules.background) : std::string()) +
        styleAttribute(rules.body);
    if (!format.fragment) {
        sink.append("<!DOCTYPE html>\r\n");
        if (format.lang.empty()) {
            sink.append("<html>\r\n");
        } else {
            sink.append("<html lang=\"");
            appendEscaped(sink, format.lang);
            sink.append("\">\r\n");
        }
        sink.append("<head>\r\n<meta charset=\"");
        // A modern page always states its character set.
        appendEscaped(sink, charset.empty() ? std::string_view("utf-8") : charset);
        sink.append("\">\r\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n<title>");
        appendEscaped(sink, titleOf(page, format));
        sink.append("</title>\r\n");
    }
    // Webmail drops style blocks; the email-safe form has none.
    if (!format.inlineStyles)
        writeModernStyle(format, rules, rows->names, sink);
    if (!format.fragment)
        sink.append("</head>\r\n<body" + (format.inlineStyles ? mailBody : std::string()) + ">\r\n");

    // The box a wide table scrolls in: one stop of the keyboard, named by
    // the caption or the title for those who hear the page.
    if (!format.inlineStyles) {
        sink.append("<div class=\"" + format.className + "-box\" role=\"region\" tabindex=\"0\" ");
        if (format.caption.empty()) {
            sink.append("aria-label=\"");
            appendEscaped(sink, titleOf(page, format));
        } else {
            sink.append("aria-labelledby=\"" + format.className + "-caption");
        }
        sink.append("\">\r\n");
    }
    sink.append("<table class=\"");
    appendEscaped(sink, format.className);
    if (format.fragment && !format.lang.empty()) {
        sink.append("\" lang=\"");
        appendEscaped(sink, format.lang);
    }
    sink.append("\"" +
                (format.inlineStyles ? mailTableAttributes(page, format.fragment ? rules.background : std::nullopt) +
                                           styleAttribute(rules.table)
                                     : std::string()) +
                ">\r\n");
    if (!format.caption.empty()) {
        sink.append(format.inlineStyles ? "<caption>" : "<caption id=\"" + format.className + "-caption\">");
        appendEscaped(sink, format.caption);
        sink.append("</caption>\r\n");
    }
}

ModernPageWriter::~ModernPageWriter() = default;

void ModernPageWriter::feed(std::string_view text)
{
    rows->scanner.feed(text);
}

std::vector<PageWriter::LeftOut> ModernPageWriter::leftOutOfTotals() const
{
    return rows->numbers.leftOut();
}

std::optional<std::uint64_t> ModernPageWriter::unclosedQuote() const
{
    return rows->scanner.unclosedQuote();
}

void ModernPageWriter::finish()
{
    rows->scanner.finish();
    rows->rows.writeFooter(format.note);
    sink.append("</table>\r\n");
    if (!format.inlineStyles)
        sink.append("</div>\r\n");
    // After the table's box, which it finds as the element before it.
    if (format.interactive)
        writeScript(sink);
    if (!format.fragment)
        sink.append("</body>\r\n</html>\r\n");
    sink.finish();
}

}  // namespace tabvane
