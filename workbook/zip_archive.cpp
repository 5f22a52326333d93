/*
 * Opens a zip archive through libzip, loaded on first use, either from a file or from bytes held
 * in memory. It reads entries in pieces and enforces the zip-bomb limits while doing so.
 * refuseArchive maps libzip error codes to OpenError messages that tell apart a file that is no
 * zip, a damaged archive and an encrypted one. read checks an entry's stated sizes before opening
 * it, then counts the bytes actually inflated as they arrive. The running total across entries is
 * kept in expanded, so the 1 GiB limit covers the whole archive. Entries over 1 MiB with a stated
 * size inflate through ReadAhead; the rest are read in 64 KiB pieces.
 */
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
    TABVANE_LIBRARY_CALL(zip_open);
    TABVANE_LIBRARY_CALL(zip_open_from_source);
    TABVANE_LIBRARY_CALL(zip_source_buffer_create);
    TABVANE_LIBRARY_CALL(zip_source_free);
    TABVANE_LIBRARY_CALL(zip_discard);
    TABVANE_LIBRARY_CALL(zip_name_locate);
    TABVANE_LIBRARY_CALL(zip_stat_init);
    TABVANE_LIBRARY_CALL(zip_stat_index);
    TABVANE_LIBRARY_CALL(zip_fopen_index);
    TABVANE_LIBRARY_CALL(zip_fread);
    TABVANE_LIBRARY_CALL(zip_fclose);
    TABVANE_LIBRARY_CALL(zip_get_error);
    TABVANE_LIBRARY_CALL(zip_file_get_error);
    TABVANE_LIBRARY_CALL(zip_error_init);
    TABVANE_LIBRARY_CALL(zip_error_init_with_code);
    TABVANE_LIBRARY_CALL(zip_error_code_zip);
    TABVANE_LIBRARY_CALL(zip_error_strerror);
    TABVANE_LIBRARY_CALL(zip_error_fini);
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

// looksLikeZip changes only the ZIP_ER_NOZIP message; a code not listed gets libzip's own text for
// it.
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
        // The error is built from the code alone to get libzip's text, and finalized before the
        // throw.
        zip_error_t error;
        libzip().zip_error_init_with_code(&error, code);
        std::string text = libzip().zip_error_strerror(&error);
        libzip().zip_error_fini(&error);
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
    void operator()(zip_file_t* file) const { libzip().zip_fclose(file); }
};

}  // namespace

ZipArchive::ZipArchive(zip* archive, std::unique_ptr<std::string> bytes, std::string shown)
    : archive(archive), bytes(std::move(bytes)), name(std::move(shown))
{
}

// other keeps a null archive, so its destructor does not discard the archive too; expanded carries
// over so the limits go on counting.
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
        libzip().zip_discard(archive);
}

ZipArchive ZipArchive::openFile(const std::string& path, const std::string& shown)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so such damage fails
    // here with ZIP_ER_INCONS.
    zip* opened = libzip().zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (opened == nullptr) {
        std::array<char, 2> start{};
        // The first two bytes only choose the message; an unreadable file leaves them zero and
        // counts as no zip.
        std::ifstream(path, std::ios::binary).read(start.data(), start.size());
        refuseArchive(shown, code, zipStart(std::string_view(start.data(), start.size())));
    }
    return ZipArchive(opened, nullptr, shown);
}

ZipArchive ZipArchive::openBytes(std::string held, const std::string& shown)
{
    // The bytes live on the heap so their address stays fixed when the ZipArchive is moved: the
    // source reads kept->data() for as long as the archive is open.
    auto kept = std::make_unique<std::string>(std::move(held));
    zip_error_t error;
    libzip().zip_error_init(&error);
    // A freep of 0 tells libzip not to free the buffer; kept owns it.
    zip_source_t* source = libzip().zip_source_buffer_create(kept->data(), kept->size(), 0, &error);
    if (source == nullptr) {
        libzip().zip_error_fini(&error);
        throw OpenError(cannotOpenMessage(shown) + ": out of memory");
    }
    zip* opened = libzip().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (opened == nullptr) {
        const int code = libzip().zip_error_code_zip(&error);
        libzip().zip_error_fini(&error);
        // The source is freed here because libzip does not free a source it failed to open.
        libzip().zip_source_free(source);
        refuseArchive(shown, code, zipStart(*kept));
    }
    libzip().zip_error_fini(&error);
    return ZipArchive(opened, std::move(kept), shown);
}

bool ZipArchive::has(const std::string& entry) const
{
    return libzip().zip_name_locate(archive, entry.c_str(), 0) >= 0;
}

void ZipArchive::read(const std::string& entry, const std::function<void(std::string_view)>& take)
{
    const zip_int64_t index = libzip().zip_name_locate(archive, entry.c_str(), 0);
    if (index < 0)
        throw OpenError(name + " is a damaged workbook: it has no " + entry);
    zip_stat_t stat;
    libzip().zip_stat_init(&stat);
    if (libzip().zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        refuseArchive(name, libzip().zip_error_code_zip(libzip().zip_get_error(archive)));
    // An encrypted entry gets the password message.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
        refuseArchive(name, ZIP_ER_NOPASSWD);
    // With no stated compressed size, packed is 0, so any entry over 1 MiB fails the ratio test.
    const std::uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
    // With 20 KiB packed, 3 MiB expanded exceeds both 1 MiB and 2000 KiB and is refused, while 1.5
    // MiB passes; every entry also counts toward the 1 GiB total with all entries read before it.
    const auto tooLarge = [&](std::uint64_t size) {
        return expanded + size > kExpandedLimit || (size > kRatioFreeSize && size > packed * kRatioLimit);
    };
    // The stated size is checked before any inflating; readSome checks again on the bytes actually
    // read, since a stated size can be false.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && tooLarge(stat.size))
        refuseBomb(name, entry);
    const std::unique_ptr<zip_file_t, FileCloser> file(
        libzip().zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        refuseArchive(name, libzip().zip_error_code_zip(libzip().zip_get_error(archive)));
    std::uint64_t got = 0;
    // Returns 0 at the entry's end; read errors and the limits throw from inside it, mid-stream.
    const auto readSome = [&](char* into, std::size_t room) {
        const zip_int64_t size = libzip().zip_fread(file.get(), into, room);
        if (size < 0)
            refuseArchive(name, libzip().zip_error_code_zip(libzip().zip_file_get_error(file.get())));
        got += static_cast<std::uint64_t>(size);
        if (tooLarge(got))
            refuseBomb(name, entry);
        return static_cast<std::size_t>(size);
    };
    // An entry without a stated size takes the plain loop.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > kReadAheadFrom) {
        // A sheet: it inflates on a second thread while its XML is parsed.
        ReadAhead ahead(readSome);
        ahead.forEach(take);
    } else {
        std::array<char, std::size_t{1} << 16> piece{};
        while (const std::size_t size = readSome(piece.data(), piece.size()))
            take(std::string_view(piece.data(), size));
    }
    // Added only after a whole entry is read; while it is read, tooLarge counts expanded plus got.
    expanded += got;
}

std::string ZipArchive::readWhole(const std::string& entry)
{
    std::string whole;
    // The whole entry is held in memory, under the same limits as read.
    read(entry, [&whole](std::string_view piece) { whole.append(piece); });
    return whole;
}

}  // namespace tabvane::workbook
