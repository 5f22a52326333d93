// The window's File > Save of a page, to a new file and over an old one,
// which costs the syncs that let the old page survive a crash.
#include "window/save_file.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>

namespace {

// A page of `rows` rows of ten cells, as Create Html writes them.
std::string page(int rows)
{
    std::string text = "<HTML>\r\n<BODY>\r\n <TABLE BORDER=0>\r\n";
    for (int row = 0; row < rows; ++row) {
        text += "  <TR>\r\n";
        for (int cell = 0; cell < 10; ++cell)
            text += "    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">pear " + std::to_string(row) +
                    "</FONT></TD>\r\n";
        text += "  </TR><!- TABVANE0 -->\r\n";
    }
    return text + " </TABLE>\r\n</BODY>\r\n</HTML>\r\n";
}

// The folder the benchmark saves into: BENCH_SAVE_DIR, or the current one
// (a tmpfs would hide what a sync costs on a disk).
QString target()
{
    const QByteArray folder = qgetenv("BENCH_SAVE_DIR");
    return (folder.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(folder)) + "/save-benchmark.htm";
}

void newFile(benchmark::State& state)
{
    const std::string text = page(static_cast<int>(state.range(0)));
    const QString path = target();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        saveBytes(path, text);
    }
    QFile::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void replacedFile(benchmark::State& state)
{
    const std::string text = page(static_cast<int>(state.range(0)));
    const QString path = target();
    saveBytes(path, "old page");
    for (auto _ : state)
        saveBytes(path, text);
    QFile::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(newFile)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(replacedFile)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
