/*
 * Reads the workbook-level parts of an .xlsx archive: the sheet list with its relationship
 * targets, the shared strings, and the number format code of each cell format. Each reader streams
 * one part through parsePart into a small XmlHandler. The handler gathers state as elements start
 * and end, and the reader then turns that state into its result. readXlsxBook parses workbook.xml
 * before the relationships, because it pairs each sheet with its relationship id by index in ids.
 * A missing relationships, shared strings or styles part leaves its handler empty rather than
 * failing.
 */
#include "workbook/xlsx_parts.h"

#include "workbook/number_format.h"
#include "workbook/xml_parser.h"

#include <charconv>
#include <map>

namespace tabvane::workbook {
namespace {

void parsePart(ZipArchive& archive, const std::string& part, XmlHandler& handler)
{
    XmlParser parser(handler, archive.shown(), part);
    archive.read(part, [&parser](std::string_view piece) { parser.feed(piece); });
    parser.finish();
}

// from_chars leaves n untouched when nothing parses or the value is out of range, so empty text
// gives `otherwise`; it stops at the first non-digit, so "12abc" gives 12.
long long numberOf(std::string_view text, long long otherwise = 0)
{
    long long n = otherwise;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

bool isTrue(std::string_view text)
{
    // Only these two spellings count; "True", "yes" or an empty attribute read as false.
    return text == "1" || text == "true";
}

// Where a relationship's target lies in the archive, from xl/.
std::string partOf(std::string_view target)
{
    // An absolute target loses its leading slash, since entry names have none:
    // "/xl/worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
    if (!target.empty() && target[0] == '/')
        return std::string(target.substr(1));
    std::string part = "xl/" + std::string(target);
    // Each "/../" is folded with the segment before it: "../customXml/item1.xml" becomes
    // "xl/../customXml/item1.xml", rfind finds no slash before "xl", so the first six characters
    // go and "customXml/item1.xml" remains.
    for (std::size_t up; (up = part.find("/../")) != std::string::npos;) {
        const std::size_t before = part.rfind('/', up - 1);
        part.erase(before == std::string::npos ? 0 : before + 1,
                   up + 4 - (before == std::string::npos ? 0 : before + 1));
    }
    return part;
}

// Keeps sheets in document order and each sheet's relationship id at the same index in ids; a
// sheet with no state or "visible" is visible, any other state hidden.
struct BookHandler : XmlHandler {
    XlsxBook book;
    std::vector<std::string> ids;
    void start(std::string_view name, const char** attributes) override
    {
        if (name == "sheet") {
            const std::string_view state = attribute(attributes, "state");
            book.sheets.push_back(
                {std::string(attribute(attributes, "name")), {}, state.empty() || state == "visible"});
            ids.emplace_back(attribute(attributes, "id"));
        } else if (name == "workbookPr") {
            book.system1904 = isTrue(attribute(attributes, "date1904"));
        } else if (name == "workbookView" && book.active == 0) {
            book.active = static_cast<std::size_t>(std::max(0LL, numberOf(attribute(attributes, "activeTab"))));
        }
    }
    void end(std::string_view /*name*/) override {}
    void text(std::string_view /*text*/) override {}
};

struct RelationsHandler : XmlHandler {
    // Relationship Id to archive part as partOf resolves it; a repeated Id keeps its last target.
    std::map<std::string, std::string, std::less<>> targets;
    void start(std::string_view name, const char** attributes) override
    {
        if (name == "Relationship")
            targets[std::string(attribute(attributes, "Id"))] = partOf(attribute(attributes, "Target"));
    }
    void end(std::string_view /*name*/) override {}
    void text(std::string_view /*text*/) override {}
};

// Each si starts an empty string and appends it when it closes, so the t texts of several rich
// runs are joined into one entry; phonetic counts open rPh elements so their t text is skipped.
struct StringsHandler : XmlHandler {
    std::vector<std::string> strings;
    std::string current;
    bool inText = false;
    int phonetic = 0;
    void start(std::string_view name, const char** /*attributes*/) override
    {
        if (name == "si")
            current.clear();
        else if (name == "rPh")
            ++phonetic;
        else if (name == "t")
            inText = phonetic == 0;
    }
    void end(std::string_view name) override
    {
        if (name == "si")
            strings.push_back(unescapedText(current));
        else if (name == "rPh")
            --phonetic;
        else if (name == "t")
            inText = false;
    }
    void text(std::string_view text) override
    {
        if (inText)
            current += text;
    }
};

// custom maps numFmtId to formatCode; formatIds takes the numFmtId of each xf inside cellXfs only,
// in order, so index i is cell format i; xf elements elsewhere, as in cellStyleXfs, are left out
// by inCellFormats.
struct StylesHandler : XmlHandler {
    std::map<long long, std::string> custom;
    std::vector<long long> formatIds;
    bool inCellFormats = false;
    void start(std::string_view name, const char** attributes) override
    {
        if (name == "numFmt")
            custom[numberOf(attribute(attributes, "numFmtId"))] = attribute(attributes, "formatCode");
        else if (name == "cellXfs")
            inCellFormats = true;
        else if (name == "xf" && inCellFormats)
            formatIds.push_back(numberOf(attribute(attributes, "numFmtId")));
    }
    void end(std::string_view name) override
    {
        if (name == "cellXfs")
            inCellFormats = false;
    }
    void text(std::string_view /*text*/) override {}
};

}  // namespace

// Text without "_x" is copied unchanged. Each _xHHHH_ becomes the UTF-8 of its code: "_x000D_"
// gives the single byte 0x0D, and "_x00E9_" gives 0xC3 0xA9. Four hex digits reach at most 0xFFFF,
// so three bytes suffice. A "_x" without four hex digits and a closing underscore is copied as it
// stands.
std::string unescapedText(std::string_view text)
{
    if (text.find("_x") == std::string_view::npos)
        return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        if (text.substr(i, 2) == "_x" && i + 7 <= text.size() && text[i + 6] == '_' &&
            std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr == text.data() + i + 6) {
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
            // With the loop's ++i, this skips all seven characters of the escape.
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

XlsxBook readXlsxBook(ZipArchive& archive)
{
    BookHandler book;
    parsePart(archive, "xl/workbook.xml", book);
    RelationsHandler relations;
    if (archive.has("xl/_rels/workbook.xml.rels"))
        parsePart(archive, "xl/_rels/workbook.xml.rels", relations);
    // A sheet whose id has no relationship, or all of them when the .rels part is missing, gets a
    // part guessed from its position: the third sheet gets "xl/worksheets/sheet3.xml".
    for (std::size_t i = 0; i < book.book.sheets.size(); ++i) {
        const auto found = relations.targets.find(book.ids[i]);
        book.book.sheets[i].part =
            found != relations.targets.end() ? found->second : "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
    }
    return book.book;
}

std::vector<std::string> readSharedStrings(ZipArchive& archive)
{
    StringsHandler strings;
    if (archive.has("xl/sharedStrings.xml"))
        parsePart(archive, "xl/sharedStrings.xml", strings);
    return strings.strings;
}

// A custom numFmt of the same id wins over builtInFormat. With no styles part the result is empty,
// and every cell then shows with "General".
std::vector<std::string> readCellFormats(ZipArchive& archive)
{
    StylesHandler styles;
    if (archive.has("xl/styles.xml"))
        parsePart(archive, "xl/styles.xml", styles);
    std::vector<std::string> codes;
    codes.reserve(styles.formatIds.size());
    for (const long long id : styles.formatIds) {
        const auto found = styles.custom.find(id);
        codes.emplace_back(found != styles.custom.end() ? found->second : builtInFormat(static_cast<int>(id)));
    }
    return codes;
}

}  // namespace tabvane::workbook
