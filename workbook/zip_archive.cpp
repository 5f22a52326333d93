#include "workbook/zip_archive.h"

#include "base/errors.h"
#include "io/shared_library.h"
#include "workbook/read_ahead.h"

#include <zip.h>

#include <array>
#include <fstream>
#include <utility>

namespace tabvane::workbook {
namespace {

// The calls made to libzip, loaded when the first workbook is opened.
struct Libzip {
    io::SharedLibrary library{TABVANE_LIBZIP_SONAME, "Reading a workbook"};
    decltype(&zip_open) open = library.function<decltype(zip_open)>("zip_open");
    decltype(&zip_open_from_source) openFromSource =
        library.function<decltype(zip_open_from_source)>("zip_open_from_source");
    decltype(&zip_source_buffer_create) sourceBufferCreate =
        library.function<decltype(zip_source_buffer_create)>("zip_source_buffer_create");
    decltype(&zip_source_free) sourceFree = library.function<decltype(zip_source_free)>("zip_source_free");
    decltype(&zip_discard) discard = library.function<decltype(zip_discard)>("zip_discard");
    decltype(&zip_name_locate) nameLocate = library.function<decltype(zip_name_locate)>("zip_name_locate");
    decltype(&zip_stat_init) statInit = library.function<decltype(zip_stat_init)>("zip_stat_init");
    decltype(&zip_stat_index) statIndex = library.function<decltype(zip_stat_index)>("zip_stat_index");
    decltype(&zip_fopen_index) fopenIndex = library.function<decltype(zip_fopen_index)>("zip_fopen_index");
    decltype(&zip_fread) fread = library.function<decltype(zip_fread)>("zip_fread");
    decltype(&zip_fclose) fclose = library.function<decltype(zip_fclose)>("zip_fclose");
    decltype(&zip_get_error) getError = library.function<decltype(zip_get_error)>("zip_get_error");
    decltype(&zip_file_get_error) fileGetError = library.function<decltype(zip_file_get_error)>("zip_file_get_error");
    decltype(&zip_error_init) errorInit = library.function<decltype(zip_error_init)>("zip_error_init");
    decltype(&zip_error_init_with_code) errorInitWithCode =
        library.function<decltype(zip_error_init_with_code)>("zip_error_init_with_code");
    decltype(&zip_error_code_zip) errorCodeZip = library.function<decltype(zip_error_code_zip)>("zip_error_code_zip");
    decltype(&zip_error_strerror) errorStrerror = library.function<decltype(zip_error_strerror)>("zip_error_strerror");
    decltype(&zip_error_fini) errorFini = library.function<decltype(zip_error_fini)>("zip_error_fini");
};

const Libzip& libzip()
{
    static const Libzip loaded;
    return loaded;
}

// Whether the bytes start as a zip archive does: one that libzip cannot
// read is damaged, not something else.
bool zipStart(std::string_view start)
{
    return start.substr(0, 2) == "PK";
}

[[noreturn]] void refuseArchive(const std::string& shown, int code, bool looksLikeZip = true)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        if (looksLikeZip)
            throw OpenError(shown + " is a damaged zip archive");
        throw OpenError(shown + " is not a workbook: it is no zip archive");
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        throw OpenError(shown + " is a damaged zip archive");
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        throw OpenError(shown + " is protected with a password: open it in its spreadsheet program and save it "
                                "without one");
    default: {
        zip_error_t error;
        libzip().errorInitWithCode(&error, code);
        std::string text = libzip().errorStrerror(&error);
        libzip().errorFini(&error);
        throw OpenError(cannotOpenMessage(shown) + ": " + text);
    }
    }
}

[[noreturn]] void refuseBomb(const std::string& shown, const std::string& entry)
{
    throw OpenError(shown + " is refused: its entry " + entry +
                    " expands past 1 GiB or more than 100 times its packed size (a zip bomb)");
}

struct FileCloser {
    void operator()(zip_file_t* file) const { libzip().fclose(file); }
};

}  // namespace

ZipArchive::ZipArchive(zip* archive, std::unique_ptr<std::string> bytes, std::string shown)
    : archive(archive), bytes(std::move(bytes)), name(std::move(shown))
{
}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : archive(std::exchange(other.archive, nullptr)),
      bytes(std::move(other.bytes)),
      name(std::move(other.name)),
      expanded(other.expanded)
{
}

ZipArchive::~ZipArchive()
{
    if (archive != nullptr)
        libzip().discard(archive);
}

ZipArchive ZipArchive::openFile(const std::string& path, const std::string& shown)
{
    int code = 0;
    zip* opened = libzip().open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (opened == nullptr) {
        std::array<char, 2> start{};
        std::ifstream(path, std::ios::binary).read(start.data(), start.size());
        refuseArchive(shown, code, zipStart(std::string_view(start.data(), start.size())));
    }
    return ZipArchive(opened, nullptr, shown);
}

ZipArchive ZipArchive::openBytes(std::string held, const std::string& shown)
{
    auto kept = std::make_unique<std::string>(std::move(held));
    zip_error_t error;
    libzip().errorInit(&error);
    zip_source_t* source = libzip().sourceBufferCreate(kept->data(), kept->size(), 0, &error);
    if (source == nullptr) {
        libzip().errorFini(&error);
        throw OpenError(cannotOpenMessage(shown) + ": out of memory");
    }
    zip* opened = libzip().openFromSource(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (opened == nullptr) {
        const int code = libzip().errorCodeZip(&error);
        libzip().errorFini(&error);
        libzip().sourceFree(source);
        refuseArchive(shown, code, zipStart(*kept));
    }
    libzip().errorFini(&error);
    return ZipArchive(opened, std::move(kept), shown);
}

bool ZipArchive::has(const std::string& entry) const
{
    return libzip().nameLocate(archive, entry.c_str(), 0) >= 0;
}

void ZipArchive::read(const std::string& entry, const std::function<void(std::string_view)>& take)
{
    const zip_int64_t index = libzip().nameLocate(archive, entry.c_str(), 0);
    if (index < 0)
        throw OpenError(name + " is a damaged workbook: it has no " + entry);
    zip_stat_t stat;
    libzip().statInit(&stat);
    if (libzip().statIndex(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        refuseArchive(name, libzip().errorCodeZip(libzip().getError(archive)));
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
        refuseArchive(name, ZIP_ER_NOPASSWD);
    const std::uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
    const auto tooLarge = [&](std::uint64_t size) {
        return expanded + size > kExpandedLimit || (size > kRatioFreeSize && size > packed * kRatioLimit);
    };
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && tooLarge(stat.size))
        refuseBomb(name, entry);
    const std::unique_ptr<zip_file_t, FileCloser> file(
        libzip().fopenIndex(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        refuseArchive(name, libzip().errorCodeZip(libzip().getError(archive)));
    std::uint64_t got = 0;
    const auto readSome = [&](char* into, std::size_t room) {
        const zip_int64_t size = libzip().fread(file.get(), into, room);
        if (size < 0)
            refuseArchive(name, libzip().errorCodeZip(libzip().fileGetError(file.get())));
        got += static_cast<std::uint64_t>(size);
        if (tooLarge(got))
            refuseBomb(name, entry);
        return static_cast<std::size_t>(size);
    };
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > kReadAheadFrom) {
        // A sheet: it inflates on a second thread while its XML is parsed.
        ReadAhead ahead(readSome);
        ahead.forEach(take);
    } else {
        std::array<char, std::size_t{1} << 16> piece{};
        while (const std::size_t size = readSome(piece.data(), piece.size()))
            take(std::string_view(piece.data(), size));
    }
    expanded += got;
}

std::string ZipArchive::readWhole(const std::string& entry)
{
    std::string whole;
    read(entry, [&whole](std::string_view piece) { whole.append(piece); });
    return whole;
}

}  // namespace tabvane::workbook
