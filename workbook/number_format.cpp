/*
 * Turns a spreadsheet number format code and a double into display text. formatNumber picks the
 * section for the value's sign (positive, negative, zero) and gets its tokens and NumberLayout
 * from a per-thread cache filled by sectionsOf, tokensOf and layoutOf. It then sends the value
 * down one path: fraction codes to generalNumber as a decimal, dates and times to dateText,
 * literal-only sections straight to text, and digit placeholders to numberText. All rounding goes
 * through decimalOf and fixedParts on 15 significant decimal digits. formatText applies a code's
 * text section to a string, and builtInFormat maps built-in ids to their codes.
 */
#include "workbook/number_format.h"

#include "workbook/serial_date.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace tabvane::workbook {
namespace {

// One piece of a format's section.
struct Token {
    // Digit is one of 0, # or ?; General is the word "General"; Text is @; Date is a run of one
    // date or time letter or an AM/PM or A/P marker; Elapsed is a bracketed [h], [mm] or [ss]
    // part.
    enum class Kind { Literal, Digit, Point, Comma, Percent, Exponent, General, Text, Date, Elapsed };
    Kind kind;
    std::string text;  // a literal's text; a date part's letters ("yyyy", "mm", "AM/PM"); the digit
    bool plus = false;  // E+ rather than E-
};
using Kind = Token::Kind;

// The byte length of a UTF-8 sequence judged from its first byte alone, so a literal or escaped
// character is copied whole; for example, lead 0xE2 gives 3.
std::size_t utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// ASCII-only lowering, independent of the C locale, so format letters compare the same everywhere.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive prefix test, used for "General", "AM/PM" and "A/P".
bool startsWithNoCase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[i]) != lower(word[i]))
            return false;
    }
    return true;
}

// The sections of a code, split at the semicolons that are not quoted,
// escaped or bracketed.
std::vector<std::string_view> sectionsOf(std::string_view code)
{
    // Always returns at least one section: an empty code gives one empty section, and "0;" gives
    // "0" and an empty second one. For example, `0.0;"x;y"` splits into `0.0` and `"x;y"`.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    bool quoted = false;
    bool bracketed = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
        } else if (bracketed) {
            bracketed = c != ']';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracketed = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            // The byte after a backslash, underscore or star is skipped, so an escaped ';' does
            // not split the code.
            ++i;
        } else if (c == ';') {
            sections.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(code.substr(start));
    return sections;
}

// What a bracket holds: a currency or locale ([$€-407]), an elapsed time
// part ([h]), or a colour or condition, which shows nothing.
void bracketToken(std::string_view inside, std::vector<Token>& tokens)
{
    // The symbol is the text between '$' and the first '-', or the rest when there is none; for
    // example, [$USD-409] gives "USD".
    if (!inside.empty() && inside[0] == '$') {
        const std::string_view symbol =
            inside.substr(1,
                          inside.find('-') == std::string_view::npos ? std::string_view::npos : inside.find('-') - 1);
        if (!symbol.empty())
            tokens.push_back({Kind::Literal, std::string(symbol)});
        return;
    }
    // Only runs of a single repeated letter h, m or s count as elapsed parts, so [hh] becomes
    // Elapsed "hh", while [Red] or [>100] add no token.
    if (!inside.empty() &&
        std::all_of(inside.begin(), inside.end(), [&](char c) { return lower(c) == lower(inside[0]); }) &&
        (lower(inside[0]) == 'h' || lower(inside[0]) == 'm' || lower(inside[0]) == 's')) {
        tokens.push_back({Kind::Elapsed, std::string(inside)});
    }
}

std::vector<Token> tokensOf(std::string_view section)
{
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < section.size();) {
        const char c = section[i];
        const char l = lower(c);
        if (c == '"') {
            // An unclosed quote runs to the end of the section.
            const std::size_t close = section.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            tokens.push_back({Kind::Literal, std::string(section.substr(i + 1, end - i - 1))});
            i = end + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            // The following whole UTF-8 character is consumed. A backslash keeps it as a literal,
            // an underscore becomes one space (keeping the width), and a star (fill) shows
            // nothing.
            const std::size_t length =
                i + 1 < section.size() ? utf8Length(static_cast<unsigned char>(section[i + 1])) : 0;
            if (c == '\\')
                tokens.push_back({Kind::Literal, std::string(section.substr(i + 1, length))});
            else if (c == '_')
                tokens.push_back({Kind::Literal, " "});
            i += 1 + length;
        } else if (c == '[') {
            const std::size_t close = section.find(']', i);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            bracketToken(section.substr(i + 1, end - i - 1), tokens);
            i = end + 1;
        } else if (startsWithNoCase(section.substr(i), "general")) {
            tokens.push_back({Kind::General, {}});
            i += 7;
        } else if (startsWithNoCase(section.substr(i), "am/pm") || startsWithNoCase(section.substr(i), "a/p")) {
            const std::size_t length = lower(section[i + 1]) == 'm' ? 5 : 3;
            tokens.push_back({Kind::Date, std::string(section.substr(i, length))});
            i += length;
        } else if (c == '0' || c == '#' || c == '?') {
            tokens.push_back({Kind::Digit, std::string(1, c)});
            ++i;
        } else if (c == '.') {
            tokens.push_back({Kind::Point, {}});
            ++i;
        } else if (c == ',') {
            tokens.push_back({Kind::Comma, {}});
            ++i;
        } else if (c == '%') {
            tokens.push_back({Kind::Percent, {}});
            ++i;
        } else if (l == 'e' && i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
            tokens.push_back({Kind::Exponent, {}, section[i + 1] == '+'});
            i += 2;
        } else if (c == '@') {
            tokens.push_back({Kind::Text, {}});
            ++i;
        } else if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') {
            std::size_t end = i;
            while (end < section.size() && lower(section[end]) == l)
                ++end;
            std::string letters(end - i, l);
            tokens.push_back({Kind::Date, std::move(letters)});
            i = end;
        } else {
            const std::size_t length = utf8Length(static_cast<unsigned char>(c));
            tokens.push_back({Kind::Literal, std::string(section.substr(i, length))});
            i += length;
        }
    }
    return tokens;
}

bool has(const std::vector<Token>& tokens, Kind kind)
{
    return std::any_of(tokens.begin(), tokens.end(), [kind](const Token& t) { return t.kind == kind; });
}

// The decimal digits of |value| rounded to 15 significant digits, as
// spreadsheets hold it, and the power of ten of the first.
struct Decimal {
    std::string digits;  // 15 digits, or "0"
    int exponent = 0;
};

// to_chars with 14 decimals in scientific form gives 15 significant digits, rounded by to_chars.
// The point is dropped and the exponent read after 'e'. For example, 1234.5 gives
// "1.23450000000000e+03", so digits "123450000000000" and exponent 3. Zero, infinities and NaN all
// give {"0", 0}, and the sign is dropped.
Decimal decimalOf(double value)
{
    if (value == 0 || !std::isfinite(value))
        return {"0", 0};
    std::array<char, 64> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), std::fabs(value), std::chars_format::scientific, 14);
    *written.ptr = '\0';
    Decimal decimal;
    decimal.digits.reserve(15);
    const char* p = text.data();
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            decimal.digits += *p;
    }
    decimal.exponent = std::atoi(p + 1);
    return decimal;
}

// |value| with `places` digits after the point, rounded half away from zero
// on its 15 significant digits: integer part and fraction part.
std::pair<std::string, std::string> fixedParts(double value, int places)
{
    const Decimal decimal = decimalOf(value);
    // The digits as a whole number of units of 10^-places.
    const int keep = decimal.exponent + 1 + places;  // how many of the digits stay
    std::string digits;
    if (keep > 0) {
        digits = decimal.digits.substr(0, static_cast<std::size_t>(
                                              std::min<int>(keep, static_cast<int>(decimal.digits.size()))));
        const bool up =
            keep < static_cast<int>(decimal.digits.size()) && decimal.digits[static_cast<std::size_t>(keep)] >= '5';
        // When more digits are kept than the 15 held, zeros are added; for example, 1e20 with 0
        // places gives 21 digits.
        digits.append(static_cast<std::size_t>(std::max(0, keep - static_cast<int>(decimal.digits.size()))), '0');
        // Carry ripples left through nines; "999" becomes "000" and then gets a leading 1, giving
        // "1000".
        if (up) {
            int i = static_cast<int>(digits.size()) - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
                digits[static_cast<std::size_t>(i)] = '0';
            if (i < 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[static_cast<std::size_t>(i)];
        }
    } else if (keep == 0 && decimal.digits[0] >= '5') {
        digits = "1";
    }
    if (decimal.digits == "0")
        digits.clear();
    // Padding to at least places + 1 digits keeps the split position valid. For example, 0.05 with
    // 2 places gives "5", padded to "005", which splits into "0" and "05".
    if (digits.size() < static_cast<std::size_t>(places) + 1)
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    const std::size_t split = digits.size() - static_cast<std::size_t>(places);
    std::string whole = digits.substr(0, split);
    // Leading zeros are stripped, so a value below one has an empty integer part; the '0'
    // placeholders in numberText put a 0 back.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    return {whole, digits.substr(split)};
}

// Inserts a comma before each group of three from the right: "1234567" becomes "1,234,567". A
// space left by '?' padding gets no comma after it.
std::string grouped(const std::string& digits)
{
    std::string out;
    const std::size_t size = digits.size();
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[i];
        const std::size_t left = size - 1 - i;
        if (left > 0 && left % 3 == 0 && digits[i] != ' ')
            out += ',';
    }
    return out;
}

std::string twoDigits(long long n)
{
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// kMonths is indexed by month - 1; kDays by SerialDate::weekday, with index 0 shown as Sunday.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

std::string dateText(const std::vector<Token>& tokens, double value, bool system1904)
{
    // Fractions of a second: the zeros after a point that follows seconds.
    int places = 0;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Point && tokens[i + 1].kind == Kind::Digit) {
            for (std::size_t j = i + 1; j < tokens.size() && tokens[j].kind == Kind::Digit; ++j)
                ++places;
            break;
        }
    }
    places = std::min(places, 3);
    const long long scale = places == 0 ? 1 : places == 1 ? 10 : places == 2 ? 100 : 1000;
    const long long perDay = 86400 * scale;
    // The value is rounded to the nearest unit of 1/scale second, so 0.9999999 s carries into the
    // next second and can carry into the next day. Example: 1.5 with no places gives units 129600,
    // days 1 and seconds 43200, so the hour is 12.
    const auto units = static_cast<long long>(std::floor(value * static_cast<double>(perDay) + 0.5));
    const long long days = units / perDay;
    const long long inDay = units % perDay;
    const long long seconds = inDay / scale;
    const long long fraction = inDay % scale;
    const SerialDate date = dateOfSerial(days, system1904);
    // Twelve-hour display applies when any AM/PM or A/P marker is in the section.
    const bool twelve = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
        return t.kind == Kind::Date && (t.text.size() == 3 || t.text.size() == 5) &&
               t.text.find('/') != std::string::npos;
    });
    const long long hour = seconds / 3600;
    // Which m is minutes: one after an hour, or before seconds.
    std::vector<bool> minutes(tokens.size(), false);
    int previous = -1;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind != Kind::Date && t.kind != Kind::Elapsed)
            continue;
        const char letter = lower(t.text[0]);
        // Only date and time tokens count as previous, so the ':' between them does not matter. In
        // "h:mm" the mm follows an h and means minutes; in "mm:ss" it comes before seconds; in
        // "mm-dd-yy" neither holds and it stays the month.
        if (letter == 'm' && t.text.size() <= 2 && t.kind == Kind::Date) {
            if (previous >= 0 && lower(tokens[static_cast<std::size_t>(previous)].text[0]) == 'h')
                minutes[i] = true;
        }
        if (letter == 's' && previous >= 0 && lower(tokens[static_cast<std::size_t>(previous)].text[0]) == 'm' &&
            tokens[static_cast<std::size_t>(previous)].text.size() <= 2)
            minutes[static_cast<std::size_t>(previous)] = true;
        previous = static_cast<int>(i);
    }
    std::string out;
    bool afterSeconds = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const std::size_t n = t.text.size();
        switch (t.kind) {
        case Kind::Literal:
            out += t.text;
            break;
        case Kind::Comma:
            out += ',';
            break;
        case Kind::Percent:
            out += '%';
            break;
        case Kind::Point:
            // Example: scale 100 and fraction 7 give "107", and dropping the first character
            // leaves "07". The placeholder digits after the point are skipped, since they are
            // already filled.
            if (afterSeconds && places > 0) {
                const std::string digits = std::to_string(scale + fraction).substr(1);
                out += '.' + digits;
                while (i + 1 < tokens.size() && tokens[i + 1].kind == Kind::Digit)
                    ++i;
            } else {
                out += '.';
            }
            break;
        case Kind::Digit:
            out += t.text;
            break;
        case Kind::Elapsed: {
            const char letter = lower(t.text[0]);
            // Elapsed parts count from the whole value without wrapping at a day: [h] of 1.5 days
            // shows 36.
            const long long total = letter == 'h'   ? units / scale / 3600
                                    : letter == 'm' ? units / scale / 60
                                                    : units / scale;
            out += n >= 2 ? twoDigits(total) : std::to_string(total);
            afterSeconds = letter == 's';
            break;
        }
        case Kind::Date: {
            const char letter = lower(t.text[0]);
            // Any date token clears the seconds flag; literals do not, so only seconds before a
            // point give fractions.
            afterSeconds = false;
            if (t.text.find('/') != std::string::npos) {
                const bool pm = hour >= 12;
                // The marker is always shown in upper case, whatever case the code used.
                out += n == 5 ? (pm ? "PM" : "AM") : (pm ? "P" : "A");
            } else if (letter == 'y') {
                // y and yy show two digits; three or more letters show the full year.
                out += n <= 2 ? twoDigits(date.year % 100) : std::to_string(date.year);
            } else if (letter == 'm' && minutes[i]) {
                const long long minute = seconds / 60 % 60;
                out += n == 2 ? twoDigits(minute) : std::to_string(minute);
            } else if (letter == 'm') {
                const std::string name = kMonths.at(static_cast<std::size_t>(date.month - 1));
                // m gives the number, mm two digits, mmm the short name, mmmmm the initial; mmmm
                // and any other length give the full name.
                out += n == 1   ? std::to_string(date.month)
                       : n == 2 ? twoDigits(date.month)
                       : n == 3 ? name.substr(0, 3)
                       : n == 5 ? name.substr(0, 1)
                                : name;
            } else if (letter == 'd') {
                const std::string name = kDays.at(static_cast<std::size_t>(date.weekday));
                // d gives the day, dd two digits, ddd the short weekday; four or more letters give
                // the full weekday name.
                out += n == 1   ? std::to_string(date.day)
                       : n == 2 ? twoDigits(date.day)
                       : n == 3 ? name.substr(0, 3)
                                : name;
            } else if (letter == 'h') {
                long long shown = hour;
                if (twelve)
                    shown = hour % 12 == 0 ? 12 : hour % 12;
                out += n >= 2 ? twoDigits(shown) : std::to_string(shown);
            } else if (letter == 's') {
                out += n >= 2 ? twoDigits(seconds % 60) : std::to_string(seconds % 60);
                afterSeconds = true;
            }
            break;
        }
        default:
            // General, Text and Exponent tokens show nothing in a date section.
            break;
        }
    }
    return out;
}

// Where a number section's parts are and what it asks of the number; the
// same for every cell the section shows, so made once for the section.
struct NumberLayout {
    std::size_t exponent = 0;  // the exponent's token, or the count of tokens
    std::size_t integerEnd = 0;  // the tokens before the point or exponent
    // Token indexes of the placeholders before integerEnd; fractionDigits holds those between
    // integerEnd and the exponent, and exponentPlaces counts those after it.
    std::vector<std::size_t> integerDigits;
    std::vector<std::size_t> fractionDigits;
    int exponentPlaces = 0;
    bool grouping = false;
    bool literalsInside = false;  // among the integer digits
    double percentScale = 1;  // 100 for each %
    double thousandsScale = 1;  // 1000 for each comma after the digits
    // Per token: true for a comma that prints itself as a literal ','.
    std::vector<bool> shownComma;
    std::size_t zeros = 0;  // integer digits that show 0 when nothing else
    std::size_t spaces = 0;  // ... and a space (?)
};

NumberLayout layoutOf(const std::vector<Token>& tokens)
{
    NumberLayout layout;
    std::size_t point = tokens.size();
    layout.exponent = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Only a point before any exponent counts, so the placeholders after E never become
        // fraction digits.
        if (tokens[i].kind == Kind::Point && point == tokens.size() && layout.exponent == tokens.size())
            point = i;
        if (tokens[i].kind == Kind::Exponent && layout.exponent == tokens.size())
            layout.exponent = i;
    }
    layout.integerEnd = std::min(point, layout.exponent);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::Digit)
            continue;
        if (i < layout.integerEnd)
            layout.integerDigits.push_back(i);
        else if (i < layout.exponent)
            layout.fractionDigits.push_back(i);
        else
            ++layout.exponentPlaces;
    }
    const std::vector<std::size_t>& integerDigits = layout.integerDigits;
    int percent = 0;
    int thousands = 0;
    layout.shownComma.assign(tokens.size(), false);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Percent)
            ++percent;
        if (tokens[i].kind != Kind::Comma)
            continue;
        // A comma between integer placeholders turns on grouping and prints nothing itself. One
        // right after a digit or a scaling comma, with no digit after it, divides the value by
        // 1000. Any other comma prints. For example, "#,##0," groups and shows thousands; "0.0,,"
        // divides by a million.
        const bool digitBefore = !integerDigits.empty() && integerDigits.front() < i;
        const bool digitAfter = !integerDigits.empty() && integerDigits.back() > i;
        if (digitBefore && digitAfter)
            layout.grouping = true;
        else if (i > 0 &&
                 (tokens[i - 1].kind == Kind::Digit ||
                  (tokens[i - 1].kind == Kind::Comma && !layout.shownComma[i - 1])) &&
                 (i + 1 >= tokens.size() || tokens[i + 1].kind != Kind::Digit))
            ++thousands;  // each one after the digits divides by a thousand
        else
            layout.shownComma[i] = true;
    }
    // Each % multiplies by 100, so "0%%" multiplies by 10000.
    layout.percentScale = std::pow(100.0, percent);
    layout.thousandsScale = std::pow(1000.0, thousands);
    for (std::size_t i : integerDigits) {
        layout.zeros += tokens[i].text == "0" ? 1 : 0;
        layout.spaces += tokens[i].text == "?" ? 1 : 0;
    }
    // A literal between the first and last integer placeholder, as in `00\-00`, means each
    // placeholder takes its own digit instead of all digits going to the first one.
    layout.literalsInside =
        !integerDigits.empty() && std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(integerDigits.front()),
                                              tokens.begin() + static_cast<std::ptrdiff_t>(integerDigits.back()),
                                              [](const Token& t) { return t.kind == Kind::Literal; });
    return layout;
}

std::string numberText(const std::vector<Token>& tokens, const NumberLayout& layout, double value)
{
    const std::size_t exponent = layout.exponent;
    const std::vector<std::size_t>& integerDigits = layout.integerDigits;
    const std::vector<std::size_t>& fractionDigits = layout.fractionDigits;
    const int places = static_cast<int>(fractionDigits.size());
    // The sign is dropped here; formatNumber puts a '-' back when the chosen section needs it.
    double v = std::fabs(value) * layout.percentScale / layout.thousandsScale;
    int power = 0;
    // The power makes the integer placeholders hold the leading digits. 12345 with "0.00E+00"
    // gives power 4 and "1.23E+04". With "##0.0E+0" (engineering, first placeholder '#') the power
    // is a multiple of 3: 3, giving "12.3E+3". 0.00012 gives floor(-4/3)*3 = -6, giving
    // "120.0E-6".
    if (exponent < tokens.size() && v != 0) {
        const int whole = static_cast<int>(integerDigits.size());
        const int magnitude = decimalOf(v).exponent;
        const bool engineering = whole > 1 && tokens[integerDigits.front()].text == "#";
        power = engineering ? static_cast<int>(std::floor(static_cast<double>(magnitude) / whole)) * whole
                            : magnitude - std::max(whole, 1) + 1;
        v /= std::pow(10.0, power);
        // Rounding may carry into one more digit: 9.99E+00 with 0.0E+0.
        if (fixedParts(v, places).first.size() > static_cast<std::size_t>(std::max(whole, 1)) && !engineering) {
            power += 1;
            v /= 10;
        }
    }
    auto [whole, fraction] = fixedParts(v, places);
    // The integer part: the digits, padded by the zero placeholders.
    if (whole.size() < layout.zeros)
        whole.insert(0, layout.zeros - whole.size(), '0');
    if (whole.size() < layout.zeros + layout.spaces)
        whole.insert(0, layout.zeros + layout.spaces - whole.size(), ' ');
    // Literals among the integer digits take one digit for each placeholder
    // after them; otherwise all of them go where the first one is.
    std::vector<std::string> placedInteger;
    if (layout.literalsInside) {
        placedInteger.resize(integerDigits.size());
        std::size_t left = whole.size();
        // Placeholders are filled right to left, one digit each, and the first one takes
        // everything left. So `00\-00` with 12345 gives "123-45".
        for (std::size_t k = integerDigits.size(); k-- > 0;) {
            if (k == 0)
                placedInteger[k] = whole.substr(0, left);
            else if (left > 0)
                placedInteger[k] = whole.substr(--left, 1);
        }
    } else if (layout.grouping) {
        whole = grouped(whole);
    }
    // The fraction: the digits, less the trailing zeros of # and ?.
    std::size_t trimmedFrom = fractionDigits.size();
    // Trimming stops at the first '0' placeholder from the right: "0.0##" with 1.5 gives fraction
    // "500", trimmed to "5", so "1.5". Trimmed '?' positions become spaces so points stay aligned.
    while (trimmedFrom > 0 && tokens[fractionDigits[trimmedFrom - 1]].text != "0" && fraction[trimmedFrom - 1] == '0')
        --trimmedFrom;
    std::size_t integerSeen = 0;
    std::size_t fractionSeen = 0;
    std::string out;
    bool exponentDone = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case Kind::Literal:
            out += t.text;
            break;
        case Kind::Comma:
            if (layout.shownComma[i])
                out += ',';
            break;
        case Kind::Percent:
            out += '%';
            break;
        case Kind::Point:
            out += '.';
            break;
        case Kind::Digit:
            // Without literals inside, the whole integer text, with any grouping commas, is
            // printed at the first integer placeholder and the others print nothing.
            if (i < layout.integerEnd) {
                if (layout.literalsInside)
                    out += placedInteger[integerSeen];
                else if (integerSeen == 0)
                    out += whole;
                ++integerSeen;
            } else if (i < exponent) {
                if (fractionSeen < trimmedFrom)
                    out += fraction[fractionSeen];
                else if (t.text == "?")
                    out += ' ';
                ++fractionSeen;
            }
            break;
        case Kind::Exponent:
            // Only the first exponent token prints. Its digits are zero-padded to the count of
            // placeholders after it, so power 4 with "E+00" gives "E+04". "E-" shows a sign only
            // when the power is negative.
            if (!exponentDone) {
                std::string digits = std::to_string(std::abs(power));
                if (digits.size() < static_cast<std::size_t>(layout.exponentPlaces))
                    digits.insert(0, static_cast<std::size_t>(layout.exponentPlaces) - digits.size(), '0');
                out += std::string("E") + (power < 0 ? "-" : t.plus ? "+" : "") + digits;
                exponentDone = true;
            }
            break;
        case Kind::General:
            // General inside a digit section shows v after percent, thousands and exponent
            // scaling.
            out += generalNumber(v);
            break;
        default:
            break;
        }
    }
    return out;
}

}  // namespace

// Whole numbers below 1e15 print in full. Anything else uses 15 significant digits with trailing
// zeros trimmed, and switches to scientific form when the exponent is 15 or more, or below -4. For
// example, 1234.5 gives "1234.5", 0.00001 gives "1E-05" and 1e20 gives "1E+20".
std::string generalNumber(double value)
{
    if (!std::isfinite(value))
        return "#NUM!";
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return std::to_string(static_cast<long long>(value));
    const Decimal decimal = decimalOf(value);
    std::string digits = decimal.digits;
    // When every digit is zero, find_last_not_of returns npos, npos + 1 wraps to 0, and everything
    // is erased.
    digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
    if (digits.empty())
        return "0";
    const std::string sign = value < 0 ? "-" : "";
    const int e = decimal.exponent;
    if (e >= 15 || e < -4) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1)
            mantissa += "." + digits.substr(1);
        return sign + mantissa + "E" + (e < 0 ? "-" : "+") + twoDigits(std::abs(e));
    }
    if (e < 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
    const auto whole = static_cast<std::size_t>(e) + 1;
    // When all significant digits fall in the integer part, zeros fill up to its length.
    if (digits.size() <= whole)
        return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

namespace {

// A code split into its sections' tokens once: a sheet uses few codes for
// many cells. Each thread keeps its own, a batch's jobs run in threads.
struct ParsedCode {
    std::vector<std::vector<Token>> sections;
    std::vector<NumberLayout> layouts;  // of each section
    std::vector<bool> emptySection;
};

const ParsedCode& parsedCode(std::string_view code)
{
    // The heterogeneous comparator lets a string_view look up the map without building a string.
    // Past 4096 codes the whole map is cleared, so a returned reference must not be kept across
    // another call on the same thread.
    thread_local std::map<std::string, ParsedCode, std::less<>> parsed;
    if (const auto found = parsed.find(code); found != parsed.end())
        return found->second;
    if (parsed.size() > 4096)
        parsed.clear();
    ParsedCode entry;
    for (const std::string_view section : sectionsOf(code)) {
        entry.sections.push_back(tokensOf(section));
        entry.layouts.push_back(layoutOf(entry.sections.back()));
        // A section with no text differs from one whose text makes no tokens, such as "[Red]";
        // formatNumber treats them differently.
        entry.emptySection.push_back(section.empty());
    }
    return parsed.emplace(std::string(code), std::move(entry)).first->second;
}

}  // namespace

std::string formatNumber(std::string_view code, double value, bool system1904)
{
    if (!std::isfinite(value))
        return "#NUM!";
    if (code == "General")
        return generalNumber(value);
    const ParsedCode& parsed = parsedCode(code);
    std::size_t chosen = 0;
    bool minus = value < 0;
    // With two or more sections, a negative value uses the second one without a minus sign, since
    // its own literals show the sign. With three or more, zero uses the third. "0;(0);\"-\"" shows
    // -5 as "(5)" and 0 as "-".
    if (parsed.sections.size() >= 2 && value < 0) {
        chosen = 1;
        minus = false;
    } else if (parsed.sections.size() >= 3 && value == 0) {
        chosen = 2;
    }
    const std::vector<Token>& tokens = parsed.sections[chosen];
    if (tokens.empty())
        return parsed.emptySection[chosen] && parsed.sections.size() > 1 ? std::string() : generalNumber(value);
    const bool date = has(tokens, Kind::Date) || has(tokens, Kind::Elapsed);
    // A digit placeholder plus a '/' literal, as in "# ?/?", marks a fraction; it is shown as a
    // decimal, not as a fraction.
    const bool fraction = !date && has(tokens, Kind::Digit) &&
                          std::any_of(tokens.begin(), tokens.end(),
                                      [](const Token& t) { return t.kind == Kind::Literal && t.text == "/"; });
    if (fraction)  // shown as a decimal
        return (minus ? "-" : "") + generalNumber(std::fabs(value));
    if (date)
        return value < 0 ? generalNumber(value) : dateText(tokens, value, system1904);
    if (!has(tokens, Kind::Digit) && !has(tokens, Kind::General)) {
        // A section of literals alone, or text (@): the literals, and a
        // number where it has no place to go is not shown.
        std::string out = minus ? "-" : "";
        for (const Token& t : tokens) {
            if (t.kind == Kind::Literal)
                out += t.text;
            if (t.kind == Kind::Text)
                out += generalNumber(std::fabs(value));
        }
        return out;
    }
    // minus is only still set when the first section shows a negative value, because the second
    // section carries its own sign.
    std::string text = numberText(tokens, parsed.layouts[chosen], value);
    return minus ? "-" + text : text;
}

// Text uses the fourth section, or a single section holding '@'. Otherwise, including codes of two
// or three sections, the text is returned unchanged. `0;-0;0;"Name: "@` with "x" gives "Name: x".
std::string formatText(std::string_view code, std::string_view text)
{
    const std::vector<std::string_view> sections = sectionsOf(code);
    std::vector<Token> tokens;
    if (sections.size() >= 4)
        tokens = tokensOf(sections[3]);
    else if (sections.size() == 1 && sections[0].find('@') != std::string_view::npos)
        tokens = tokensOf(sections[0]);
    if (!has(tokens, Kind::Text))
        return std::string(text);
    std::string out;
    for (const Token& t : tokens) {
        if (t.kind == Kind::Literal)
            out += t.text;
        else if (t.kind == Kind::Text)
            out += text;
    }
    return out;
}

std::string_view builtInFormat(int id)
{
    // Only the ids listed have codes; every other id, including 0, gives "General".
    switch (id) {
    case 1:
        return "0";
    case 2:
        return "0.00";
    case 3:
        return "#,##0";
    case 4:
        return "#,##0.00";
    case 5:
        // The negative section shows parentheses through escaped literals, and _) leaves a space
        // in the positive one: 1234 gives "$1,234 " and -1234 gives "($1,234)".
        return "\"$\"#,##0_);\\(\"$\"#,##0\\)";
    case 6:
        return "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)";
    case 7:
        return "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)";
    case 8:
        return "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)";
    case 9:
        return "0%";
    case 10:
        return "0.00%";
    case 11:
        return "0.00E+00";
    case 12:
        return "# ?/?";
    case 13:
        return "# ?\?/?\?";
    case 14:
        return "mm-dd-yy";
    case 15:
        return "d-mmm-yy";
    case 16:
        return "d-mmm";
    case 17:
        return "mmm-yy";
    case 18:
        return "h:mm AM/PM";
    case 19:
        return "h:mm:ss AM/PM";
    case 20:
        return "h:mm";
    case 21:
        return "h:mm:ss";
    case 22:
        return "m/d/yy h:mm";
    case 37:
        return "#,##0 ;(#,##0)";
    case 38:
        return "#,##0 ;[Red](#,##0)";
    case 39:
        return "#,##0.00;(#,##0.00)";
    case 40:
        return "#,##0.00;[Red](#,##0.00)";
    case 45:
        return "mm:ss";
    case 46:
        return "[h]:mm:ss";
    case 47:
        return "mmss.0";
    case 48:
        return "##0.0E+0";
    case 49:
        return "@";
    default:
        return "General";
    }
}

}  // namespace tabvane::workbook
