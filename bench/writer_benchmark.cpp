// Throughput of the HTML writer alone, in bytes of output per second.
#include "page/page_of_format.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tabvane;

// A table like the generated benchmark tables: ten mixed cells a row.
InputText tableOf(int rows)
{
    std::string text = "id;fruit;city;price;weight;stock;grade;code;note;day\r\n";
    for (int i = 1; i <= rows; ++i) {
        text += std::to_string(i) + ";pear;Lund;" + std::to_string(i % 9999) + ".25;" + std::to_string(i % 5000) + ";" +
                std::to_string(i % 999) + ";B;X" + std::to_string(10000 + i % 90000) +
                ";plum fig & lime;2026-03-14\r\n";
    }
    return InputText(ByteBuffer(text), "table");
}

// The same rows as comma CSV, every text quoted, as the generated .csv
// tables have them.
InputText csvTableOf(int rows)
{
    std::string text = "id,fruit,city,price,weight,stock,grade,code,note,day\r\n";
    for (int i = 1; i <= rows; ++i) {
        text += std::to_string(i) + ",\"pear\",\"Lund\"," + std::to_string(i % 9999) + ".25," +
                std::to_string(i % 5000) + "," + std::to_string(i % 999) + ",\"B\",\"X" +
                std::to_string(10000 + i % 90000) + "\",\"plum fig & lime\",\"2026-03-14\"\r\n";
    }
    return InputText(ByteBuffer(text), "table");
}

ColumnTable resetColumns()
{
    ColumnTable columns;
    columns.reset(10);
    columns.setBold(1, true);
    columns.setAlign(4, AlignRight);
    return columns;
}

void BM_WriteToBuffer(benchmark::State& state)
{
    const InputText input = tableOf(static_cast<int>(state.range(0)));
    const ColumnTable columns = resetColumns();
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingSink sink;
        writeDocument(PageSettings{"table.skv"}, columns, input, kSemicolon, sink);
        bytes += sink.total();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteToBuffer)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Classic and modern page side by side, per byte of input: bytes_per_second
// counts the table's bytes, page_bytes is the size of one page.
template <bool modern>
void BM_PagePerInputByte(benchmark::State& state)
{
    const InputText input = tableOf(static_cast<int>(state.range(0)));
    const ColumnTable columns = resetColumns();
    PageFormat format;
    format.kind = modern ? PageKind::Modern : PageKind::Classic;
    std::size_t page = 0;
    for (auto _ : state) {
        CountingSink sink;
        writePage(PageSettings{"table.skv"}, format, columns, input, kSemicolon, sink);
        page = sink.total();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(input.text().size() * state.iterations()));
    state.counters["input_bytes"] = static_cast<double>(input.text().size());
    state.counters["page_bytes"] = static_cast<double>(page);
}
BENCHMARK(BM_PagePerInputByte<false>)->Name("BM_ClassicPagePerInputByte")->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagePerInputByte<true>)->Name("BM_ModernPagePerInputByte")->Arg(100'000)->Unit(benchmark::kMillisecond);

// The classic page of the same rows from ';' and from comma CSV, per row
// (items_per_second): the quoted cells' cost beside the plain ones.
template <bool csv>
void BM_ClassicPageOfDialect(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const InputText input = csv ? csvTableOf(rows) : tableOf(rows);
    const ColumnTable columns = resetColumns();
    for (auto _ : state) {
        CountingSink sink;
        writeDocument(PageSettings{"table"}, columns, input, csv ? kCommaCsv : kSemicolon, sink);
        benchmark::DoNotOptimize(sink.total());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(rows) * state.iterations());
}
BENCHMARK(BM_ClassicPageOfDialect<false>)->Name("BM_ClassicPageSemicolon")->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicPageOfDialect<true>)->Name("BM_ClassicPageCommaCsv")->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
