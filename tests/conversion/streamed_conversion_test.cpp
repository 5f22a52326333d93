// The converter's streamed pages are the pages the whole-text writer makes,
// wherever the pieces it reads end.
#include "base/errors.h"
#include "conversion/conversion.h"
#include "conversion/page_writer.h"
#include "conversion/streamed_conversion.h"
#include "document_text.h"
#include "io/input_source.h"
#include "temp_dir.h"
#include "text/text_survey.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

namespace tabvane {
using namespace std::string_literals;
namespace {

// Collects a page in a string through a window of a few bytes, so that the
// writer's appends cross the sink's ends too.
class SmallWindowSink : public Sink {
public:
    std::string out;
    // pos equal to end leaves no room at first, and flush then opens the full seven-byte window.
    SmallWindowSink() { pos = end = window; }
    void finish() override { flush(); }

protected:
    // Ignores the size asked for: each overflow empties the window and offers its seven bytes
    // again.
    void overflow(std::size_t) override { flush(); }

private:
    void flush()
    {
        // Only the bytes written so far, from window to pos, are kept.
        out.append(window, static_cast<std::size_t>(pos - window));
        pos = window;
        end = window + sizeof window;
    }
    // Seven bytes, so that nearly every append of the writer crosses a window end.
    char window[7];
};

void setUpLikeTheConverter(ColumnTable& columns, const TableOutline& outline)
{
    // Sizes the columns to the first record's cells, as the converter does.
    columns.reset(outline.firstRecordCells);
    columns.setBold(2, true);
    columns.setAlign(3, AlignRight);
}

// The same, with number work given by column alone (no option that finds
// the number columns): a format and a total.
void setUpWithColumnNumbers(ColumnTable& columns, const TableOutline& outline)
{
    setUpLikeTheConverter(columns, outline);
    columns.setNumberFormat(1, presetFormat("de"));
    // Column 1 takes the "de" preset format and column 2 a total.
    columns.setTotal(2, true);
}

// The reference page: the whole text is loaded, analysed and written in one go through a string
// sink with no limit.
std::string wholePage(const std::string& path, Dialect dialect, const PageSettings& page, const PageFormat& format = {},
                      const ColumnSetup& setUp = setUpLikeTheConverter)
{
    Conversion conversion;
    conversion.load(path, dialect);
    setUp(conversion.columns(), TableOutline{conversion.analyseColumns(), {}});
    std::string out;
    StringSink sink(out, std::string::npos);
    writePage(format, page, conversion, sink);
    return out;
}

std::string streamedPage(const std::string& path, Dialect dialect, const PageSettings& page, std::size_t pieceSize,
                         const PageFormat& format = {}, const ColumnSetup& setUp = setUpLikeTheConverter)
{
    io::InputSource input = io::InputSource::file(path);
    SmallWindowSink sink;
    // Reads the input in pieces of pieceSize bytes, writing through the seven-byte window.
    convertStreamed(input, dialect, page, format, setUp, sink, pieceSize);
    return sink.out;
}

struct StreamCase {
    const char* name;
    std::string bytes;
    Dialect dialect;
};

class Streamed : public testing::TestWithParam<StreamCase> {};

TEST_P(Streamed, IsTheWholeTextPageForEveryPieceSize)
{
    TempDir dir;
    const std::string path = dir.write("t.txt", GetParam().bytes);
    const PageSettings page{"t.txt", "FFFFCC", PageAlign::Left, true};
    PageFormat modern;
    modern.kind = PageKind::Modern;
    modern.header = modern.striped = modern.numbersRight = true;
    PageFormat inlined = modern;  // the email-safe form
    inlined.inlineStyles = true;
    PageFormat columnNumbers = modern;  // numbers found by the columns' own work alone
    columnNumbers.numbersRight = false;
    // Covers the classic page, the modern page, the inline-styled modern page, the modern page
    // with numbers found by the column setup alone, and the classic page with the same column
    // setup.
    const std::pair<PageFormat, ColumnSetup> cases[] = {{PageFormat{}, setUpLikeTheConverter},
                                                        {modern, setUpLikeTheConverter},
                                                        {inlined, setUpLikeTheConverter},
                                                        {columnNumbers, setUpWithColumnNumbers},
                                                        {PageFormat{}, setUpWithColumnNumbers}};
    for (const auto& [format, setUp] : cases) {
        const std::string expected = wholePage(path, GetParam().dialect, page, format, setUp);
        // Pieces of 1 to 5 bytes split every multi-byte character, line end and escape. 4096 holds
        // each input whole.
        for (std::size_t size : {1, 2, 3, 5, 16, 17, 4096})
            EXPECT_EQ(streamedPage(path, GetParam().dialect, page, size, format, setUp), expected)
                << "pieces of " << size;
    }
}

// Takes the text as big-endian byte pairs and adds the matching byte-order mark, swapping each
// pair when little is set. A last odd byte is dropped: "\0a" becomes "\xFF\xFE" then "a\0".
std::string utf16(const std::string& bigEndianUnits, bool little)
{
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (std::size_t i = 0; i + 1 < bigEndianUnits.size(); i += 2)
        out += little ? std::string{bigEndianUnits[i + 1], bigEndianUnits[i]} : bigEndianUnits.substr(i, 2);
    return out;
}

// CsvQuotes ends inside an open quote. Utf16BigOddByte ends in one stray byte. ZeroPadding has
// zeros only after the text, which pass where a zero inside is refused.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Streamed,
    testing::Values(
        StreamCase{"Empty", "", kSemicolon}, StreamCase{"OneByte", "x", kSemicolon},
        StreamCase{"Fruit", "Name;Price\r\nPear;2,10;new\r\n", kSemicolon},
        StreamCase{"Escapes", "<b>;a&b \"q\"\r\n;;\r\n", kSemicolon},
        StreamCase{"CsvQuotes", "\"Pear, green\",\"2\r\n\n\r10\"\r\n\"a \"\"b\"\"\"x,<c>\r\n\"never", kCommaCsv},
        StreamCase{"Spreadsheet", "\"a\tb\"\t\"two\r\nlines\"\r\n\"say \"\"hi\"\"\"\t3\n", kTabQuoted},
        StreamCase{"TabRagged", "a\tb\tc\td\r\ne\r\n\tf\t\t\r", kTab},
        StreamCase{"Utf8Mark",
                   "\xEF\xBB\xBF"
                   "caf\xC3\xA9;x",
                   kSemicolon},
        StreamCase{"Windows1251", "\xC8\xEC\xFF;\xC3\xEE\xF0\xEE\xE4\r\n\xC8\xE2\xE0\xED;\xCC\xEE\xF1\xEA\xE2\xE0",
                   kSemicolon},
        StreamCase{"Utf16Little", utf16("\0a\0;\xD8\x3D\xDE\x00\0\r\0\n\x20\xAC"s, true), kSemicolon},
        StreamCase{"Utf16BigOddByte", utf16("\0a\0\t\0b"s, false) + "\x41", kTab},
        StreamCase{"Utf16UnpairedSurrogate", utf16("\xD8\x00\0;\xDC\x00"s, true), kSemicolon},
        StreamCase{"ZeroPadding", "a;b\r\nc\0\0\0"s, kSemicolon}, StreamCase{"OnlyZeroBytes", "\0\0"s, kTab},
        StreamCase{"OnlyUtf16Mark", "\xFF\xFE", kSemicolon}),
    [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

TEST(StreamedConversion, RefusesAZeroByteInsideTheTextBeforeWritingAnything)
{
    TempDir dir;
    io::InputSource input = io::InputSource::file(dir.write("bin.skv", "a;b\0c;d"s));
    SmallWindowSink sink;
    try {
        // The piece size of 2 puts the zero byte in a later piece than the text's first bytes.
        convertStreamed(input, kSemicolon, PageSettings{}, PageFormat{}, setUpLikeTheConverter, sink, 2);
        FAIL() << "not refused";
    } catch (const OpenError& error) {
        EXPECT_EQ(error.what(), "Cannot open file " + dir.path("bin.skv") + ": not a text file");
    }
    EXPECT_EQ(sink.out, "");
}

// Another program cuts the input short between the passes, or while the
// page is written: a page of what is left would pass for the whole.
TEST(StreamedConversion, RefusesAnInputCutShortBetweenOrDuringThePasses)
{
    // At least 100,000 bytes, so that the cut to 50,000 leaves a shorter file that still holds
    // whole rows.
    std::string rows = "Name;Price\r\n";
    while (rows.size() < 100'000)
        rows += "Pear;2,10\r\n";
    TempDir dir;
    const std::string path = dir.write("shrinks.skv", rows);
    const auto cut = [&path] { ASSERT_EQ(::truncate(path.c_str(), 50'000), 0); };
    const std::string refusal =
        "Cannot open file " + path + ": it changed while it was read (it is shorter than before)";

    io::InputSource between = io::InputSource::file(path);
    SmallWindowSink sink;
    // The setup runs between the two passes, so cutting there shortens the file after the first
    // read.
    const ColumnSetup cutThenSetUp = [&](ColumnTable& columns, const TableOutline& outline) {
        cut();
        setUpLikeTheConverter(columns, outline);
    };
    try {
        convertStreamed(between, kSemicolon, PageSettings{}, PageFormat{}, cutThenSetUp, sink, 4096);
        FAIL() << "not refused";
    } catch (const OpenError& error) {
        EXPECT_EQ(error.what(), refusal);
    }

    // Cut once the head is written and the second pass is under way.
    dir.write("shrinks.skv", rows);
    class CuttingSink : public Sink {
    public:
        // Discards whatever is written: only the count of overflows matters.
        explicit CuttingSink(std::function<void()> cut) : cut(std::move(cut)) { pos = end = window; }
        void finish() override {}

    protected:
        void overflow(std::size_t) override
        {
            // The 30th overflow comes after about 30 windows of 64 bytes, once the head is out and
            // rows are being written.
            if (++flushes == 30)
                cut();
            pos = window;
            end = window + sizeof window;
        }

    private:
        std::function<void()> cut;
        int flushes = 0;
        char window[64];
    };
    io::InputSource during = io::InputSource::file(path);
    CuttingSink cutting(cut);
    try {
        convertStreamed(during, kSemicolon, PageSettings{}, PageFormat{}, setUpLikeTheConverter, cutting, 4096);
        FAIL() << "not refused";
    } catch (const OpenError& error) {
        EXPECT_EQ(error.what(), refusal);
    }
}

// The code page is guessed from a bounded sample that starts at the first
// 8-bit byte: a table whose first such byte comes late is still labelled.
TEST(StreamedConversion, LabelsACodePageWhoseFirstLetterComesAfterTheSample)
{
    TempDir dir;
    std::string rows;
    // Fills more than the sample size with ASCII rows, so the first eight-bit byte lies past where
    // a sample from the start would end.
    while (rows.size() < TextSurvey::kSampleSize + 1000)
        rows += "plain;ascii;row\r\n";
    rows +=
        "\xC8\xEC\xFF;\xC3\xEE\xF0\xEE\xE4\r\n\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2;\xCC\xEE\xF1\xEA\xE2\xE0\r\n";
    // Pieces of 65,536 bytes.
    const std::string page = streamedPage(dir.write("late.skv", rows), kSemicolon, PageSettings{"t"}, 1 << 16);
    EXPECT_NE(page.find("charset=windows-1251\">"), std::string::npos) << page.substr(0, 200);
}

// Standard input that cannot be read twice is kept aside as it comes: in
// memory, and past that in an unnamed temporary file.
TEST(StreamedConversion, ReadsAPipeOnceAndKeepsItAside)
{
    TempDir dir;
    std::string rows;
    // The rows must exceed the memory kept by 100,000 bytes, so part of standard input must go to
    // the temporary file.
    while (rows.size() < io::InputSource::kMemoryKept + 100'000)
        rows += "a;b;c\r\n";
    const std::string path = dir.write("big.skv", rows);
    const std::string expected = wholePage(path, kSemicolon, PageSettings{"-"});

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The child writes the whole file into the pipe and leaves with _exit, which skips the exit
    // handlers it shares with the test process.
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(pipeEnds[0]);
        const std::string bytes = readFile(path);
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::write(pipeEnds[1], bytes.data() + at, bytes.size() - at);
            if (n <= 0)
                ::_exit(1);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // Saves standard input, puts the pipe's read end in its place, and later restores it. The
    // parent closed its write end, so the read sees the end once the child is done.
    const int savedInput = ::dup(STDIN_FILENO);
    ::dup2(pipeEnds[0], STDIN_FILENO);
    ::close(pipeEnds[0]);
    std::string page;
    {
        // The block ends the input's life before standard input is restored.
        io::InputSource input = io::InputSource::standardInput("-");
        SmallWindowSink sink;
        convertStreamed(input, kSemicolon, PageSettings{"-"}, PageFormat{}, setUpLikeTheConverter, sink, 1 << 16);
        page = sink.out;
    }
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    // Reaps the writer child.
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_EQ(page, expected);
}

// A file that shrinks between the two reads is refused: a page of what is
// left would pass for the whole.
TEST(StreamedConversion, AFileCutBetweenTheReadsIsRefused)
{
    TempDir dir;
    const std::string path = dir.write("shrinking.skv", "a;b\r\nc;d\r\ne;f\r\n");
    io::InputSource input = io::InputSource::file(path);
    SmallWindowSink sink;
    // Counts the setup calls, to show that the refusal comes after the first pass and no second
    // setup runs.
    int setUps = 0;
    EXPECT_THROW(convertStreamed(
                     input, kSemicolon, PageSettings{"t"}, PageFormat{},
                     [&](ColumnTable& columns, const TableOutline& outline) {
                         columns.reset(outline.firstRecordCells);
                         ++setUps;
                         // Truncating the 15-byte file to 7 bytes leaves "a;b\r\nc;".
                         ASSERT_EQ(::truncate(path.c_str(), 7), 0);  // between the first read and the second
                     },
                     sink, 4),
                 OpenError);
    EXPECT_EQ(setUps, 1);
    // Row c was cut away, and the page must not show it.
    EXPECT_EQ(sink.out.find(">c</FONT>"), std::string::npos);
}

}  // namespace
}  // namespace tabvane
