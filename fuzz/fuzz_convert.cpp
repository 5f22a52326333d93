// Feeds arbitrary names and bytes through the load, the column analysis and
// the writer, and checks what must hold for every input. The bytes are
// read as a look file too.
//
// Input layout: one byte n, then n bytes of file name (also the title and,
// cut to six bytes, the background colour), then the file's bytes.
#include "base/errors.h"
#include "conversion/conversion.h"
#include "conversion/streamed_conversion.h"
#include "document_text.h"
#include "io/input_source.h"
#include "look/look_file.h"
#include "look/look_file_reading.h"
#include "modern_checks.h"
#include "records.h"
#include "records/dialect_rule.h"
#include "records/table_scanner.h"
#include "table/number_format.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace tabvane;

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The file each input is loaded from: in memory, with no name on disk, so
// that nothing is left behind however the run ends.
int scratchDescriptor()
{
    static const int fd = ::memfd_create("tabvane-fuzz-input", MFD_CLOEXEC);
    check(fd >= 0, "scratch file");
    return fd;
}

const std::string& scratchFile()
{
    static const std::string path = "/proc/self/fd/" + std::to_string(scratchDescriptor());
    return path;
}

void writeScratch(const std::string& bytes)
{
    const int fd = scratchDescriptor();
    check(::ftruncate(fd, 0) == 0, "empty scratch");
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        check(written > 0, "write scratch");
        done += static_cast<std::size_t>(written);
    }
}

bool hasMarkup(std::string_view text)
{
    return text.find_first_of("<>\"") != std::string_view::npos;
}

// Every cell line is the fixed frame around an escaped text.
void checkCellLine(std::string_view line)
{
    const std::string_view faceStart = "\" FACE=\"";
    const auto face = line.find(faceStart);
    check(face != std::string_view::npos, "cell line has a face");
    const auto open = line.find("\">", face + faceStart.size());
    check(open != std::string_view::npos, "face is closed");
    check(!hasMarkup(line.substr(face + faceStart.size(), open - face - faceStart.size())), "face escaped");
    std::string_view text = line.substr(open + 2);
    const std::string_view close = "</FONT></TD>";
    check(text.ends_with(close), "cell line ends with its frame");
    text.remove_suffix(close.size());
    for (std::string_view tag : {"<B>", "<I>"}) {
        if (text.starts_with(tag))
            text.remove_prefix(tag.size());
    }
    for (std::string_view tag : {"</I>", "</B>"}) {
        if (text.ends_with(tag))
            text.remove_suffix(tag.size());
    }
    // The only tag a cell may hold is <BR>, for a line break inside quotes.
    std::string plain(text);
    for (auto at = plain.find("<BR>"); at != std::string::npos; at = plain.find("<BR>", at))
        plain.erase(at, 4);
    check(!hasMarkup(plain), "cell text escaped");
}

void checkDocument(const std::string& document, std::size_t rows, std::size_t cells)
{
    check(document.starts_with("<HTML>\r\n<HEAD>\r\n"), "document starts with <HTML>");
    check(document.ends_with(" </TABLE>\r\n</BODY>\r\n</HTML>\r\n"), "document ends with </HTML> CR LF");
    std::size_t rowLines = 0;
    std::size_t cellLines = 0;
    std::size_t from = 0;
    while (from < document.size()) {
        const auto end = document.find("\r\n", from);
        check(end != std::string::npos, "every line ends with CR LF");
        const std::string_view line(document.data() + from, end - from);
        check(line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos,
              "no stray line break");
        if (line == "  <TR>")
            ++rowLines;
        else if (line.starts_with("    <TD ALIGN=\"")) {
            checkCellLine(line);
            ++cellLines;
        } else if (line.starts_with("<TITLE>"))
            check(!hasMarkup(line.substr(7, line.size() - 15)) && line.ends_with("</TITLE>"), "title escaped");
        from = end + 2;
    }
    check(rowLines == rows, "one <TR> line per record");
    check(cellLines == cells, "one cell line per cell");
}

// The look reader takes any bytes: a look, which is written back as
// itself, or a refusal that says why.
void checkLookReader()
{
    try {
        const Look look = readLookFile(scratchFile());
        check(readLook(lookText(look), "again") == look, "a look read is written back as itself");
    } catch (const Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t nameLength = std::min<std::size_t>(data[0], size - 1);
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    const std::string bytes(reinterpret_cast<const char*>(data + 1 + nameLength), size - 1 - nameLength);

    writeScratch(bytes);
    checkLookReader();

    // The name chooses the delimiter as it stands. As title, colour and face
    // it loses its line breaks: those texts are the user's own and may span
    // lines, which would only blur the line checks below.
    std::string text = name;
    for (char& ch : text) {
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    }
    Conversion conversion(1 << 16);
    conversion.columns().setFace(2, text);
    conversion.loadBytes("kept;row\r\nsecond", "before", kSemicolon);
    const auto before = cellsOf(conversion.input().text(), kSemicolon);
    int columnCount = 0;
    try {
        conversion.load(scratchFile(), dialectForPath(name));
        columnCount = conversion.analyseColumns();
    } catch (const Error&) {
        check(cellsOf(conversion.input().text(), kSemicolon) == before, "failed load keeps the input");
        check(conversion.dialect() == kSemicolon, "failed load keeps the dialect");
    }
    const auto records = cellsOf(conversion.input().text(), conversion.dialect());
    check(columnCount == 0 || columnCount == static_cast<int>(records.empty() ? 1 : records[0].size()),
          "column count from the first record");
    std::size_t cells = 0;
    for (const auto& record : records)
        cells += record.size();
    const PageSettings page{text, text.substr(0, 6), static_cast<PageAlign>(nameLength % 3), nameLength % 2 == 0};
    const std::string document =
        documentText(page, conversion.columns(), conversion.input(), conversion.dialect(), 1 << 30);
    checkDocument(document, records.size(), cells);
    checkModernPage(conversion, page, nameLength % 2 == 1, check);

    // The converter reads the same file in pieces, here of 1 to 8 bytes:
    // records, quoted parts, UTF-16 units and CR LF straddle them all. Both
    // pages and the Markdown table come out as the whole-text writers make them.
    if (columnCount > 0) {
        // Every third name gives the first column a number format (its
        // places, percent and negatives chosen by the name) and the second
        // a total: number cells are held across the pieces too.
        if (nameLength % 3 == 0) {
            NumberFormat number = presetFormat(nameLength % 2 == 0 ? "de" : "en").value_or(NumberFormat{});
            number.places = static_cast<int>(nameLength % 12) - 1;  // -1: as written
            number.percent = static_cast<PercentStyle>(nameLength / 3 % 3);
            number.negative = static_cast<NegativeStyle>(nameLength / 9 % 4);
            conversion.columns().setNumberFormat(1, number);
            conversion.columns().setTotal(2, true);
        }
        for (const PageKind kind : {PageKind::Classic, PageKind::Modern, PageKind::Markdown}) {
            PageFormat format;
            format.kind = kind;
            format.header = nameLength % 2 == 1;
            std::string whole;
            StringSink wholeSink(whole, 1 << 30);
            writePage(format, page, conversion, wholeSink);
            io::InputSource input = io::InputSource::file(scratchFile());
            std::string streamed;
            StringSink sink(streamed, 1 << 30);
            const ColumnTable edited = conversion.columns();
            convertStreamed(
                input, conversion.dialect(), page, format,
                [&edited](ColumnTable& columns, const TableOutline&) { columns = edited; }, sink, 1 + nameLength % 8);
            check(streamed == whole, "the streamed page is the whole-text page");
        }
    }
    return 0;
}
