/*
 * Builds zip archives in memory with libzip for the workbook tests. zipBytes deflates a list of
 * named entries into the bytes of one archive, and writeZip puts those bytes in a file.
 * xlsxEntries and odsEntries turn a few strings into the entries of a minimal .xlsx or .ods. The
 * builders only join text, so every string a caller passes is inserted as is and must already be
 * valid XML in its place. Because they return entries rather than bytes, tests can edit a part
 * before it is zipped.
 */
#pragma once

#include <zip.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabvane::testing {

// An entry of a zip archive a test makes.
struct ZipEntry {
    // Path inside the archive, stored with the UTF-8 flag.
    std::string name;
    // Content, which may hold any bytes, zeros included.
    std::string bytes;
};

// The entries, deflated, as the bytes of a zip archive.
inline std::string zipBytes(const std::vector<ZipEntry>& entries)
{
    // An empty growable buffer source receives the archive, and ZIP_TRUNCATE starts it as a new
    // archive. If either step fails, the source has not been taken over by an archive, so it is
    // freed here.
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_t* archive = memory != nullptr ? zip_open_from_source(memory, ZIP_TRUNCATE, nullptr) : nullptr;
    if (archive == nullptr) {
        zip_source_free(memory);
        throw std::runtime_error("cannot make an archive");
    }
    zip_source_keep(memory);  // past zip_close, which writes into it
    for (const ZipEntry& entry : entries) {
        // With freep 0 the buffer stays owned by `entry`. zip_close reads the data when it writes
        // the archive, so `entries` must stay alive until that call, which it does within this
        // function.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (source == nullptr || zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // When zip_file_add fails, the source is still the caller's, so it is freed together
            // with the unwritten archive and the kept buffer.
            zip_source_free(source);
            zip_discard(archive);
            zip_source_free(memory);
            throw std::runtime_error("cannot add " + entry.name);
        }
    }
    std::string bytes;
    zip_stat_t written;
    const bool closed = zip_close(archive) == 0;
    // After a successful zip_close the buffer source holds the finished archive, which is stat'ed
    // for its size and read back in one call.
    if (closed && zip_source_stat(memory, &written) == 0 && zip_source_open(memory) == 0) {
        bytes.resize(written.size);
        const zip_int64_t read = zip_source_read(memory, bytes.data(), bytes.size());
        zip_source_close(memory);
        // A short read clears the string so that this path ends in the same throw as the other
        // failures.
        if (read != static_cast<zip_int64_t>(bytes.size()))
            bytes.clear();
    }
    // zip_close frees the archive only on success; after a failure it still has to be discarded.
    if (!closed)
        zip_discard(archive);
    // Drops the reference taken by zip_source_keep.
    zip_source_free(memory);
    // An empty result stands for each failure above: a failed close, stat or open, or a short
    // read.
    if (bytes.empty())
        throw std::runtime_error("cannot write an archive");
    return bytes;
}

// Writes the entries, deflated, as a zip archive at `path`.
inline void writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    const std::string bytes = zipBytes(entries);
    // trunc replaces any earlier file of that name, and the flush check turns a write that fails
    // late into an exception.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush())
        throw std::runtime_error("cannot write " + path);
}

// The parts of a small .xlsx: each sheet's name and the rows inside its
// sheetData, the workbook's extra elements (bookViews, workbookPr), the
// number formats and cell formats of styles.xml, and the shared strings.
struct XlsxParts {
    std::vector<std::pair<std::string, std::string>> sheets;
    std::string workbookExtra;
    std::string sheetStates;  // per sheet: 'h' hidden, anything else visible
    std::string numFmts;
    // One default cell format with numFmtId 0, so style index 0 exists even when a test sets no
    // styles. A cell's s attribute indexes this list from 0.
    std::string cellXfs = "<xf numFmtId=\"0\"/>";
    std::vector<std::string> strings;  // each an <si>'s inside
    std::vector<std::string> merges;  // per sheet: the references of its merged ranges, as mergeCells holds them
};

// Sheet i gets sheetId i+1, relationship rId<i+1> and the part xl/worksheets/sheet<i+1>.xml. For
// example, two sheets give sheet1.xml and sheet2.xml with rId1 and rId2, while styles and shared
// strings use rIdS and rIdT so they never clash with those.
inline std::vector<ZipEntry> xlsxEntries(const XlsxParts& parts)
{
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                       "\">" + parts.workbookExtra + "<sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::vector<ZipEntry> entries;
    for (std::size_t i = 0; i < parts.sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // A sheetStates shorter than the sheet list leaves the remaining sheets visible.
        const bool hidden = i < parts.sheetStates.size() && parts.sheetStates[i] == 'h';
        book += "<sheet name=\"" + parts.sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"" +
                (hidden ? " state=\"hidden\"" : "") + "/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" + n +
                ".xml\"/>";
        std::string merged;
        if (i < parts.merges.size() && !parts.merges[i].empty())
            merged = "<mergeCells>" + parts.merges[i] + "</mergeCells>";
        // Sheet parts go in first, so when there is a sheet, entry 0 is the first sheet's part and
        // tests can rewrite its bytes by index.
        entries.push_back({"xl/worksheets/sheet" + n + ".xml", "<?xml version=\"1.0\"?><worksheet xmlns=\"" + main +
                                                                   "\"><sheetData>" + parts.sheets[i].second +
                                                                   "</sheetData>" + merged + "</worksheet>"});
    }
    book += "</sheets></workbook>";
    // Each string becomes one <si>, so a t="s" cell's value indexes this list from 0.
    std::string strings = "<?xml version=\"1.0\"?><sst xmlns=\"" + main + "\">";
    for (const std::string& s : parts.strings)
        strings += "<si>" + s + "</si>";
    strings += "</sst>";
    // Content types cover the workbook, every sheet, styles and shared strings by part name, with
    // defaults for the rels and xml extensions.
    std::string types = "<?xml version=\"1.0\"?><Types "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                        "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/"
                        "workbook.xml\" ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    for (std::size_t i = 0; i < parts.sheets.size(); ++i)
        types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    types += "<Override PartName=\"/xl/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/><Override "
             "PartName=\"/xl/sharedStrings.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>";
    rels += "<Relationship Id=\"rIdS\" Type=\"" + rel +
            "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rIdT\" Type=\"" + rel +
            "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    entries.push_back({"[Content_Types].xml", types});
    entries.push_back({"_rels/.rels", "<?xml version=\"1.0\"?><Relationships "
                                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                      "<Relationship Id=\"rId1\" Type=\"" +
                                          rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    entries.push_back({"xl/workbook.xml", book});
    entries.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
    entries.push_back({"xl/sharedStrings.xml", strings});
    // styles.xml always carries both numFmts and cellXfs, even when numFmts is empty.
    entries.push_back({"xl/styles.xml", "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + main + "\"><numFmts>" +
                                            parts.numFmts + "</numFmts><cellXfs>" + parts.cellXfs +
                                            "</cellXfs></styleSheet>"});
    return entries;
}

// A small .ods: each sheet's name and its table:table's rows, and the
// active sheet's name.
inline std::vector<ZipEntry> odsEntries(const std::vector<std::pair<std::string, std::string>>& sheets,
                                        const std::string& active = {})
{
    std::string content = "<?xml version=\"1.0\"?><office:document-content "
                          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                          "xmlns:office2=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\">"
                          "<office:body><office:spreadsheet>";
    // Sheets are written in list order, each as a table:table with the given name and its rows
    // inserted unchanged.
    for (const auto& [name, rows] : sheets)
        content += "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
    content += "</office:spreadsheet></office:body></office:document-content>";
    // mimetype is the first entry, ahead of content.xml.
    std::vector<ZipEntry> entries = {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                     {"content.xml", content}};
    // settings.xml is added only when an active sheet is named, and it carries that name as the
    // ActiveTable view setting.
    if (!active.empty())
        entries.push_back(
            {"settings.xml", "<?xml version=\"1.0\"?><office:document-settings "
                             "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                             "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"><office:settings>"
                             "<config:config-item-set config:name=\"ooo:view-settings\"><config:config-item "
                             "config:name=\"ActiveTable\" config:type=\"string\">" +
                                 active +
                                 "</config:config-item></config:config-item-set></office:settings>"
                                 "</office:document-settings>"});
    return entries;
}

}  // namespace tabvane::testing
