#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct zip;

namespace tabvane::workbook {

// A zip archive read with libzip, every entry read against the limits that
// keep a zip bomb out: at most 1 GiB expanded in all, and an entry past
// 1 MiB at most 100 times its packed size. The sizes the archive states are
// checked before an entry is read and the bytes it gives while it is.
class ZipArchive {
public:
    static constexpr std::uint64_t kExpandedLimit = std::uint64_t{1} << 30;
    static constexpr std::uint64_t kRatioLimit = 100;
    static constexpr std::uint64_t kRatioFreeSize = std::uint64_t{1} << 20;
    // Entries larger than this inflate on a second thread while they are taken.
    static constexpr std::uint64_t kReadAheadFrom = std::uint64_t{1} << 20;

    // `shown` names the archive in messages. Throws OpenError.
    static ZipArchive openFile(const std::string& path, const std::string& shown);
    static ZipArchive openBytes(std::string bytes, const std::string& shown);

    ~ZipArchive();
    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool has(const std::string& name) const;
    // Hands the entry's bytes to `take` in pieces. Throws OpenError for a
    // missing, damaged, encrypted or oversized entry.
    void read(const std::string& name, const std::function<void(std::string_view)>& take);
    // The whole entry.
    std::string readWhole(const std::string& name);

    const std::string& shown() const { return name; }

private:
    ZipArchive(zip* archive, std::unique_ptr<std::string> bytes, std::string shown);

    zip* archive;
    std::unique_ptr<std::string> bytes;  // what an archive in memory reads from
    std::string name;
    std::uint64_t expanded = 0;  // read from all entries so far
};

}  // namespace tabvane::workbook
