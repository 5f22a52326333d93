// Feeds arbitrary names and bytes through the load, the column analysis and
// the writer, and checks what must hold for every input.
//
// Input layout: one byte n, then n bytes of file name (also the title and,
// cut to six bytes, the background colour), then the file's bytes.
#include "column_analysis.h"
#include "delimiter_rule.h"
#include "errors.h"
#include "html_writer.h"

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

const std::string& scratchFile()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/tabvane-fuzz-XXXXXX";
        check(::mkdtemp(pattern) != nullptr, "scratch folder");
        return std::string(pattern) + "/input";
    }();
    return path;
}

std::vector<std::string> linesOf(const LineStore& store)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < store.lineCount(); ++i)
        lines.emplace_back(store.line(i));
    return lines;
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
    check(!hasMarkup(text), "cell text escaped");
}

void checkDocument(const std::string& document, std::size_t rows)
{
    check(document.starts_with("<HTML>\r\n<HEAD>\r\n"), "document starts with <HTML>");
    check(document.ends_with(" </TABLE>\r\n</BODY>\r\n</HTML>\r\n"), "document ends with </HTML> CR LF");
    std::size_t rowLines = 0;
    std::size_t from = 0;
    while (from < document.size()) {
        const auto end = document.find("\r\n", from);
        check(end != std::string::npos, "every line ends with CR LF");
        const std::string_view line(document.data() + from, end - from);
        check(line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos,
              "no stray line break");
        if (line == "  <TR>")
            ++rowLines;
        else if (line.starts_with("    <TD ALIGN=\""))
            checkCellLine(line);
        else if (line.starts_with("<TITLE>"))
            check(!hasMarkup(line.substr(7, line.size() - 15)) && line.ends_with("</TITLE>"), "title escaped");
        from = end + 2;
    }
    check(rowLines == rows, "one <TR> line per line of the store");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t nameLength = std::min<std::size_t>(data[0], size - 1);
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    const std::string bytes(reinterpret_cast<const char*>(data + 1 + nameLength), size - 1 - nameLength);

    std::FILE* file = std::fopen(scratchFile().c_str(), "wb");
    check(file != nullptr, "scratch file");
    check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fclose(file) == 0, "write scratch");

    // The name chooses the delimiter as it stands. As title, colour and face
    // it loses its line breaks: those texts are the user's own and may span
    // lines, which would only blur the line checks below.
    std::string text = name;
    for (char& ch : text) {
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    }
    ConversionState state;
    state.delim = delimiterFor(name);
    state.columns.setFace(2, text);
    LineStore store(1 << 16);
    store.assign("kept;row\r\nsecond", "before");
    const std::vector<std::string> before = linesOf(store);
    try {
        columnAnalysis(state, store, scratchFile());
    } catch (const Error&) {
        check(linesOf(store) == before, "failed load keeps the store");
        check(state.colcount == 0, "failed load keeps the column count");
    }
    check(state.colcount == 0 || state.colcount == static_cast<int>(cellCount(store.line(0), state.delim)),
          "column count from the first line");
    const PageSettings page{text, text.substr(0, 6), static_cast<PageAlign>(nameLength % 3), nameLength % 2 == 0};
    checkDocument(documentText(page, state.columns, state.delim, store), store.lineCount());
    return 0;
}
