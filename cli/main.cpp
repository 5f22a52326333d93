#include "atomic_file.h"
#include "dialect_rule.h"
#include "errors.h"
#include "fd_sink.h"
#include "input_source.h"
#include "look.h"
#include "number_columns.h"
#include "options.h"
#include "streamed_conversion.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

using namespace tabvane;

namespace {

constexpr const char* kProgram = "tabvane-convert";

// What a failure means to a user of the converter, who never saw the
// window whose texts the core's messages are.
std::string plainWords(const Error& error, const std::string& output)
{
    if (const auto* failed = dynamic_cast<const WriteError*>(&error)) {
        std::string text = "cannot write " + (output.empty() || output == "-" ? "standard output" : output);
        if (failed->reason != 0)
            text += std::string(": ") + std::strerror(failed->reason);
        return text;
    }
    return error.what();
}

// Converts one input into `output` (standard output when empty), in memory
// that does not grow with the input.
void convert(const cli::Options& options, const std::string& input, const std::string& output)
{
    const bool standardInput = input == cli::kStandardInput;
    io::InputSource source = standardInput ? io::InputSource::standardInput(input) : io::InputSource::file(input);
    const Dialect dialect = options.dialect.value_or(standardInput ? kTab : dialectForPath(input));
    const ColumnSetup setUp = [&options](ColumnTable& columns, const TableOutline& outline) {
        columns.reset(outline.firstRecordCells);
        // As if chosen in the panel first: --column edits come after it.
        alignRight(columns, outline.numbers);
        if (options.lookColumns)
            applyLookColumns(columns, *options.lookColumns, outline.firstRecordCells);
        for (const cli::ColumnEdit& edit : options.columns)
            cli::applyColumnEdit(columns, edit);
    };
    PageSettings page = options.page;
    page.title = options.title.value_or(input);
    if (output.empty() || io::namesStandardOutput(output)) {
        io::FdSink sink(STDOUT_FILENO);
        convertStreamed(source, dialect, page, options.format, setUp, sink);
        return;
    }
    io::AtomicFile file(output);
    io::FdSink sink(file.fd());
    convertStreamed(source, dialect, page, options.format, setUp, sink);
    file.commit();
}

// Runs `work`, turning a failure into a message on standard error; false
// when it failed. `name` goes before the message when there are several
// inputs.
template <class Work>
bool reported(const std::string& name, const std::string& output, Work&& work)
{
    static std::mutex errors;
    std::string message;
    try {
        work();
        return true;
    } catch (const Error& error) {
        message = plainWords(error, output);
    } catch (const std::bad_alloc&) {
        message = "out of memory";
    }
    const std::lock_guard lock(errors);
    if (name.empty())
        std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    else
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, name.c_str(), message.c_str());
    return false;
}

// Every input into its page in the output folder, `jobs` at a time; a
// failing input does not stop the others.
int convertAll(const cli::Options& options)
{
    if (!options.outputDir) {
        const std::string output = options.output.value_or("");
        return reported({}, output, [&] { convert(options, options.inputs.front(), output); }) ? 0 : 1;
    }
    const std::size_t count = options.inputs.size();
    const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            const std::string& input = options.inputs[i];
            const std::string name = count > 1 ? input : std::string();
            const std::string output = cli::outputPathFor(input, *options.outputDir);
            if (!reported(name, output, [&] { convert(options, input, output); }))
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

}  // namespace

int main(int argc, char* argv[])
{
    holdClosedStandardDescriptors();
    cli::Options options;
    try {
        options = cli::parseOptions(argc, argv);
    } catch (const cli::UsageError& error) {
        std::fprintf(stderr, "%s: %s\n%s", kProgram, error.what(), cli::usageText().c_str());
        return 2;
    }
    switch (options.action) {
    case cli::Options::Action::Help:
        std::fputs(cli::usageText().c_str(), stdout);
        return 0;
    case cli::Options::Action::Version:
        std::printf("%s %s\n", kProgram, TABVANE_VERSION);
        return 0;
    case cli::Options::Action::Convert:
        break;
    }
    return convertAll(options);
}
