#include "atomic_file.h"
#include "code_page.h"
#include "conversion.h"
#include "delimiter_rule.h"
#include "errors.h"
#include "fd_sink.h"
#include "options.h"
#include "page_texts.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <new>
#include <thread>

using namespace tabvane;

namespace {

constexpr const char* kProgram = "tabvane-convert";

// Converts one input into `output` (standard output when empty).
void convert(const cli::Options& options, const std::string& input, const std::string& output)
{
    Conversion conversion;
    if (input == cli::kStandardInput) {
        conversion.input.loadDescriptor(STDIN_FILENO, input);
        conversion.delim = options.delimiter.value_or(std::string(kTab));
    } else {
        conversion.load(input, options.delimiter.value_or(delimiterFor(input)));
    }
    conversion.analyseColumns();
    for (const cli::ColumnEdit& edit : options.columns)
        cli::applyColumnEdit(conversion.columns, edit);

    PageSettings page = options.page;
    page.title = options.title.value_or(input);
    page.codePage = codePageOf(conversion.input);
    for (const std::string& text : fitTextsToCharset(page, conversion.columns, conversion.delim, conversion.input)) {
        const std::string name = options.inputs.size() > 1 ? input + ": " : std::string();
        std::fprintf(stderr, "%s: %s%s is not valid UTF-8, the page's character set: written with U+FFFD for what cannot be read\n",
                     kProgram, name.c_str(), text.c_str());
    }
    if (output.empty() || cli::namesStandardOutput(output)) {
        cli::FdSink sink(STDOUT_FILENO);
        conversion.write(page, sink);
        return;
    }
    cli::AtomicFile file(output);
    cli::FdSink sink(file.fd());
    conversion.write(page, sink);
    file.commit();
}

// Runs `work`, turning a failure into a message on standard error; false
// when it failed. `name` goes before the message when there are several
// inputs.
template <class Work>
bool reported(const std::string& name, Work&& work)
{
    static std::mutex errors;
    std::string message;
    try {
        work();
        return true;
    } catch (const Error& error) {
        message = error.what();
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
    if (!options.outputDir)
        return reported({}, [&] { convert(options, options.inputs.front(), options.output.value_or("")); }) ? 0 : 1;
    const std::size_t count = options.inputs.size();
    const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            const std::string& input = options.inputs[i];
            const std::string name = count > 1 ? input : std::string();
            if (!reported(name, [&] { convert(options, input, cli::outputPathFor(input, *options.outputDir)); }))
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
