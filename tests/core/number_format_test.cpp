/*
 * Tests number formatting, exact decimal sums, the choice of a column's decimal mark and the
 * naming of chosen readings. Small builders each start from a default NumberFormat and set one
 * aspect, so a case row differs from the default only where it says so. shown() runs formatCell
 * and, whenever formatPlainCell also takes the cell, requires both to give the same result, so
 * every table row also checks the plain path. Randomised tests with fixed seeds compare the plain
 * fast paths against the general readers over thousands of generated cells. NumberReading tests
 * feed each cell's markEvidence into a reading and check the mark it settles on and whether that
 * mark was a choice.
 */
#include "table/chosen_readings.h"
#include "table/decimal_number.h"
#include "table/number_formatting.h"
#include "table/number_reading.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tabvane {
namespace {

// Byte sequences the expected texts use for the two no-break-space groupings and for
// NegativeStyle::Sign, kept as named constants so the case rows stay short.
const std::string kNbsp = "\xC2\xA0";
const std::string kNnbsp = "\xE2\x80\xAF";
const std::string kMinusSign = "\xE2\x88\x92";

// Takes a base format so a place count can be laid over another format, as preset() does.
NumberFormat places(int n, NumberFormat format = {})
{
    format.places = n;
    return format;
}

// With only a grouping given, the format keeps dot decimals and writes as many places as the cell
// has.
NumberFormat grouped(Grouping grouping, DecimalMark mark = DecimalMark::Dot, int n = kPlacesAsWritten)
{
    NumberFormat format;
    format.grouping = grouping;
    format.mark = mark;
    format.places = n;
    return format;
}

NumberFormat negative(NegativeStyle style, int n = kPlacesAsWritten)
{
    NumberFormat format;
    format.negative = style;
    format.places = n;
    return format;
}

NumberFormat percent(PercentStyle style, int n = kPlacesAsWritten)
{
    NumberFormat format;
    format.percent = style;
    format.places = n;
    return format;
}

// Unlike the other builders, the place count defaults to 2, which is why "-5" is written as
// "-$5.00".
NumberFormat affixes(std::string prefix, std::string suffix, int n = 2)
{
    NumberFormat format;
    format.prefix = std::move(prefix);
    format.suffix = std::move(suffix);
    format.places = n;
    return format;
}

// presetFormat's result is dereferenced without a check, so only locales that have a preset may be
// passed; the place count comes from the base format.
NumberFormat preset(std::string_view locale, int n = 2)
{
    return *presetFormat(locale, places(n));
}

struct Case {
    std::string cell;
    NumberFormat format;
    std::string shown;  // empty: the cell is written as it stands
    // The red flag the output must carry; a cell that gives no output counts as not red.
    bool red = false;
    // The column's decimal mark, used where the cell alone does not show which mark is decimal.
    DecimalMark reading = DecimalMark::Dot;
};

// Returns the empty string when formatCell takes nothing, which matches the empty expectation for
// cells written as they stand.
std::string shown(const Case& c)
{
    const std::optional<FormattedNumber> out = formatCell(c.cell, c.reading, c.format);
    // The plain cell's own road, where it takes the cell, writes the same.
    if (const std::optional<FormattedNumber> plain = formatPlainCell(c.cell, c.reading, c.format)) {
        // Compares the whole optional, red flag included, not just the text.
        EXPECT_EQ(plain, out) << c.cell;
    }
    return out ? out->text : std::string();
}

TEST(NumberFormat, WritesEachCaseAsASpreadsheetShowsIt)
{
    // Builds the expected comma grouping for 400 nines: a comma goes before position i when the
    // digits left (size - i) are a multiple of 3. Since 400 % 3 is 1, the first comma falls after
    // one digit, giving "9,999,...".
    const std::string big(400, '9');
    std::string bigGrouped;
    for (std::size_t i = 0; i < big.size(); ++i) {
        if (i > 0 && (big.size() - i) % 3 == 0)
            bigGrouped += ',';
        bigGrouped += '9';
    }
    // Rows worth noting: rounding works on the decimal digits as written, so "2.675" gives "2.68"
    // and ties go away from zero, as in "-2.5" to "-3". A negative that rounds to zero loses its
    // sign ("-0.004" gives "0.00"). An exponent of 999999 gives no output, while one far below
    // zero rounds to "0.00". "12 %" keeps its own space unless a percent style rewrites it.
    // Ambiguous cells such as "1,234" follow the row's reading.
    const std::vector<Case> cases = {
        // Places 0, 2 and 10, and as written.
        {"3.14159", places(0), "3"},
        {"3.14159", places(2), "3.14"},
        {"3.14159", places(10), "3.1415900000"},
        {"2.50", {}, "2.50"},
        {"7", places(2), "7.00"},
        // Ties away from zero, on the digits as written.
        {"2.675", places(2), "2.68"},
        {"0.125", places(2), "0.13"},
        {"-0.005", places(2), "-0.01"},
        {"1.005", places(2), "1.01"},
        {"0.5", places(0), "1"},
        {"-2.5", places(0), "-3"},
        {"9.995", places(2), "10.00"},
        {"999.5", grouped(Grouping::Comma, DecimalMark::Dot, 0), "1,000"},
        {"0.004", places(2), "0.00"},
        {"-0.004", places(2), "0.00"},
        {"0.0000000000049", places(10), "0.0000000000"},
        {"0.00000000005", places(10), "0.0000000001"},
        // Each grouping and decimal mark.
        {"1234567.891", grouped(Grouping::None), "1234567.891"},
        {"1234567.891", grouped(Grouping::Comma), "1,234,567.891"},
        {"1234567.891", grouped(Grouping::Dot, DecimalMark::Comma), "1.234.567,891"},
        {"1234567.891", grouped(Grouping::Space, DecimalMark::Comma), "1 234 567,891"},
        {"1234567.891", grouped(Grouping::NoBreakSpace, DecimalMark::Comma), "1" + kNbsp + "234" + kNbsp + "567,891"},
        {"1234567.891", grouped(Grouping::NarrowNoBreakSpace, DecimalMark::Comma),
         "1" + kNnbsp + "234" + kNnbsp + "567,891"},
        {"1234567.891", grouped(Grouping::Apostrophe), "1'234'567.891"},
        {"123", grouped(Grouping::Comma), "123"},
        {"1234", grouped(Grouping::Comma), "1,234"},
        // Presets.
        {"1234.56", preset("en"), "1,234.56"},
        {"1234.56", preset("de"), "1.234,56"},
        {"1234.56", preset("fr"), "1" + kNnbsp + "234,56"},
        {"1234.56", preset("de-CH"), "1'234.56"},
        {"1234.56", preset("sv"), "1" + kNbsp + "234,56"},
        // Negatives in each style.
        {"-1234.5", negative(NegativeStyle::Minus, 2), "-1234.50"},
        {"-1234.5", negative(NegativeStyle::Sign, 2), kMinusSign + "1234.50"},
        {"-1234.5", negative(NegativeStyle::Parens, 2), "(1234.50)"},
        {"-1234.5", negative(NegativeStyle::Red, 2), "-1234.50", true},
        {kMinusSign + "4", negative(NegativeStyle::Parens), "(4)"},
        {"+4", negative(NegativeStyle::Red), "4"},
        {"-0", negative(NegativeStyle::Red), "0"},
        // Percent both ways.
        {"0.125", percent(PercentStyle::Scaled), "12.5%"},
        {"0.125", percent(PercentStyle::Scaled, 0), "13%"},
        {"12.5", percent(PercentStyle::AsWritten), "12.5%"},
        {"12 %", percent(PercentStyle::Scaled, 1), "12.0%"},
        {"12 %", places(1), "12.0 %"},
        {"-0.5", percent(PercentStyle::Scaled), "-50%"},
        // Prefix and suffix, and the cell's own signs.
        {"-5", affixes("$", ""), "-$5.00"},
        {"-5",
         [] {
             // Sets the negative style after the affixes, so the parentheses enclose the prefix:
             // "($5.00)" where Minus gives "-$5.00".
             NumberFormat f = affixes("$", "");
             f.negative = NegativeStyle::Parens;
             return f;
         }(),
         "($5.00)"},
        {"5", affixes("", " kr"), "5.00 kr"},
        {"5", affixes("", " m\xC2\xB2", 0), "5 m\xC2\xB2"},
        {"\xE2\x82\xAC 5", places(2), "\xE2\x82\xAC 5.00"},
        {"5 \xE2\x82\xAC", places(2), "5.00 \xE2\x82\xAC"},
        {"\xE2\x82\xAC 5", affixes("$", ""), "$5.00"},
        // Huge and tiny numbers, exponents.
        {"1e21", grouped(Grouping::Comma), "1,000,000,000,000,000,000,000"},
        {"1e21", places(2), "1000000000000000000000.00"},
        {"2.5e-3", {}, "0.0025"},
        {"2.5E-3", places(2), "0.00"},
        {"-3e5", grouped(Grouping::Comma, DecimalMark::Dot, 1), "-300,000.0"},
        {"1e-999999999999", places(2), "0.00"},
        {"0e99", places(1), "0.0"},
        {big, grouped(Grouping::Comma), bigGrouped},
        {big + ".5", places(0), "1" + std::string(400, '0')},
        {"1e999999", places(2), ""},
        // Cells that are not numbers stay as they stand; blanks take the empty text.
        {"N/A", places(2), ""},
        {"12-3", places(2), ""},
        {"2026-03-14", places(2), ""},
        {"abc", places(2), ""},
        {"", places(2), ""},
        {"  ",
         [] {
             // The text written for a blank cell; the row's cell is only spaces and still counts
             // as blank.
             NumberFormat f;
             f.empty = "–";
             return f;
         }(),
         "–"},
        // The column's decimal mark where the cell alone does not tell.
        {"1,234", places(2), "1234.00"},
        {"1,234", places(2), "1.23", false, DecimalMark::Comma},
        {"1.234", places(2), "1.23"},
        {"1.234", places(2), "1234.00", false, DecimalMark::Comma},
        {"1.234,5", places(2), "1234.50", false, DecimalMark::Dot},
        {"0,5", places(2), "0.50"},
        {"1,234,567", places(0), "1234567", false, DecimalMark::Comma},
        {"1 234,5", grouped(Grouping::Comma), "1,234.5"},
        {"1'234.5", grouped(Grouping::Comma), "1,234.5"},
    };
    // Each row is checked twice: its text through shown(), which also cross-checks the plain path,
    // and its red flag on a fresh formatCell result.
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c), c.shown) << c.cell;
        const std::optional<FormattedNumber> out = formatCell(c.cell, c.reading, c.format);
        // out && out->red makes a cell with no output count as not red.
        EXPECT_EQ(out && out->red, c.red) << c.cell;
    }
}

// Plain cells of every shape the common road takes, in every format: it
// must write what the general road writes, and take what it should.
TEST(NumberFormat, WritesAPlainCellAlikeOnBothRoads)
{
    // A fixed seed makes the generated cells the same on every run.
    std::mt19937 random(20261217);
    // Digits are drawn freely, so cells may carry leading zeros, as "000123.4500" does among the
    // fixed cells.
    const auto digits = [&random](int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += static_cast<char>('0' + random() % 10);
        return out;
    };
    // Fixed cells cover signed zeros, ties, padded zeros, 18-digit values and both marks.
    std::vector<std::string> cells = {"0",
                                      "-0",
                                      "0.000",
                                      "-0.0",
                                      "5",
                                      "0.5",
                                      "0.05",
                                      "-0.005",
                                      "9.995",
                                      "999999999999999999",
                                      "99999999999999999.9",
                                      "000123.4500",
                                      "100",
                                      "1,5",
                                      "1.234",
                                      "-1,234"};
    // Each random cell has 1 to 10 whole digits and 0 to 8 fraction digits. About a third are
    // negative, and about a quarter of the fractions use a comma.
    for (int i = 0; i < 3000; ++i) {
        const int whole = 1 + static_cast<int>(random() % 10);
        const int fraction = static_cast<int>(random() % 9);
        std::string cell = (random() % 3 == 0 ? "-" : "") + digits(whole);
        if (fraction > 0)
            cell += (random() % 4 == 0 ? "," : ".") + digits(fraction);
        cells.push_back(cell);
    }
    std::vector<NumberFormat> formats;
    // Each place count and percent style gives three formats: the plain one, one with grouping,
    // mark and negative style varied, and that one with a prefix and suffix added. That is 6 × 3 ×
    // 3 = 54 formats.
    for (const int places : {kPlacesAsWritten, 0, 1, 2, 5, 10}) {
        for (const PercentStyle style : {PercentStyle::None, PercentStyle::Scaled, PercentStyle::AsWritten}) {
            NumberFormat format = percent(style, places);
            formats.push_back(format);
            // Picks a grouping by enumerator index; a negative place count maps to index 6.
            format.grouping = static_cast<Grouping>(places < 0 ? 6 : places % 7);
            format.mark = places % 2 == 0 ? DecimalMark::Comma : DecimalMark::Dot;
            // Adding 4 keeps the index nonnegative for place counts down to -4.
            format.negative = static_cast<NegativeStyle>((places + 4) % 4);
            formats.push_back(format);
            format.prefix = "€ ";
            format.suffix = " m²";
            formats.push_back(format);
        }
    }
    std::size_t taken = 0;
    std::size_t plain = 0;  // cells and readings the common road should take
    for (const std::string& cell : cells) {
        // The expected count for this cell: one pass over all the formats if it has a mark, two if
        // it has none. With 54 formats that is 54 or 108.
        const bool marked = cell.find_first_of(".,") != std::string::npos;
        plain += (marked ? 1 : 2) * formats.size();
        for (const DecimalMark reading : {DecimalMark::Dot, DecimalMark::Comma}) {
            for (const NumberFormat& format : formats) {
                // Inside these loops, plain names the optional result and shadows the counter,
                // which is only updated above.
                const std::optional<FormattedNumber> plain = formatPlainCell(cell, reading, format);
                if (!plain)
                    continue;
                ++taken;
                // Wherever the plain path takes a cell, the general path must give the same text
                // and red flag.
                EXPECT_EQ(plain, formatCell(cell, reading, format)) << cell << " places " << format.places;
            }
        }
    }
    // Each cell is taken with the reading of its own mark, one without a
    // mark with either.
    EXPECT_EQ(taken, plain);
    // Shapes the plain path must refuse: an explicit plus, padding, both marks, repeated or bare
    // marks, exponents, percent or currency signs, empty or lone-minus cells, and a 19-digit whole
    // part.
    for (const char* other :
         {"+5", " 5", "5 ", "1,234.5", "1.2.3", "5.", ".5", "1e5", "5%", "$5", "", "-", "1234567890123456789"})
        EXPECT_FALSE(formatPlainCell(other, DecimalMark::Dot, {})) << other;
}

// A preset exists only for a known locale, matched case-sensitively, so "EN" is refused.
TEST(NumberFormat, OnlyKnownLocalesHavePresets)
{
    EXPECT_FALSE(presetFormat("xx").has_value());
    EXPECT_FALSE(presetFormat("EN").has_value());
    // The base's places and suffix survive the preset; only grouping and mark are taken from the
    // locale.
    NumberFormat base = places(3);
    base.suffix = " kr";
    const NumberFormat sv = *presetFormat("sv", base);
    EXPECT_EQ(sv.places, 3);
    EXPECT_EQ(sv.suffix, " kr");
    EXPECT_EQ(sv.grouping, Grouping::NoBreakSpace);
    EXPECT_EQ(sv.mark, DecimalMark::Comma);
}

// readNumberText is dereferenced unchecked, so callers pass only numeric text; the reading decides
// which mark is decimal.
DecimalNumber read(std::string_view cell, DecimalMark reading = DecimalMark::Dot)
{
    return decimalOf(*readNumberText(cell), reading);
}

// The default format writes the places the number carries, so sums keep trailing zeros.
std::string written(const DecimalNumber& number)
{
    return formatNumber(number, {})->text;
}

TEST(DecimalNumber, SumsExactly)
{
    // Sums are exact in decimal: 0.1 + 0.2 is written "0.3", and the result keeps the larger count
    // of places, so "-1.5" + "1.5" gives "0.0" and "1.10" + "2" gives "3.10". A 400-digit carry
    // must grow by one digit.
    const std::vector<std::vector<std::string>> cases = {
        {"0.1", "0.2", "0.3"},
        {"0.1", "-0.3", "-0.2"},
        {"-1.5", "1.5", "0.0"},
        {"999.99", "0.01", "1000.00"},
        {"1e21", "1", "1000000000000000000001"},
        {"1.10", "2", "3.10"},
        {"-2", "-3.25", "-5.25"},
        {std::string(400, '9'), "1", "1" + std::string(400, '0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(sum(read(c[0]), read(c[1]))), c[2]) << c[0] << " + " << c[1];
}

TEST(NumberReading, TakesTheMarkTheColumnsCellsShow)
{
    // Builds a column's reading from the mark evidence of each cell in turn.
    const auto reading = [](std::vector<std::string_view> cells) {
        NumberReading r;
        for (const std::string_view cell : cells)
            r.add(markEvidence(*readNumberText(cell)));
        return r;
    };
    struct Column {
        std::vector<std::string_view> cells;
        DecimalMark mark;
        bool ambiguous;
    };
    // "1.234,5" settles on comma for its column, while "1,234" or "1.234" alone leaves dot with
    // the choice flagged as ambiguous. Repeated dots ("1.234.567") or repeated commas mark
    // grouping, which settles the other mark. Two comma cells against "1.5" give comma but stay
    // ambiguous. Cells with no mark at all give dot with no ambiguity.
    const std::vector<Column> columns = {
        {{"1.234,5", "1,234"}, DecimalMark::Comma, false},
        {{"0,5", "1,234"}, DecimalMark::Comma, false},
        {{"1.5", "1,234"}, DecimalMark::Dot, false},
        {{"7", "1,234"}, DecimalMark::Dot, true},
        {{"1,234"}, DecimalMark::Dot, true},
        {{"1.234"}, DecimalMark::Dot, true},
        {{"1.234.567", "1.234"}, DecimalMark::Comma, false},
        {{"1,234,567", "1,234"}, DecimalMark::Dot, false},
        {{"0,5", "0,25", "1.5"}, DecimalMark::Comma, true},
        {{"5", "12"}, DecimalMark::Dot, false},
        {{"1 234", "5"}, DecimalMark::Dot, false},
    };
    for (const Column& column : columns) {
        const NumberReading r = reading(column.cells);
        EXPECT_EQ(r.mark(), column.mark) << column.cells.front();
        EXPECT_EQ(r.ambiguous(), column.ambiguous) << column.cells.front();
    }
}

// Only columns with a format or a total are named, and only where their
// reading was a choice.
// A plain cell tells its column what the whole reading of it tells.
TEST(NumberReading, APlainCellTellsWhatItsWholeReadingTells)
{
    // The same fixed seed as the plain-cell formatting test, so the cells repeat on every run.
    std::mt19937 random(20261217);
    std::vector<std::string> cells =
        {"0", "-0", "007", "1.5", "1,5", "0.123", "1,234", "1.2345", "12,34", "123456789.0", std::string(79, '9')};
    for (int i = 0; i < 5000; ++i) {
        std::string cell = random() % 3 == 0 ? "-" : "";
        for (int d = 1 + static_cast<int>(random() % 8); d > 0; --d)
            cell += static_cast<char>('0' + random() % 10);
        // About two cells in three get a fraction, with either mark and 1 to 6 digits.
        if (random() % 3 != 0) {
            cell += random() % 2 == 0 ? '.' : ',';
            for (int d = 1 + static_cast<int>(random() % 6); d > 0; --d)
                cell += static_cast<char>('0' + random() % 10);
        }
        cells.push_back(cell);
    }
    std::size_t plain = 0;
    for (const std::string& cell : cells) {
        // When the fast path takes a cell, its evidence must equal what the full reading gives.
        const std::optional<MarkEvidence> fast = plainMarkEvidence(cell);
        if (!fast)
            continue;
        ++plain;
        const std::optional<NumberParts> parts = readNumberText(cell);
        ASSERT_TRUE(parts.has_value()) << cell;
        EXPECT_EQ(*fast, markEvidence(*parts)) << cell;
    }
    // Requires the fast path to take more than three quarters of the cells, so refusing everything
    // cannot pass.
    EXPECT_GT(plain, cells.size() * 3 / 4);
    // "1.234" and "1,234" are refused here although they are well-formed, alongside shapes the
    // full reader alone handles.
    for (const char* other : {"1.234", "1,234", "+5", " 5", "5.", ".5", "1.2.3", "1e5", "5%", "", "-", "1,234.5"})
        EXPECT_FALSE(plainMarkEvidence(other)) << other;
}

TEST(NumberReading, NamesTheChosenReadingsOfColumnsWithNumberWork)
{
    const auto reading = [](std::vector<std::string_view> cells) {
        NumberReading r;
        for (const std::string_view cell : cells)
            r.add(markEvidence(*readNumberText(cell)));
        return r;
    };
    // Column n uses readings[n - 1]: columns 1, 4 and 5 read as ambiguous dot, column 2 as
    // ambiguous comma, and column 3 ("1.5") as plain dot.
    const std::vector<NumberReading> readings = {reading({"1,234"}), reading({"0,5", "0,25", "1.5"}), reading({"1.5"}),
                                                 reading({"1.234"}), reading({"1,234"})};
    ColumnTable columns;
    // With no formats or totals, no column is named, even ambiguous ones.
    EXPECT_TRUE(chosenReadings(columns, readings).empty());
    columns.setTotal(2, true);
    columns.setNumberFormat(3, NumberFormat{});
    columns.setNumberFormat(4, NumberFormat{});
    // Column 2 (a total) and column 4 (a format) are named. Column 3 has a format, but its reading
    // was no choice, so it is left out.
    EXPECT_EQ(chosenReadings(columns, readings),
              (std::vector<ChosenReading>{{2, DecimalMark::Comma}, {4, DecimalMark::Dot}}));
    // Moving the format from column 4 to column 5 moves the name with it.
    columns.setNumberFormat(5, NumberFormat{});
    columns.setNumberFormat(4, std::nullopt);
    EXPECT_EQ(chosenReadings(columns, readings),
              (std::vector<ChosenReading>{{2, DecimalMark::Comma}, {5, DecimalMark::Dot}}));
}

}  // namespace
}  // namespace tabvane
