#include "atomic_file.h"
#include "column_analysis.h"
#include "delimiter_rule.h"
#include "errors.h"
#include "fd_sink.h"
#include "options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

using namespace tabvane;

namespace {

constexpr const char* kProgram = "tabvane-convert";

int convert(const cli::Options& options)
{
    ConversionState state;
    LineStore store;
    state.delim = options.delimiter.value_or(delimiterFor(options.input));
    columnAnalysis(state, store, options.input);
    for (const cli::ColumnEdit& edit : options.columns)
        cli::applyColumnEdit(state.columns, edit);

    if (options.output && !cli::namesStandardOutput(*options.output)) {
        cli::AtomicFile file(*options.output);
        cli::FdSink sink(file.fd());
        writeDocument(options.page, state.columns, state.delim, store, sink);
        file.commit();
    } else {
        cli::FdSink sink(STDOUT_FILENO);
        writeDocument(options.page, state.columns, state.delim, store, sink);
    }
    return 0;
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
        std::fprintf(stderr, "%s: %s\n%s", kProgram, error.what(), cli::usageText());
        return 2;
    }
    switch (options.action) {
    case cli::Options::Action::Help:
        std::fputs(cli::usageText(), stdout);
        return 0;
    case cli::Options::Action::Version:
        std::printf("%s %s\n", kProgram, TABVANE_VERSION);
        return 0;
    case cli::Options::Action::Convert:
        break;
    }
    try {
        return convert(options);
    } catch (const Error& error) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", kProgram);
    }
    return 1;
}
