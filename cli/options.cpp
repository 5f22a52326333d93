/*
 * Turns the command line into an Options value through one table of option specs, where each spec
 * pairs a long name, an optional short letter and value name, a help text and a lambda that stores
 * its value. parseOptionsOver builds getopt_long's tables from that list and sends every option
 * found to its lambda. Then it collects INPUTs, from the command line and any --files-from list,
 * and checks the options against one another. When --look names a file, the look is read into a
 * fresh Options and the whole command line is parsed again over it. usageText and the error
 * messages are built from the same table, so an option is added in one place.
 */
#include "cli/options.h"

#include "base/errors.h"
#include "cli/input_list.h"
#include "cli/output_folder.h"
#include "look/look_error.h"
#include "look/look_file_reading.h"
#include "page/locale_language.h"
#include "page/setting_words.h"
#include "records/dialect_rule.h"
#include "text/page_charset.h"
#include "text/quoted_value.h"
#include "text/text_decoding.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <span>
#include <string_view>
#include <system_error>

namespace tabvane::cli {
namespace {

// The index of `value` among `words`; a usage error naming the option and
// the words it takes otherwise.
int settingWord(std::span<const std::string_view> words, std::string_view option, std::string_view value)
{
    // The returned int is a position in `words`; the callers static_cast it to an enum, so each
    // word list's order decides which enum value a word gives.
    if (const auto index = wordIndex(words, value))
        return *index;
    // joinWords gets ", " and " or " as its separators, giving a message such as "--align takes
    // left, center or right, not ..." followed by the quoted value.
    throw UsageError(std::string(option) + " takes " + joinWords(words, ", ", " or ") + ", not " + quotedValue(value));
}

PageAlign parseAlign(std::string_view value)
{
    // The index into kAlignWords becomes the PageAlign, so the first word is the first enumerator.
    return static_cast<PageAlign>(settingWord(kAlignWords, "--align", value));
}

void parseDialect(Options& options, std::string_view value)
{
    // Both fields are set on every call, so a later --delimiter fully replaces an earlier one, and
    // "auto" passes the check below whatever dialectNamed gives for it.
    options.findDialect = value == "auto";
    options.dialect = dialectNamed(value);
    if (!options.dialect && !options.findDialect)
        throw UsageError("--delimiter takes comma, semicolon, tab or auto, not " + quotedValue(value));
}

PageKind parseFormat(std::string_view value)
{
    return static_cast<PageKind>(settingWord(kFormatWords, "--format", value));
}

unsigned parseJobs(std::string_view value)
{
    // from_chars into an unsigned refuses a leading minus, "" and overflow through `error`, and
    // "4x" through the end check; "0" and "300" pass parsing but fail the 1 to 256 range.
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > 256)
        throw UsageError("--jobs takes a number from 1 to 256, not " + quotedValue(value));
    return jobs;
}

std::int32_t parsePlaces(std::string_view value)
{
    // The word "written" is tested before any number parsing and gives the kPlacesAsWritten
    // sentinel instead of a count.
    if (value == "written")
        return kPlacesAsWritten;
    int places = -1;
    // The whole value must be digits within 0 to kMostPlaces; "-1", "2.5" and "" all throw, and
    // the -1 start value is never returned.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), places);
    if (error != std::errc() || end != value.data() + value.size() || places < 0 || places > kMostPlaces)
        throw UsageError("places takes a number from 0 to " + std::to_string(kMostPlaces) + " or written, not " +
                         quotedValue(value));
    return places;
}

std::string parseLocale(std::string_view option, std::string_view value)
{
    // presetFormat is only used here to test that the locale is known; the name is kept as text,
    // and applyColumnEdit looks the preset up again when it merges the edit into a column.
    if (!presetFormat(value))
        throw UsageError(std::string(option) + " takes " + joinWords(kNumberLocales, ", ", " or ") + ", not " +
                         quotedValue(value));
    return std::string(value);
}

// A number format's attribute of --column; false when it is none.
bool applyNumberAttribute(ColumnEdit& edit, std::string_view attribute)
{
    // The split is at the first '=', so "prefix=a=b" sets the prefix "a=b"; without '=', the name
    // is the whole attribute and the value is empty.
    const auto equals = attribute.find('=');
    const std::string_view name = attribute.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : attribute.substr(equals + 1);
    if (name == "percent") {
        // A bare "percent" means Scaled (times 100), while "percent=WORD" picks from
        // kPercentWords, such as "percent=written".
        edit.percent = equals == std::string_view::npos
                           ? PercentStyle::Scaled
                           : static_cast<PercentStyle>(settingWord(kPercentWords, "percent", value));
        return true;
    }
    // Every other number attribute takes a value.
    if (equals == std::string_view::npos)
        return false;
    // Returning false for an unknown name, or for a valued name written without '=' such as
    // "places", lets applyAttribute throw its "unknown column attribute" error. prefix, suffix and
    // empty keep the text as given, so "prefix=" sets an empty prefix, which differs from leaving
    // it unset.
    if (name == "format")
        edit.locale = parseLocale("format", value);
    else if (name == "places")
        edit.places = parsePlaces(value);
    else if (name == "group")
        edit.grouping = static_cast<Grouping>(settingWord(kGroupingWords, "group", value));
    else if (name == "decimal")
        edit.mark = static_cast<DecimalMark>(settingWord(kDecimalWords, "decimal", value));
    else if (name == "prefix")
        edit.prefix = std::string(value);
    else if (name == "suffix")
        edit.suffix = std::string(value);
    else if (name == "negative")
        edit.negative = static_cast<NegativeStyle>(settingWord(kNegativeWords, "negative", value));
    else if (name == "empty")
        edit.empty = std::string(value);
    else
        return false;
    return true;
}

// The columns of --total, each summed.
std::vector<ColumnEdit> parseTotals(const std::string& value)
{
    // Each comma-separated number becomes its own ColumnEdit with only `total` set: "2,5" gives
    // edits for columns 2 and 5.
    std::vector<ColumnEdit> edits;
    std::string_view rest = value;
    for (;;) {
        const auto comma = rest.find(',');
        const std::string_view number = rest.substr(0, comma);
        ColumnEdit edit;
        // An empty piece, as in "2,,5" or a trailing comma, fails from_chars, so the whole value
        // is refused. Duplicate numbers are not refused.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), edit.column);
        if (error != std::errc() || end != number.data() + number.size() || edit.column < 1 ||
            edit.column > kMaxColumnOption)
            throw UsageError("--total takes column numbers from 1 to " + std::to_string(kMaxColumnOption) +
                             ", comma-separated, not " + quotedValue(value));
        edit.total = true;
        edits.push_back(std::move(edit));
        // The loop ends only after the last piece, the one with no comma after it.
        if (comma == std::string_view::npos)
            return edits;
        rest.remove_prefix(comma + 1);
    }
}

void applyAttribute(ColumnEdit& edit, std::string_view attribute)
{
    // The tests run in order: alignment words first, then bold, italic, face= and size=, then the
    // number attributes, and anything left throws. face= takes the rest verbatim, but the caller
    // has already split at commas, so a face name cannot hold a comma.
    if (const auto align = wordIndex(kAlignWords, attribute))
        edit.align = *align;
    else if (attribute == "bold")
        edit.bold = true;
    else if (attribute == "italic")
        edit.italic = true;
    else if (attribute.starts_with("face="))
        edit.face = std::string(attribute.substr(5));
    else if (attribute.starts_with("size="))
        edit.size = settingWord(kSizeWords, "size", attribute.substr(5));
    else if (!applyNumberAttribute(edit, attribute))
        throw UsageError("unknown column attribute " + quotedValue(attribute));
}

// The last path component, without its last extension.
std::string stem(const std::string& input)
{
    // Only '/' separates folders. "dir/report.tar.gz" gives "report.tar", a leading dot as in
    // ".hidden" is kept because dot 0 is skipped, and a path ending in '/' gives "".
    const auto slash = input.find_last_of('/');
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot != 0)
        name.erase(dot);
    return name;
}

// The modern page's options that a Markdown table takes too.
bool markdownTakes(std::string_view option)
{
    return option == "--header" || option == "--caption";
}

// Notes an option that only the modern page has; its format to set.
PageFormat& modernOnly(Options& options, const char* name)
{
    // Names are kept in the order given, and checkCombination reports the first one. Returning the
    // format lets each table lambda record the option and set its field in one expression.
    options.modernOnly.emplace_back(name);
    return options.format;
}

// An empty name names nothing: not standard output, not the current folder.
const std::string& nonEmpty(const char* option, const std::string& name)
{
    if (name.empty())
        throw UsageError(std::string(option) + " takes a name, not an empty one");
    return name;
}

// Why getopt refused `written` (':' a missing value, '?' anything else), in
// the words GNU tools use: a long option by its full name, an abbreviation
// that fits several options with the candidates.
std::string refusal(int found, std::string_view written)
{
    // Each long option's getopt value is 256 plus its table index (see parseOptionsOver), so an
    // optopt of 256 or more leads straight back to the spec. For a known long option, '?' here
    // means a value was given to a flag, as in "--border=x".
    const std::vector<OptionSpec>& table = optionTable();
    if (optopt >= 256) {  // a long option getopt knew
        const std::string name = std::string("'--") + table[static_cast<std::size_t>(optopt - 256)].longName + "'";
        return "option " + name + (found == ':' ? " needs a value" : " doesn't allow an argument");
    }
    // A nonzero optopt below 256 is a short option letter; a '?' then means the letter is not in
    // the short option string at all.
    if (optopt != 0) {
        const std::string name = std::string("'-") + static_cast<char>(optopt) + "'";
        return found == ':' ? "option " + name + " needs a value" : "unknown option " + name;
    }
    // A long option getopt did not know, or could not tell from another.
    const std::string_view name = written.substr(0, written.find('='));
    std::string candidates;
    for (const OptionSpec& option : table) {
        if (name.size() > 2 && std::string_view(option.longName).starts_with(name.substr(2)))
            candidates.append(" '--").append(option.longName).append("'");
    }
    // Every candidate is appended with a leading space, so a space after position 0 means at least
    // two candidates. With none or one, the option is called unknown.
    if (candidates.find(' ', 1) != std::string::npos)
        return "option '" + std::string(name) + "' is ambiguous; possibilities:" + candidates;
    return "unknown option '" + std::string(name) + "'";
}

void takeListedInputs(Options& options)
{
    // --null only changes how a --files-from list is split, so on its own it is an error.
    if (!options.filesFrom) {
        if (options.nullSeparated)
            throw UsageError("--null goes with --files-from");
        return;
    }
    // A list read from standard input leaves nothing there for an INPUT '-', so naming both is
    // refused.
    if (*options.filesFrom == kStandardInput &&
        std::find(options.inputs.begin(), options.inputs.end(), kStandardInput) != options.inputs.end())
        throw UsageError("standard input cannot be both the list (--files-from -) and an INPUT");
    // The separator is NUL with --null and newline otherwise. readInputList gets options.inputs,
    // which already holds the command-line INPUTs.
    readInputList(*options.filesFrom, options.nullSeparated ? '\0' : '\n', options.inputs);
}

// No INPUT reads standard input, unless a person would have to type the
// table in, or the INPUTs come from a list.
void takeStandardInputByDefault(Options& options)
{
    // With --files-from, even an empty list does not fall back to standard input. takeListedInputs
    // runs first, so listed inputs are already counted here.
    if (!options.inputs.empty() || options.filesFrom)
        return;
    // A terminal on standard input means nothing is piped in, so reading it would wait for typing.
    if (::isatty(STDIN_FILENO))
        throw UsageError("no INPUT given; name the tables to convert, or send one through a pipe "
                         "(... | tabvane-convert)");
    options.inputs.emplace_back(kStandardInput);
}

// The options a look file gives, before the command line changes them.
Options lookOptions(const std::string& path)
{
    Look look;
    try {
        // A look file's own errors become usage errors with their message kept.
        look = readLookFile(path);
    } catch (const LookError& error) {
        throw UsageError(error.what());
    } catch (const OpenError& error) {
        // The file named once, as the converter names its inputs.
        const std::string what = error.what();
        // With no errno reason, the prefix the open message would repeat is dropped: as many
        // characters as cannotOpenMessage(path) has, plus two. std::min keeps a shorter message
        // from running past its end and yields "" instead.
        const std::string opening = cannotOpenMessage(path);
        throw UsageError(path + ": " +
                         (error.reason != 0 ? std::generic_category().message(error.reason)
                                            : what.substr(std::min(what.size(), opening.size() + 2))));
    }
    // Only the look's fields are copied into a default Options. look is set to the path, and
    // lookColumns marks that the look has been read, which parseOptionsOver tests to stop a second
    // read.
    Options options;
    options.look = path;
    options.title = look.title;
    options.page.bgcolor = look.bgcolor;
    options.page.align = look.align;
    options.page.border = look.border;
    options.format = look.format;
    options.lookColumns = look.columns;
    return options;
}

// Checks that need the whole command line.
void checkCombination(const Options& options)
{
    // format.kind may come from a look file or from --format, whichever came last. Example:
    // "--striped" with classic gives "--striped needs --format modern", while "--header" adds " or
    // markdown".
    if (options.format.kind == PageKind::Classic && !options.modernOnly.empty()) {
        const std::string& option = options.modernOnly.front();
        throw UsageError(option + " needs --format modern" + (markdownTakes(option) ? " or markdown" : ""));
    }
    // Markdown takes only --header and --caption of the modern-only options; the first other one
    // recorded is refused.
    if (options.format.kind == PageKind::Markdown) {
        for (const std::string& option : options.modernOnly) {
            if (!markdownTakes(option))
                throw UsageError(option + " needs --format modern, not markdown");
        }
    }
    // The sticky and interactive checks look at the final format, so their order on the command
    // line does not matter.
    if (options.format.sticky && !options.format.header)
        throw UsageError("--sticky needs --header: the header row is what stays in view");
    if (options.format.interactive && !options.format.header)
        throw UsageError("--interactive needs --header: a header cell is what sorts by its column");
    if (options.format.interactive && options.format.inlineStyles)
        throw UsageError("--interactive cannot go with --inline-styles: email programs drop scripts");
    // The remaining checks need the full input list, so they run after --files-from has been read
    // and standard input added.
    if (options.output && options.outputDir)
        throw UsageError("--output and --output-dir cannot go together");
    if (options.listSheets && options.inputs.size() > 1)
        throw UsageError("--list-sheets takes one INPUT");
    if (options.inputs.size() > 1 && !options.outputDir)
        throw UsageError("several INPUTs need --output-dir");
    // notAFolderOnTheWay gives the path that is in the way. When that path is the folder itself,
    // the message is shorter than when one of its parents blocks it.
    if (const auto blocking = options.outputDir ? notAFolderOnTheWay(*options.outputDir) : std::nullopt) {
        if (*blocking == *options.outputDir)
            throw UsageError("--output-dir " + *options.outputDir + " is there and is no folder");
        throw UsageError("--output-dir " + *options.outputDir + " cannot be made: " + *blocking +
                         " is there and is no folder");
    }
    // Each output page maps to the INPUT that claims it first. For example, "a/x.csv" and
    // "b/x.tsv" both become DIR/x.htm and are refused. The stored pointers point into
    // options.inputs, which the loop does not change.
    std::map<std::string, const std::string*> pages;
    for (const std::string& input : options.inputs) {
        // Without --output-dir there is no page path to compare, so the loop does nothing.
        if (!options.outputDir)
            break;
        if (input == kStandardInput)
            throw UsageError("standard input ('-') cannot go with --output-dir");
        const std::string page = outputPathFor(input, *options.outputDir, options.format.kind);
        const auto [at, fresh] = pages.emplace(page, &input);
        if (!fresh) {
            std::string clash = "'";
            clash.append(*at->second).append("' and '").append(input).append("' would both write ").append(page);
            throw UsageError(clash);
        }
    }
}

}  // namespace

const std::vector<OptionSpec>& optionTable()
{
    // Built once, on first call. The list's order sets each long option's getopt value (256 plus
    // its index), the order of the help text and how refusal finds a name. A null value name makes
    // an option a flag with no argument.
    static const std::vector<OptionSpec> table = {
        {"output", 'o', "FILE", "write the page to FILE; '-' is standard output (default)",
         [](Options& o, const std::string& v) { o.output = nonEmpty("--output", v); }},
        {"output-dir", 0, "DIR",
         "write each INPUT's page to DIR/<name without extension>.htm (.md for markdown); DIR is made, with its "
         "parents, when missing",
         [](Options& o, const std::string& v) { o.outputDir = nonEmpty("--output-dir", v); }},
        {"title", 0, "TEXT", "page title (default: INPUT as given)",
         [](Options& o, const std::string& v) { o.title = v; }},
        {"bgcolor", 0, "TEXT", "background colour, at most 6 characters (default: FFFFFF)",
         [](Options& o, const std::string& v) {
             // The limit applies to characterCount(v) rather than v.size().
             if (characterCount(v) > kBgcolorLength)
                 throw UsageError("--bgcolor takes at most " + std::to_string(kBgcolorLength) + " characters, not " +
                                  quotedValue(v));
             o.page.bgcolor = v;
         }},
        {"align", 0, "left|center|right", "page alignment (default: center)",
         [](Options& o, const std::string& v) { o.page.align = parseAlign(v); }},
        {"border", 0, nullptr, "draw the table border", [](Options& o, const std::string&) { o.page.border = true; }},
        {"delimiter", 0, "comma|semicolon|tab|auto",
         "split at this instead of what INPUT's extension says (.csv comma with quotes, .skv semicolon, "
         "others TAB); auto: found from the first records, as for standard input",
         [](Options& o, const std::string& v) { parseDialect(o, v); }},
        {"sheet", 0, "NAME|N",
         "the sheet of a workbook (.xlsx, .xlsm, .ods) to convert, by its name or its number from 1 (default: the "
         "sheet active when it was saved)",
         [](Options& o, const std::string& v) { o.sheet = nonEmpty("--sheet", v); }},
        {"list-sheets", 0, nullptr, "print the names of a workbook's sheets, one a line, and convert nothing",
         [](Options& o, const std::string&) { o.listSheets = true; }},
        {"charset", 0, "NAME", "character set the page states (default: utf-8 or the guessed code page)",
         [](Options& o, const std::string& v) {
             // The value is checked by isCharsetName and stored as given.
             if (!isCharsetName(v))
                 throw UsageError("--charset takes a character set name, not " + quotedValue(v));
             o.page.charset = v;
         }},
        {"column", 0, "N:ATTRS",
         "look of column N (1 to 1000000); ATTRS is a comma-separated list of left, center, right, bold, italic, "
         "face=NAME, size=S with S one of +4 +3 +2 +1 0 -1 -2, and for its numbers format=LOCALE (en de fr de-CH "
         "sv), places=N (0 to 10, or written), group=comma|dot|space|nbsp|nnbsp|apostrophe|none, decimal=dot|comma, "
         "percent (times 100; percent=written: as written), prefix=TEXT, suffix=TEXT, "
         "negative=minus|sign|parens|red, empty=TEXT; repeatable",
         [](Options& o, const std::string& v) { o.columns.push_back(parseColumnEdit(v)); }},
        {"look", 0, "FILE",
         "start from the look saved in FILE (.tvlook, Format > Save Look in the window); the other options change it",
         [](Options& o, const std::string& v) { o.look = v; }},
        {"save-look", 0, "FILE",
         "write the look the other options describe (a --look file's, changed by them) to FILE, a .tvlook file, "
         "instead of converting; it takes no INPUT",
         [](Options& o, const std::string& v) { o.saveLook = nonEmpty("--save-look", v); }},
        {"format", 0, "classic|modern|markdown",
         "the page: classic (FONT tags, the default), modern (HTML5 with one style sheet) or markdown (a "
         "GitHub-flavoured pipe table)",
         [](Options& o, const std::string& v) { o.format.kind = parseFormat(v); }},
        {"header", 0, nullptr, "modern page and markdown: the first row is the header row",
         [](Options& o, const std::string&) { modernOnly(o, "--header").header = true; }},
        {"striped", 0, nullptr, "modern page: striped rows",
         [](Options& o, const std::string&) { modernOnly(o, "--striped").striped = true; }},
        {"fragment", 0, nullptr, "modern page: only the style block and the table, to paste into a page",
         [](Options& o, const std::string&) { modernOnly(o, "--fragment").fragment = true; }},
        {"caption", 0, "TEXT", "modern page and markdown: the table's caption",
         [](Options& o, const std::string& v) { modernOnly(o, "--caption").caption = v; }},
        {"class", 0, "NAME",
         "modern page: the table's class name, and the prefix of a fragment's classes (default: tabvane)",
         [](Options& o, const std::string& v) {
             // The rule in the message is what isClassName is taken to test; a refused name leaves
             // the earlier class, and no modern-only record is added.
             if (!isClassName(v))
                 throw UsageError("--class takes a letter, then letters, digits, '-' or '_', not " + quotedValue(v));
             modernOnly(o, "--class").className = v;
         }},
        {"inline-styles", 0, nullptr,
         "modern page: styles on the elements themselves, no style block, the form email programs keep",
         [](Options& o, const std::string&) { modernOnly(o, "--inline-styles").inlineStyles = true; }},
        {"lang", 0, "TAG", "modern page: the language of the text, such as en or sv-SE",
         [](Options& o, const std::string& v) {
             // The tag is checked before it is recorded, so a bad tag gives its own error rather
             // than a format error.
             if (!isLanguageTag(v))
                 throw UsageError("--lang takes a language tag such as en or sv-SE, not " + quotedValue(v));
             modernOnly(o, "--lang").lang = v;
         }},
        {"sticky", 0, nullptr, "modern page: the header row stays in view while the table scrolls (needs --header)",
         [](Options& o, const std::string&) { modernOnly(o, "--sticky").sticky = true; }},
        {"sticky-column", 0, nullptr, "modern page: the first column stays in view while the table scrolls sideways",
         [](Options& o, const std::string&) { modernOnly(o, "--sticky-column").stickyColumn = true; }},
        {"row-header", 0, nullptr, "modern page: the first column's cells below the header are row headers",
         [](Options& o, const std::string&) { modernOnly(o, "--row-header").rowHeader = true; }},
        {"links", 0, nullptr, "modern page: a cell whose whole text is an http:, https: or mailto: address links to it",
         [](Options& o, const std::string&) { modernOnly(o, "--links").links = true; }},
        {"interactive", 0, nullptr,
         "modern page: a script in the page sorts by a header cell's column when it is pressed, and a search box "
         "shows only the rows holding its text (needs --header; not with --inline-styles)",
         [](Options& o, const std::string&) { modernOnly(o, "--interactive").interactive = true; }},
        {"numbers-right", 0, nullptr,
         "align right every column whose cells below the first row are numbers (--column wins)",
         [](Options& o, const std::string&) { o.format.numbersRight = true; }},
        {"numbers", 0, "LOCALE",
         "write every number column's numbers as LOCALE does: en 1,234.56, de 1.234,56, fr 1 234,56, de-CH "
         "1'234.56, sv 1 234,56 (--column wins)",
         [](Options& o, const std::string& v) { o.format.numberLocale = parseLocale("--numbers", v); }},
        {"total", 0, "N[,N...]",
         "modern page: a footer row with the exact sum of each column N's numbers; \"Total\" in the first column "
         "unless it is summed",
         [](Options& o, const std::string& v) {
             // The call only records --total for checkCombination; its returned format is not
             // used.
             modernOnly(o, "--total");
             // The total edits join o.columns beside the --column edits, in command-line order.
             for (ColumnEdit& edit : parseTotals(v))
                 o.columns.push_back(std::move(edit));
         }},
        {"note", 0, "TEXT", "modern page: a last footer row across all columns, for a source or a footnote",
         [](Options& o, const std::string& v) { modernOnly(o, "--note").note = v; }},
        {"files-from", 0, "FILE",
         "convert the INPUTs named in FILE too, one a line ('-': standard input), for batches larger than a "
         "command line holds",
         [](Options& o, const std::string& v) { o.filesFrom = v; }},
        {"null", '0', nullptr, "the names in --files-from end at NUL bytes, as find -print0 writes them",
         [](Options& o, const std::string&) { o.nullSeparated = true; }},
        {"jobs", 'j', "N", "convert N inputs at a time (default: the number of processors)",
         [](Options& o, const std::string& v) { o.jobs = parseJobs(v); }},
        {"verbose", 'v', nullptr,
         "say on standard error which delimiter was found for an input, which decimal mark a column that could "
         "be read either way was read with, and how many cells were not numbers in a summed column",
         [](Options& o, const std::string&) { o.verbose = true; }},
        {"quiet", 'q', nullptr,
         "say nothing of warnings (a quote never closed, text that is not valid UTF-8); errors are still said",
         [](Options& o, const std::string&) { o.quiet = true; }},
        {"help", 'h', nullptr, "show this help",
         [](Options& o, const std::string&) { o.action = Options::Action::Help; }},
        {"version", 0, nullptr, "show the version",
         [](Options& o, const std::string&) { o.action = Options::Action::Version; }},
    };
    // The same static list serves every call, so the OptionSpec pointers and getopt values stay
    // valid between parses.
    return table;
}

ColumnEdit parseColumnEdit(const std::string& option)
{
    // The column number is everything before the first colon: "3:bold,right" gives column 3, bold
    // and right-aligned.
    const auto colon = option.find(':');
    const std::string_view number = std::string_view(option).substr(0, colon);
    ColumnEdit edit;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), edit.column);
    // A missing colon is tested first because substr(0, npos) would otherwise parse the whole
    // value as the number, so "3" is refused.
    if (colon == std::string::npos || error != std::errc() || end != number.data() + number.size() || edit.column < 1 ||
        edit.column > kMaxColumnOption)
        throw UsageError("--column takes N:ATTRS with N from 1 to " + std::to_string(kMaxColumnOption) + ", not " +
                         quotedValue(option));
    std::string_view attributes = std::string_view(option).substr(colon + 1);
    for (;;) {
        const auto comma = attributes.find(',');
        // Each comma-separated attribute is applied in turn, and a later one of the same kind
        // overwrites an earlier one in this edit.
        applyAttribute(edit, attributes.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        attributes.remove_prefix(comma + 1);
    }
    return edit;
}

void applyColumnEdit(ColumnTable& columns, const ColumnEdit& edit)
{
    // Only fields the edit sets are applied, so several edits of one column combine. bold and
    // italic can only be turned on, never off.
    if (edit.align)
        columns.setAlign(edit.column, *edit.align);
    if (edit.size)
        columns.setSize(edit.column, *edit.size);
    if (edit.face)
        columns.setFace(edit.column, *edit.face);
    if (edit.bold)
        columns.setBold(edit.column, true);
    if (edit.italic)
        columns.setItalic(edit.column, true);
    if (edit.total)
        columns.setTotal(edit.column, true);
    if (edit.formatsNumbers()) {
        // The merge starts from the column's current number format, or a default one. The locale
        // preset is applied before the single fields, so "format=de,places=2" gives de's marks
        // with 2 places in either order.
        NumberFormat format = columns.column(edit.column).number.value_or(NumberFormat{});
        if (edit.locale)
            format = *presetFormat(*edit.locale, format);
        format.places = edit.places.value_or(format.places);
        format.grouping = edit.grouping.value_or(format.grouping);
        format.mark = edit.mark.value_or(format.mark);
        format.percent = edit.percent.value_or(format.percent);
        format.prefix = edit.prefix.value_or(format.prefix);
        format.suffix = edit.suffix.value_or(format.suffix);
        format.negative = edit.negative.value_or(format.negative);
        format.empty = edit.empty.value_or(format.empty);
        columns.setNumberFormat(edit.column, format);
    }
}

Options parseOptions(int argc, char* argv[])
{
    // Parsing starts from default Options. parseOptionsOver may replace that start with a look
    // file's options.
    return parseOptionsOver(Options{}, argc, argv);
}

Options parseOptionsOver(Options start, int argc, char* argv[])
{
    const std::vector<OptionSpec>& table = optionTable();
    std::vector<option> longOptions;
    // The leading ':' makes getopt return ':' instead of '?' for a missing value, which refusal
    // words differently.
    std::string shortOptions = ":";
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A value name in the spec decides whether getopt requires an argument.
        const int has = table[i].valueName ? required_argument : no_argument;
        // Values from 256 up cannot clash with any short option character, so `found` alone tells
        // long from short.
        longOptions.push_back({table[i].longName, has, nullptr, static_cast<int>(256 + i)});
        if (table[i].shortName != 0)
            shortOptions += std::string(1, table[i].shortName) + (table[i].valueName ? ":" : "");
    }
    // getopt_long needs a final all-zero entry to mark the end of the array.
    longOptions.push_back({nullptr, 0, nullptr, 0});

    Options options = std::move(start);
    // opterr 0 silences getopt's own messages, since refusal writes them.
    opterr = 0;
    // Setting optind to 0 also resets getopt's internal state, which the look re-parse below
    // needs.
    optind = 0;  // a full restart of getopt, so that parsing can run again
    for (;;) {
        const int found = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr);
        if (found == -1)
            break;
        if (found == ':' || found == '?')
            throw UsageError(refusal(found, argv[optind - 1]));
        const OptionSpec* chosen = nullptr;
        if (found >= 256) {
            chosen = &table[static_cast<std::size_t>(found - 256)];
        } else {
            // getopt_long only returns letters from shortOptions, which were built from this
            // table, so a match is always found.
            for (const OptionSpec& candidate : table) {
                if (candidate.shortName == found)
                    chosen = &candidate;
            }
        }
        // A flag's lambda gets "" because optarg is null for options without a value.
        chosen->apply(options, optarg ? optarg : "");
        // --help and --version return at once, skipping input collection and every check.
        if (options.action != Options::Action::Convert)
            return options;
    }
    // A look is the ground the command line changes: read it, then the
    // command line again over it.
    if (options.look && !options.lookColumns)
        return parseOptionsOver(lookOptions(*options.look), argc, argv);
    // What getopt leaves after optind are INPUTs; GNU getopt_long moves them there by default, so
    // INPUTs may come between options.
    for (int i = optind; i < argc; ++i)
        options.inputs.emplace_back(argv[i]);
    // Saving a look skips input collection and the standard-input default, so a terminal on
    // standard input is no error, but the option combinations are still checked.
    if (options.saveLook) {
        if (!options.inputs.empty() || options.filesFrom || options.output || options.outputDir)
            throw UsageError("--save-look writes a look, not pages: it takes no INPUT, --files-from, --output "
                             "or --output-dir");
        checkCombination(options);
        return options;
    }
    takeListedInputs(options);
    takeStandardInputByDefault(options);
    checkCombination(options);
    // A page states its language; without one asked for, the user's.
    if (options.format.lang.empty())
        options.format.lang = environmentLanguage();
    return options;
}

std::string usageText()
{
    std::string text = "Usage: tabvane-convert [OPTIONS] [INPUT...]\n"
                       "Turn delimited tables (comma CSV in .csv files, ';' in .skv files, TAB in others)\n"
                       "into HTML pages, and the sheets of workbooks (.xlsx, .xlsm, .ods, known by their\n"
                       "content) as the spreadsheet shows them. INPUT '-' is standard input, read when no\n"
                       "INPUT is given; its delimiter is found from its first records. Several INPUTs\n"
                       "need --output-dir.\n"
                       "\n";
    for (const OptionSpec& option : optionTable()) {
        // Options without a short letter get six spaces, which lines their long names up under
        // those with one.
        std::string left = option.shortName ? std::string("  -") + option.shortName + ", " : std::string("      ");
        left += std::string("--") + option.longName;
        if (option.valueName)
            left += std::string(" ") + option.valueName;
        // Help texts wrap at 80 columns, indented under their own column.
        constexpr std::size_t kIndent = 30;
        std::string help = option.help;
        // A left column shorter than 30 is padded so its help starts at column 30; a longer one
        // ends its line, and the help starts on the next line, indented 30.
        std::string line = left.size() < kIndent ? left + std::string(kIndent - left.size(), ' ')
                                                 : left + "\n" + std::string(kIndent, ' ');
        // width counts the characters after the last newline: 30 in both cases.
        std::size_t width = line.size() - line.rfind('\n') - 1;
        while (!help.empty()) {
            std::size_t take = help.size();
            if (width + take > 80) {
                // The break goes at the last space at or before index 80 - width, so with width 30
                // the line keeps at most 50 help characters.
                take = help.rfind(' ', 80 - width);
                if (take == std::string::npos || take == 0)
                    take = help.find(' ');
                if (take == std::string::npos)
                    take = help.size();
            }
            line += help.substr(0, take);
            help.erase(0, take);
            // The space at a break is dropped so the next line starts at the indent.
            if (!help.empty() && help.front() == ' ')
                help.erase(0, 1);
            if (!help.empty()) {
                line += "\n" + std::string(kIndent, ' ');
                width = kIndent;
            }
        }
        text += line + "\n";
    }
    // The exit codes are listed here only as text.
    text += "\nExit status: 0 on success, 1 when a conversion failed, 2 for a bad command line.\n";
    return text;
}

std::string outputPathFor(const std::string& input, const std::string& outputDir, PageKind kind)
{
    std::string folder = outputDir;
    // A slash is added unless the folder is empty or already ends in one, so "out" and "out/" give
    // the same page: "out/x" plus pageExtension(kind) for "data/x.csv".
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + stem(input) + std::string(pageExtension(kind));
}

}  // namespace tabvane::cli
