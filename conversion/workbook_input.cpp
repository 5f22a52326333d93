/*
 * Recognizes and opens workbooks and turns a sheet into comma CSV. Detection reads the first
 * kKindBytes bytes and rewinds, so the input can still be read as a table. Opening refuses the
 * compound kind, opens a regular file by its name and reads anything else whole under a 1 GiB cap.
 * A sheet's grid is read once, its report, columns and merged cells go into SheetText, and its CSV
 * goes either to an unnamed temporary file served as an InputSource or into a string bounded by
 * capacity.
 */
#include "conversion/workbook_input.h"

#include "base/errors.h"
#include "io/open_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace tabvane {
namespace {

// What a workbook read through a pipe may hold: as much as it may expand to.
constexpr std::size_t kPipedLimit = std::size_t{1} << 30;

std::string startOf(io::InputSource& input, std::size_t size)
{
    // A read may give fewer bytes than asked, as a pipe does, so it loops; a zero read ends early,
    // and the string is cut to what came.
    std::string start(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const std::size_t more = input.read(start.data() + got, size - got);
        if (more == 0)
            break;
        got += more;
    }
    start.resize(got);
    input.rewind();
    return start;
}

std::string wholeOf(io::InputSource& input)
{
    std::string whole;
    std::array<char, std::size_t{1} << 16> piece{};
    while (const std::size_t got = input.read(piece.data(), piece.size())) {
        // The cap is checked before appending, so the string never grows past it.
        if (whole.size() + got > kPipedLimit)
            throw OpenError(input.name() + " is refused: a workbook of more than 1 GiB");
        whole.append(piece.data(), got);
    }
    input.rewind();
    return whole;
}

void writeAll(int fd, std::string_view bytes, const std::string& name)
{
    while (!bytes.empty()) {
        // write may take fewer bytes than given, so the loop moves past what was written. An
        // interrupted call is retried, and a zero return is reported with ENOSPC.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw OpenError(cannotOpenMessage(name) + ": cannot keep its sheet aside", written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

bool workbookAtStart(io::InputSource& input)
{
    return workbook::inputKindOf(startOf(input, workbook::kKindBytes)) != workbook::InputKind::Text;
}

workbook::Workbook openWorkbook(io::InputSource& input, bool byName)
{
    const workbook::InputKind kind = workbook::inputKindOf(startOf(input, workbook::kKindBytes));
    if (kind == workbook::InputKind::Compound)
        throw OpenError(workbook::compoundRefusal(wholeOf(input), input.name()));
    // Only a regular file can be opened again by its name; any other input's bytes are taken from
    // the source itself.
    if (byName && S_ISREG(input.identity().st_mode))
        return workbook::Workbook(workbook::ZipArchive::openFile(input.name(), input.name()));
    return workbook::Workbook(workbook::ZipArchive::openBytes(wholeOf(input), input.name()));
}

bool workbookFile(const std::string& path)
{
    // Only a regular file is looked into: opening a named pipe to peek at it
    // would let its writer start, and closing it again lose what it wrote.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    try {
        io::OpenedFile file = io::openWithoutWaiting(path);
        if (!file.regular())
            return false;
        std::array<char, workbook::kKindBytes> start{};
        // One read is enough for a regular file; a short file gives fewer bytes, and zero or an
        // error counts as no workbook.
        const ssize_t got = ::read(file.fd.get(), start.data(), start.size());
        return got > 0 && workbook::inputKindOf(std::string_view(start.data(), static_cast<std::size_t>(got))) !=
                              workbook::InputKind::Text;
    } catch (const OpenError&) {
        return false;
    }
}

workbook::Workbook openWorkbookFile(const std::string& path)
{
    io::InputSource source = io::InputSource::file(path);
    return openWorkbook(source, true);
}

io::InputSource sheetAsInput(workbook::Workbook& book, std::size_t index, const std::string& name, SheetText& found)
{
    workbook::SheetGrid grid;
    found.report = book.readSheet(index, grid);
    found.columns = grid.columns();
    found.spans = grid.spans();
    io::FileDescriptor kept = io::unnamedTemporaryFile(name);
    grid.writeCsv([&](std::string_view piece) { writeAll(kept.get(), piece, name); });
    return io::InputSource::ownFile(std::move(kept), name);
}

std::string sheetInMemory(workbook::Workbook& book, std::size_t index, std::size_t capacity, SheetText& found)
{
    workbook::SheetGrid grid;
    found.report = book.readSheet(index, grid);
    found.columns = grid.columns();
    found.spans = grid.spans();
    std::string text;
    grid.writeCsv([&](std::string_view piece) {
        if (text.size() + piece.size() > capacity)
            throw CapacityError(capacity);
        text += piece;
    });
    return text;
}

std::string sheetTitle(const std::string& file, const workbook::Workbook& book, std::size_t index)
{
    if (index == book.activeSheet())
        return file;
    // Any sheet other than the active one adds its name after an en dash; at throws for an index
    // past the last sheet.
    return file + " \u2013 " + book.sheets().at(index).name;
}

}  // namespace tabvane
