/*
 * Decides which columns hold numbers in one scanTable pass. NumberJudge collects each cell's text
 * up to a length bound and folds its verdict into a per-column state, keeping the first record's
 * states apart from those of the rest. numberColumns reads the result, and alignNumbersRight turns
 * each true entry into right alignment.
 */
#include "number_columns.h"

#include "number_text.h"
#include "table_scanner.h"

#include <string>

namespace tabvane {
namespace {

// No number is longer than this; a longer cell is known not to be one.
constexpr std::size_t kLongestNumber = 80;

enum class Seen : unsigned char { Nothing, Numbers, Other };

// Judges the cells of each column, the first record apart from the rest.
class NumberJudge {
public:
    void startRecord() { k = 0; cell.clear(); tooLong = false; }
    // Once a cell passes kLongestNumber bytes it is marked too long and nothing more of it is
    // kept; pieces of 50 and 40 bytes make it too long.
    void text(std::string_view piece)
    {
        if (!tooLong && cell.size() + piece.size() <= kLongestNumber)
            cell.append(piece);
        else
            tooLong = true;
    }
    void special(char ch) { text(std::string_view(&ch, 1)); }
    // A cell holding a line break is never judged a number.
    void lineBreak() { tooLong = true; }
    void endCell()
    {
        std::vector<Seen>& seen = records == 0 ? first : below;
        if (seen.size() <= k)
            seen.resize(k + 1, Seen::Nothing);
        // Blank cells leave the state as it was; any other cell keeps Numbers only while every
        // such cell is a number, and one that is not turns the column to Other for good.
        if (tooLong || !blank(cell))
            seen[k] = merged(seen[k], !tooLong && isNumberText(cell));
        ++k;
        cell.clear();
        tooLong = false;
    }
    bool endRecord()
    {
        ++records;
        return true;
    }

    std::vector<bool> result() const
    {
        // With one record or none, the first record's states decide.
        const std::vector<Seen>& seen = records <= 1 ? first : below;
        std::vector<bool> numbers(seen.size());
        for (std::size_t c = 0; c < seen.size(); ++c)
            numbers[c] = seen[c] == Seen::Numbers;
        return numbers;
    }

private:
    static bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }
    static Seen merged(Seen before, bool number)
    {
        if (!number || before == Seen::Other)
            return Seen::Other;
        return Seen::Numbers;
    }

    std::vector<Seen> first;
    std::vector<Seen> below;
    std::size_t records = 0;
    std::size_t k = 0;
    std::string cell;
    bool tooLong = false;
};

constexpr SpecialBytes kNoSpecials{};

}  // namespace

std::vector<bool> numberColumns(std::string_view text, std::string_view delim)
{
    NumberJudge judge;
    scanTable(text, delim, kNoSpecials, judge);
    return judge.result();
}

int alignNumbersRight(ColumnTable& columns, std::string_view text, std::string_view delim)
{
    const std::vector<bool> numbers = numberColumns(text, delim);
    int set = 0;
    for (std::size_t c = 0; c < numbers.size(); ++c) {
        if (numbers[c]) {
            columns.setAlign(static_cast<int>(c) + 1, AlignRight);
            ++set;
        }
    }
    return set;
}

}  // namespace tabvane
