/*
 * Converts a Look to and from the JSON text of a .tvlook file. lookText writes every key, and
 * nlohmann's ordered_json keeps them in the order they are set. readLook first runs parseLook,
 * which refuses a key repeated within one object and turns a JSON syntax error into a LookError
 * with a line and column. It then checks the version key and reads the top object, each column and
 * each number format through a Reader of its own. Each Reader refuses any key it was not asked
 * for, and its message path reads like "columns[2].number.places".
 */
#include "look/look_file.h"

#include "look/look_error.h"
#include "look/look_keys.h"
#include "page/setting_words.h"
#include "text/quoted_value.h"
#include "text/text_decoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tabvane {
namespace {

using Json = nlohmann::ordered_json;

// This key marks a JSON object as a look. Errors about the text as a whole, such as invalid JSON
// or a number that is too large, are also reported against it.
constexpr std::string_view kVersionKey = "tabvane-look";

// Reads the keys of one JSON object, each checked where it is read; any key
// left unread is refused. Only the keys of `known` are read, so that the
// documented keys and the read ones are the same.
class Reader {
public:
    // `path` is put in front of each key in messages: it is "" at the top and "columns[1]." for
    // the first column. The Reader holds a reference to `object`, so it must not outlive the Json
    // it reads.
    Reader(const Json& object, std::span<const std::string_view> known, std::string file, std::string path)
        : object(object), known(known), file(std::move(file)), path(std::move(path))
    {
    }

    // Being [[noreturn]] lets word() end on a refuse() with no return after it.
    [[noreturn]] void refuse(std::string_view key, const std::string& reason) const
    {
        throw LookError(file, path + std::string(key), reason);
    }

    // Marks the key as read even when the file lacks it, so checkAllRead only ever refuses keys
    // nobody asked for. A key that is not in `known` is a fault in the program, thrown as
    // logic_error rather than LookError. The result is a pointer into `object`, or nullptr when
    // the key is absent.
    const Json* find(std::string_view key)
    {
        if (std::find(known.begin(), known.end(), key) == known.end())
            throw std::logic_error("the look key " + std::string(key) + " is missing from look_keys.h");
        read.insert(std::string(key));
        const auto at = object.find(key);
        return at == object.end() ? nullptr : &*at;
    }

    // Only an absent key gives `fallback`. An explicit null is not a boolean and is refused.
    bool boolean(std::string_view key, bool fallback)
    {
        const Json* value = find(key);
        if (value == nullptr)
            return fallback;
        if (!value->is_boolean())
            refuse(key, "not true or false");
        return value->get<bool>();
    }

    // The limit counts characters with characterCount, not bytes, and npos means no limit.
    std::string text(std::string_view key, std::string fallback, std::size_t maxCharacters = std::string::npos)
    {
        const Json* value = find(key);
        if (value == nullptr)
            return fallback;
        if (!value->is_string())
            refuse(key, "not a text");
        std::string result = value->get<std::string>();
        if (maxCharacters != std::string::npos && characterCount(result) > maxCharacters)
            refuse(key, quotedValue(result) + " is over " + std::to_string(maxCharacters) + " characters");
        return result;
    }

    // The index of the word in `words`.
    int word(std::string_view key, std::span<const std::string_view> words, int fallback, std::string_view what)
    {
        const Json* value = find(key);
        if (value == nullptr)
            return fallback;
        // A value that is not a string is dumped only for the message: 3 becomes "3", and it never
        // matches a word.
        const std::string given = value->is_string() ? value->get<std::string>() : value->dump();
        if (const auto index = value->is_string() ? wordIndex(words, given) : std::nullopt)
            return *index;
        refuse(key,
               "no " + std::string(what) + " " + quotedValue(given) + " (one of: " + joinWords(words, " ", " ") + ")");
    }

    // Keys this program does not know are refused, so that a mistyped key
    // does not go unnoticed.
    void checkAllRead() const
    {
        // The object's items keep file order, so the first unknown key in the file is the one
        // reported.
        for (const auto& [key, value] : object.items()) {
            if (!read.contains(key))
                refuse(key, "no such key in a look");
        }
    }

private:
    const Json& object;
    std::span<const std::string_view> known;
    std::string file;
    std::string path;
    // These are the keys find() was asked for, present or not.
    std::set<std::string, std::less<>> read;
};

// A missing key keeps the NumberFormat default for "places" and takes word index 0 or an empty
// text for the rest. "places" takes "written" or a whole number. The range is checked on a long
// long before it is narrowed to int32, so 99999999999 is refused rather than wrapped.
NumberFormat readNumberFormat(const Json& value, const std::string& file, const std::string& path)
{
    if (!value.is_object())
        throw LookError(file, path, "not an object");
    Reader reader(value, kNumberKeys, file, path + ".");
    NumberFormat format;
    if (const Json* places = reader.find("places"); places != nullptr) {
        if (places->is_string() && places->get<std::string>() == "written")
            format.places = kPlacesAsWritten;
        else if (places->is_number_integer() && places->get<long long>() >= 0 &&
                 places->get<long long>() <= kMostPlaces)
            format.places = places->get<std::int32_t>();
        else
            reader.refuse("places", "not a number from 0 to " + std::to_string(kMostPlaces) + " or \"written\"");
    }
    // Word indexes are cast straight to the enums, and numberFormatJson indexes the same tables by
    // enum value, so each word table must stay in its enum's order for a saved format to read back
    // the same.
    format.grouping = static_cast<Grouping>(reader.word("group", kGroupingWords, 0, "grouping"));
    format.mark = static_cast<DecimalMark>(reader.word("decimal", kDecimalWords, 0, "decimal mark"));
    format.percent = static_cast<PercentStyle>(reader.word("percent", kPercentWords, 0, "percent"));
    format.prefix = reader.text("prefix", "", kMaxLookAffix);
    format.suffix = reader.text("suffix", "", kMaxLookAffix);
    format.negative = static_cast<NegativeStyle>(reader.word("negative", kNegativeWords, 0, "negative"));
    format.empty = reader.text("empty", "", kMaxLookAffix);
    reader.checkAllRead();
    return format;
}

// Every key is written, defaults included, and a format with no places limit is written as
// "written", which readNumberFormat maps back to kPlacesAsWritten.
Json numberFormatJson(const NumberFormat& format)
{
    Json entry;
    entry["places"] = format.places == kPlacesAsWritten ? Json("written") : Json(format.places);
    entry["group"] = kGroupingWords[static_cast<std::size_t>(format.grouping)];
    entry["decimal"] = kDecimalWords[static_cast<std::size_t>(format.mark)];
    entry["percent"] = kPercentWords[static_cast<std::size_t>(format.percent)];
    entry["prefix"] = format.prefix;
    entry["suffix"] = format.suffix;
    entry["negative"] = kNegativeWords[static_cast<std::size_t>(format.negative)];
    entry["empty"] = format.empty;
    return entry;
}

// Starts from resetAttributes, so a missing "face" keeps the reset face. A missing align falls
// back to AlignLeft, size to kResetSizeIndex, and bold, italic and total to false.
ColumnAttributes readColumn(const Json& value, const std::string& file, const std::string& path)
{
    if (!value.is_object())
        throw LookError(file, path, "not an object");
    Reader reader(value, kColumnKeys, file, path + ".");
    ColumnAttributes column = resetAttributes();
    column.align = reader.word("align", kAlignWords, AlignLeft, "alignment");
    column.face = reader.text("face", column.face, kMaxLookFace);
    column.size = reader.word("size", kSizeWords, kResetSizeIndex, "size step");
    column.bold = reader.boolean("bold", false);
    column.italic = reader.boolean("italic", false);
    // A null "number" is how lookText writes a column without a format, so it leaves the reset
    // value in place. The path becomes "columns[1].number", and the Reader's "." then yields
    // "columns[1].number.places".
    if (const Json* number = reader.find("number"); number != nullptr && !number->is_null())
        column.number = readNumberFormat(*number, file, path + ".number");
    column.total = reader.boolean("total", false);
    reader.checkAllRead();
    return column;
}

// Where the byte at `offset` of `text` stands, as an editor counts: line
// and column from 1.
std::string placeOf(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n');
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t column = lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The JSON in `text`. A key given twice in one object is refused: JSON
// readers differ on which one counts, so the look would be a guess.
Json parseLook(std::string_view text, const std::string& name)
{
    // A stack of key sets, one per object still open, so the same key in a sibling or nested
    // object is allowed. Only a repeat within one object throws, and that LookError comes out of
    // parse unchanged, since only parse_error and out_of_range are caught.
    std::vector<std::set<std::string>> keysSeen;
    const auto check = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start)
            keysSeen.emplace_back();
        else if (event == Json::parse_event_t::object_end)
            keysSeen.pop_back();
        else if (event == Json::parse_event_t::key && !keysSeen.back().insert(parsed.get<std::string>()).second)
            throw LookError(name, parsed.get<std::string>(), "the key is given twice");
        // Returning true keeps every value in the result.
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), check);
    } catch (const Json::parse_error& error) {
        // The byte the reader stopped at is one past the fault.
        const std::size_t at = error.byte > 0 ? error.byte - 1 : 0;
        throw LookError(name, std::string(kVersionKey), "not a look (not valid JSON at " + placeOf(text, at) + ")");
    } catch (const Json::out_of_range&) {
        // The reader refuses a number too large for a double, such as 1e999.
        throw LookError(name, std::string(kVersionKey), "not a look (a number in it is too large)");
    }
}

}  // namespace

// Written with kLookVersion. A title of none is written as null, which readLook takes back as no
// fixed title.
std::string lookText(const Look& look)
{
    Json json;
    json[std::string(kVersionKey)] = kLookVersion;
    json["title"] = look.title ? Json(*look.title) : Json(nullptr);
    json["background"] = look.bgcolor;
    json["page-align"] = kAlignWords[static_cast<std::size_t>(look.align)];
    json["border"] = look.border;
    const PageFormat& format = look.format;
    json["format"] = kFormatWords[static_cast<std::size_t>(format.kind)];
    json["header"] = format.header;
    json["striped"] = format.striped;
    json["fragment"] = format.fragment;
    json["inline-styles"] = format.inlineStyles;
    json["caption"] = format.caption;
    json["class"] = format.className;
    json["lang"] = format.lang;
    json["numbers-right"] = format.numbersRight;
    json["numbers"] = format.numberLocale;
    json["note"] = format.note;
    json["sticky"] = format.sticky;
    json["sticky-column"] = format.stickyColumn;
    json["row-header"] = format.rowHeader;
    json["links"] = format.links;
    json["interactive"] = format.interactive;
    json["columns"] = Json::array();
    for (const ColumnAttributes& column : look.columns) {
        Json entry;
        entry["align"] = kAlignWords[static_cast<std::size_t>(column.align)];
        entry["face"] = column.face;
        entry["size"] = sizeChoiceText(column.size);
        entry["bold"] = column.bold;
        entry["italic"] = column.italic;
        entry["number"] = column.number ? numberFormatJson(*column.number) : Json(nullptr);
        entry["total"] = column.total;
        json["columns"].push_back(entry);
    }
    // Text that is not UTF-8 is written with replacement characters, not lost.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The version is checked before any other key, so a look from a newer program is reported as an
// unknown version rather than as a list of unknown keys. Every other key falls back to the value a
// default Look has, or to the fallbacks given below.
Look readLook(std::string_view text, const std::string& name)
{
    const Json json = parseLook(text, name);
    const std::string versionKey(kVersionKey);
    if (!json.is_object() || !json.contains(versionKey))
        throw LookError(name, versionKey, "not a look (a look is a JSON object with this key)");
    const Json& version = json[versionKey];
    if (!version.is_number_integer() || version.get<long long>() < kOldestLookVersion ||
        version.get<long long>() > kLookVersion)
        throw LookError(name, versionKey,
                        "unknown version " + version.dump() + " (this program reads versions " +
                            std::to_string(kOldestLookVersion) + " to " + std::to_string(kLookVersion) + ")");

    Reader reader(json, kLookKeys, name, "");
    // Marks the version key read so checkAllRead does not refuse it.
    reader.find(versionKey);
    Look look;
    // Both a missing title and a null one leave the look without a fixed title.
    if (const Json* title = reader.find("title"); title != nullptr && !title->is_null()) {
        if (!title->is_string())
            reader.refuse("title", "not a text or null");
        look.title = title->get<std::string>();
    }
    // The background is limited to kBgcolorLength characters.
    look.bgcolor = reader.text("background", look.bgcolor, kBgcolorLength);
    look.align = static_cast<PageAlign>(reader.word("page-align", kAlignWords, 1, "alignment"));
    look.border = reader.boolean("border", false);
    PageFormat& format = look.format;
    format.kind = static_cast<PageKind>(reader.word("format", kFormatWords, 0, "format"));
    format.header = reader.boolean("header", false);
    format.striped = reader.boolean("striped", false);
    format.fragment = reader.boolean("fragment", false);
    format.inlineStyles = reader.boolean("inline-styles", false);
    format.numbersRight = reader.boolean("numbers-right", false);
    // Looks saved before these keys keep their pages as they were.
    format.sticky = reader.boolean("sticky", false);
    format.stickyColumn = reader.boolean("sticky-column", false);
    format.rowHeader = reader.boolean("row-header", false);
    format.links = reader.boolean("links", false);
    format.interactive = reader.boolean("interactive", false);
    format.caption = reader.text("caption", "");
    // The check runs after the fallback too, so PageFormat's default className must itself pass
    // isClassName, or every look without "class" would be refused.
    format.className = reader.text("class", format.className);
    if (!isClassName(format.className))
        reader.refuse("class", quotedValue(format.className) + " is not a letter, then letters, digits, '-' or '_'");
    format.numberLocale = reader.text("numbers", "");
    // An empty text means no number preset, and any other text must name one.
    if (!format.numberLocale.empty() && !presetFormat(format.numberLocale))
        reader.refuse("numbers",
                      quotedValue(format.numberLocale) + " is not one of " + joinWords(kNumberLocales, ", ", " or "));
    format.note = reader.text("note", "");
    format.lang = reader.text("lang", "");
    if (!format.lang.empty() && !isLanguageTag(format.lang))
        reader.refuse("lang", quotedValue(format.lang) + " is not a language tag such as en or sv-SE");
    // A missing "columns" leaves the list empty. Messages count entries from 1, so "columns[1]" is
    // look.columns[0].
    if (const Json* columns = reader.find("columns"); columns != nullptr) {
        if (!columns->is_array())
            reader.refuse("columns", "not a list");
        for (std::size_t i = 0; i < columns->size(); ++i)
            look.columns.push_back(readColumn((*columns)[i], name, "columns[" + std::to_string(i + 1) + "]"));
    }
    // Runs last, after every find, so any key no line above asked for is refused.
    reader.checkAllRead();
    return look;
}

}  // namespace tabvane
