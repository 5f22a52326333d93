/*
 * Turns the parsed options into a Look and writes it as a look file: lookOfOptions starts from the
 * --look file's columns, widens to the highest --column number and applies each column edit in the
 * order given, and saveLook checks the size limit before anything is written.
 */
#include "cli/saved_look.h"

#include "base/errors.h"
#include "io/atomic_file.h"
#include "io/fd_sink.h"
#include "look/look_file.h"
#include "look/look_file_reading.h"

#include <algorithm>

namespace tabvane::cli {
namespace {

// Every column takes more than this many bytes in a look file.
constexpr std::size_t kLeastColumnBytes = 64;

[[noreturn]] void refuseTooLarge(const std::string& path)
{
    throw CreateError(cannotCreateMessage(path) + ": the look would be over 1 MiB, more than a look file may hold");
}

}  // namespace

Look lookOfOptions(const Options& options)
{
    Look look;
    look.title = options.title;
    look.bgcolor = options.page.bgcolor;
    look.align = options.page.align;
    look.border = options.page.border;
    look.format = options.format;
    // The count is the larger of the look's columns and any --column number: a look of 3 columns
    // with --column 5 gives 5.
    int count = options.lookColumns ? static_cast<int>(options.lookColumns->size()) : 0;
    for (const ColumnEdit& edit : options.columns)
        count = std::max(count, edit.column);
    ColumnTable columns;
    setUpColumns(columns, count, std::vector<bool>(static_cast<std::size_t>(count)),
                 options.lookColumns ? &*options.lookColumns : nullptr);
    for (const ColumnEdit& edit : options.columns)
        applyColumnEdit(columns, edit);
    for (int column = 1; column <= count; ++column)
        look.columns.push_back(columns.column(column));
    return look;
}

void saveLook(const Look& look, const std::string& path)
{
    // Refused before a text of that size is made.
    if (look.columns.size() > kLargestLook / kLeastColumnBytes)
        refuseTooLarge(path);
    const std::string text = lookText(look);
    // The column bound above only screens out a look that cannot fit; the size of the text itself
    // decides.
    if (text.size() > kLargestLook)
        refuseTooLarge(path);
    io::AtomicFile file(path);
    io::FdSink sink(file.fd(), file.syncsOnCommit());
    sink.append(text);
    sink.finish();
    file.commit();
}

}  // namespace tabvane::cli
