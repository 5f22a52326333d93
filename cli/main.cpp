#include "base/errors.h"
#include "cli/options.h"
#include "cli/output_folder.h"
#include "cli/saved_look.h"
#include "conversion/streamed_conversion.h"
#include "conversion/workbook_input.h"
#include "io/atomic_file.h"
#include "io/fd_sink.h"
#include "io/input_source.h"
#include "look/look.h"
#include "page/mail_page_writer.h"
#include "project/version.h"
#include "records/dialect_rule.h"
#include "table/number_columns.h"
#include "text/quoted_value.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

using namespace tabvane;

namespace {

constexpr const char* kProgram = "tabvane-convert";

// Why something failed, in the system's words ("No space left on device").
std::string reasonWords(int reason)
{
    return std::generic_category().message(reason);  // strerror's text, safe in threads
}

// The name standard output goes by in messages.
constexpr const char* kStandardOutput = "standard output";

// A failure as the converter says it: the file it is about, named once, and
// the reason.
struct Failure {
    std::string name;
    std::string reason;
};

// The rest of a message of the window's ("Cannot open file NAME: why"),
// whose opening the converter's NAME stands for.
std::string afterOpening(const std::string& text, const std::string& name)
{
    for (const std::string& opening : {cannotOpenMessage(name), cannotCreateMessage(name)}) {
        if (text.starts_with(opening))
            return text.substr(std::min(text.size(), opening.size() + 2));
    }
    return text;
}

// A reason made of the message's own words and the system's, either of
// them possibly empty.
std::string joined(const std::string& words, int reason)
{
    if (reason == 0)
        return words;
    return words.empty() ? reasonWords(reason) : words + ": " + reasonWords(reason);
}

// What a failure means to a user of the converter, who never saw the
// window whose texts the core's messages are: an input that cannot be read
// names the input, anything written names the output.
Failure failureOf(const Error& error, const std::string& input, const std::string& output)
{
    const std::string written = output.empty() || io::namesStandardOutput(output) ? kStandardOutput : output;
    if (const auto* failed = dynamic_cast<const WriteError*>(&error))
        return {written, failed->reason != 0 ? reasonWords(failed->reason) : "the write was cut short"};
    if (const auto* notOpened = dynamic_cast<const OpenError*>(&error))
        return {input, joined(afterOpening(error.what(), input), notOpened->reason)};
    if (const auto* notCreated = dynamic_cast<const CreateError*>(&error))
        return {written, joined(afterOpening(error.what(), output), notCreated->reason)};
    return {input, error.what()};
}

// One line on standard error about `name`; lines of jobs running at once
// do not mix.
void say(const std::string& name, const std::string& message)
{
    static std::mutex lines;
    const std::lock_guard lock(lines);
    // Names and messages are shown as they are, a CR or an escape too.
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, visibleText(name).c_str(), visibleText(message).c_str());
}

// Refuses an output that is the input itself under another name (or the
// same), as cp does: replacing it would lose the table.
void refuseOwnInput(const io::InputSource& source, const std::string& output)
{
    struct stat page {};
    const struct stat& input = source.identity();
    if (::stat(output.c_str(), &page) == 0 && S_ISREG(page.st_mode) && page.st_dev == input.st_dev &&
        page.st_ino == input.st_ino)
        throw CreateError(cannotCreateMessage(output) + ": it is the input " + source.name() + " itself");
}

// Writes the page of `source`, split as `dialect` says, into `output`
// (standard output when empty); `original` is the input as named, which
// the output may not replace; `spans` are the merged cells of a sheet.
void writePage(const cli::Options& options, const std::string& input, const std::string& output,
               io::InputSource& source, const io::InputSource& original, Dialect dialect, const std::string& title,
               const CellSpans& spans = {})
{
    const ColumnSetup setUp = [&options](ColumnTable& columns, const TableOutline& outline) {
        setUpColumns(columns, outline.firstRecordCells, outline.numbers,
                     options.lookColumns ? &*options.lookColumns : nullptr, options.format.numberLocale,
                     options.format.numbersRight);
        for (const cli::ColumnEdit& edit : options.columns)
            cli::applyColumnEdit(columns, edit);
    };
    PageSettings page = options.page;
    page.title = options.title.value_or(title);
    StreamReport report;
    if (output.empty() || io::namesStandardOutput(output)) {
        io::FdSink sink(STDOUT_FILENO);
        report = convertStreamed(source, dialect, page, options.format, setUp, sink, kPieceSize, true, spans);
    } else {
        refuseOwnInput(original, output);
        io::AtomicFile file(output);
        io::FdSink sink(file.fd(), file.syncsOnCommit());
        report = convertStreamed(source, dialect, page, options.format, setUp, sink, kPieceSize, true, spans);
        file.commit();
    }
    if (options.quiet)
        return;
    for (const std::string& text : report.fitted)
        say(input, text + " is not valid UTF-8, the page's character set: written with U+FFFD for what cannot be read");
    if (options.verbose) {
        for (const ChosenReading& reading : report.ambiguousReadings)
            say(input, "column " + std::to_string(reading.column) + ": its numbers read with '" +
                           decimalMarkChar(reading.mark) +
                           "' as the decimal mark (its cells could be read either way)");
        for (const PageWriter::LeftOut& left : report.leftOutOfTotals)
            say(input, "column " + std::to_string(left.column) + ": " + std::to_string(left.cells) +
                           (left.cells == 1 ? " cell is" : " cells are") + " not a number, left out of the total");
    }
    if (report.mailPageSize && clippedByWebmail(*report.mailPageSize))
        say(input, "warning: the page is " + std::to_string((*report.mailPageSize + 1023) / 1024) +
                       " KB; a large webmail clips a message past " + std::to_string(kWebmailClipSize / 1024) + " KB");
    if (report.unclosedQuoteLine)
        say(input, "warning: the quote opened on line " + std::to_string(*report.unclosedQuoteLine) +
                       " is never closed; its cell runs to the end of the input");
}

// The names of a workbook's sheets, one after another.
std::string sheetNames(const workbook::Workbook& book, const char* between)
{
    std::string names;
    for (const workbook::SheetEntry& sheet : book.sheets())
        names += (names.empty() ? "" : between) + sheet.name;
    return names;
}

// A workbook's chosen sheet into its page, or its sheets' names listed.
void convertWorkbook(const cli::Options& options, const std::string& input, const std::string& output,
                     io::InputSource& source)
{
    if (options.dialect || options.findDialect)
        throw cli::UsageError("--delimiter does not go with a workbook");
    workbook::Workbook book = openWorkbook(source, input != cli::kStandardInput);
    if (options.listSheets) {
        const std::string names = sheetNames(book, "\n") + "\n";
        if (std::fputs(names.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
            throw WriteError(errno);
        return;
    }
    std::size_t index = book.activeSheet();
    if (options.sheet) {
        const std::optional<std::size_t> chosen = book.sheetNamed(*options.sheet);
        if (!chosen)
            throw OpenError(input + " has no sheet " + quotedValue(*options.sheet) + "; its sheets are " +
                            sheetNames(book, ", "));
        index = *chosen;
    }
    SheetText found;
    io::InputSource sheet = sheetAsInput(book, index, input, found);
    writePage(options, input, output, sheet, source, kCommaCsv, sheetTitle(input, book, index), found.spans);
    if (const std::size_t missing = found.report.formulasWithoutValue)
        say(input, "warning: " + std::to_string(missing) + (missing == 1 ? " formula has" : " formulas have") +
                       " no value saved with the file and " + (missing == 1 ? "is" : "are") +
                       " shown empty; save the file in its spreadsheet program to compute them");
}

// Converts one input into `output` (standard output when empty), in memory
// that does not grow with the input.
void convert(const cli::Options& options, const std::string& input, const std::string& output)
{
    const bool standardInput = input == cli::kStandardInput;
    io::InputSource source = standardInput ? io::InputSource::standardInput(input) : io::InputSource::file(input);
    if (options.listSheets || options.sheet || workbookAtStart(source)) {
        convertWorkbook(options, input, output, source);
        return;
    }
    Dialect dialect = options.dialect.value_or(standardInput ? kTab : dialectForPath(input));
    if (options.findDialect || (standardInput && !options.dialect)) {
        const std::optional<Dialect> found = dialectAtStart(source);
        dialect = found.value_or(kTab);
        if (options.verbose)
            say(input, found ? "delimiter " + std::string(found->name) + ", found from the first records"
                             : "no delimiter found in the first records; one cell a line, split at tab");
    }
    writePage(options, input, output, source, source, dialect, input);
}

// Set when an input turned out to make the command line wrong (--delimiter
// with a workbook): the exit status is then 2.
std::atomic<bool> misused{false};

// Runs `work`, turning a failure into a message on standard error; false
// when it failed.
template <class Work>
bool reported(const std::string& input, const std::string& output, Work&& work)
{
    Failure failure;
    try {
        work();
        return true;
    } catch (const cli::UsageError& error) {
        failure = {input, error.what()};
        misused = true;
    } catch (const Error& error) {
        failure = failureOf(error, input, output);
    } catch (const std::bad_alloc&) {
        failure = {input, "out of memory"};
    }
    say(failure.name, failure.reason);
    return false;
}

// Every input into its page in the output folder, `jobs` at a time; a
// failing input does not stop the others.
int convertAll(const cli::Options& options)
{
    if (options.inputs.empty())
        return 0;  // an empty --files-from list
    if (!options.outputDir) {
        const std::string output = options.output.value_or("");
        const std::string& input = options.inputs.front();
        return reported(input, output, [&] { convert(options, input, output); }) ? 0 : 1;
    }
    const std::size_t count = options.inputs.size();
    const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            const std::string& input = options.inputs[i];
            const std::string output = cli::outputPathFor(input, *options.outputDir, options.format.kind);
            if (!reported(input, output, [&] { convert(options, input, output); }))
                failed = true;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < std::min<std::size_t>(jobs, count); ++j)
        threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads)
        thread.join();
    return failed ? 1 : 0;
}

// A standard descriptor the caller closed gets a stand-in, so that no file
// this program opens takes its number. The stand-in refuses what the
// descriptor is for: writing to a closed standard output still fails.
void holdClosedStandardDescriptors()
{
    const int modes[] = {O_WRONLY, O_RDONLY, O_WRONLY};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int opened = ::open("/dev/null", modes[fd]);
            if (opened >= 0 && opened != fd) {
                ::dup2(opened, fd);
                ::close(opened);
            }
        }
    }
}

// Prints the answer to --help or --version: 0, or 1 when it could not be
// written (a full disk, a closed pipe).
int answered(const std::string& text)
{
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (written)
        return 0;
    const int reason = errno;
    say(kStandardOutput, reason != 0 ? reasonWords(reason) : "the write was cut short");
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    holdClosedStandardDescriptors();
    cli::Options options;
    try {
        options = cli::parseOptions(argc, argv);
    } catch (const cli::UsageError& error) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, visibleText(error.what()).c_str(), kProgram);
        return 2;
    }
    switch (options.action) {
    case cli::Options::Action::Help:
        return answered(cli::usageText());
    case cli::Options::Action::Version:
        return answered(std::string(kProgram) + " " + kVersion + "\n");
    case cli::Options::Action::Convert:
        break;
    }
    if (options.saveLook)
        return reported({}, *options.saveLook, [&] { cli::saveLook(cli::lookOfOptions(options), *options.saveLook); })
                   ? 0
                   : 1;
    if (options.outputDir && !reported({}, *options.outputDir, [&] { cli::makeOutputFolder(*options.outputDir); }))
        return 1;
    const int status = convertAll(options);
    return misused ? 2 : status;
}
