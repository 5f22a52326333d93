// The least work reading a workbook's sheet takes with the libraries the
// reader uses: the sheet's entry inflated by libzip and parsed by expat,
// with handlers that only count what they are given; no cell is shown or
// written. bench/workbook.sh runs it beside unzip -p and tabvane-convert.
//   workbook_probe BOOK.xlsx [ENTRY]   (ENTRY: xl/worksheets/sheet1.xml)
#include <expat.h>
#include <zip.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Counts {
    long elements = 0;
    long textBytes = 0;
};

void onStart(void* data, const char* /*name*/, const char** /*attributes*/)
{
    ++static_cast<Counts*>(data)->elements;
}

void onEnd(void* /*data*/, const char* /*name*/)
{
}

void onText(void* data, const char* /*text*/, int length)
{
    static_cast<Counts*>(data)->textBytes += length;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: workbook_probe BOOK.xlsx [ENTRY]\n");
        return 2;
    }
    const char* entry = argc > 2 ? argv[2] : "xl/worksheets/sheet1.xml";
    int error = 0;
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(argv[1], ZIP_RDONLY, &error), &zip_discard);
    if (!archive) {
        std::fprintf(stderr, "workbook_probe: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive.get(), entry, 0), &zip_fclose);
    if (!file) {
        std::fprintf(stderr, "workbook_probe: %s has no %s\n", argv[1], entry);
        return 1;
    }
    Counts counts;
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              &XML_ParserFree);
    XML_SetUserData(parser.get(), &counts);
    XML_SetElementHandler(parser.get(), &onStart, &onEnd);
    XML_SetCharacterDataHandler(parser.get(), &onText);
    std::vector<char> piece(std::size_t{1} << 18);
    for (;;) {
        const zip_int64_t size = zip_fread(file.get(), piece.data(), piece.size());
        if (size < 0)
            return 1;
        if (XML_Parse(parser.get(), piece.data(), static_cast<int>(size), size == 0 ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK) {
            std::fprintf(stderr, "workbook_probe: %s\n", XML_ErrorString(XML_GetErrorCode(parser.get())));
            return 1;
        }
        if (size == 0)
            break;
    }
    std::printf("%ld elements, %ld bytes of text\n", counts.elements, counts.textBytes);
    return 0;
}
