#include "cli/options.h"

#include "base/errors.h"
#include "cli/input_list.h"
#include "cli/output_folder.h"
#include "look/look_error.h"
#include "look/look_file_reading.h"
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
    if (const auto index = wordIndex(words, value))
        return *index;
    throw UsageError(std::string(option) + " takes " + joinWords(words, ", ", " or ") + ", not " + quotedValue(value));
}

PageAlign parseAlign(std::string_view value)
{
    return static_cast<PageAlign>(settingWord(kAlignWords, "--align", value));
}

void parseDialect(Options& options, std::string_view value)
{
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
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > 256)
        throw UsageError("--jobs takes a number from 1 to 256, not " + quotedValue(value));
    return jobs;
}

void applyAttribute(ColumnEdit& edit, std::string_view attribute)
{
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
    else
        throw UsageError("unknown column attribute " + quotedValue(attribute));
}

// The last path component, without its last extension.
std::string stem(const std::string& input)
{
    const auto slash = input.find_last_of('/');
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot != 0)
        name.erase(dot);
    return name;
}

// Notes an option that only the modern page has; its format to set.
PageFormat& modernOnly(Options& options, const char* name)
{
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

void takeListedInputs(Options& options)
{
    if (!options.filesFrom) {
        if (options.nullSeparated)
            throw UsageError("--null goes with --files-from");
        return;
    }
    if (*options.filesFrom == kStandardInput &&
        std::find(options.inputs.begin(), options.inputs.end(), kStandardInput) != options.inputs.end())
        throw UsageError("standard input cannot be both the list (--files-from -) and an INPUT");
    readInputList(*options.filesFrom, options.nullSeparated ? '\0' : '\n', options.inputs);
}

// No INPUT reads standard input, unless a person would have to type the
// table in, or the INPUTs come from a list.
void takeStandardInputByDefault(Options& options)
{
    if (!options.inputs.empty() || options.filesFrom)
        return;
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
        look = readLookFile(path);
    } catch (const LookError& error) {
        throw UsageError(error.what());
    } catch (const OpenError& error) {
        const std::string what = error.what();
        const std::string opening = cannotOpenMessage(path);
        throw UsageError("cannot read the look " + path + ": " +
                         (error.reason != 0 ? std::generic_category().message(error.reason)
                                            : what.substr(std::min(what.size(), opening.size() + 2))));
    }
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
    if (options.format.kind == PageKind::Classic && !options.modernOnly.empty())
        throw UsageError(options.modernOnly.front() + " needs --format modern");
    if (options.output && options.outputDir)
        throw UsageError("--output and --output-dir cannot go together");
    if (options.listSheets && options.inputs.size() > 1)
        throw UsageError("--list-sheets takes one INPUT");
    if (options.inputs.size() > 1 && !options.outputDir)
        throw UsageError("several INPUTs need --output-dir");
    if (const auto blocking = options.outputDir ? notAFolderOnTheWay(*options.outputDir) : std::nullopt) {
        if (*blocking == *options.outputDir)
            throw UsageError("--output-dir " + *options.outputDir + " is there and is no folder");
        throw UsageError("--output-dir " + *options.outputDir + " cannot be made: " + *blocking +
                         " is there and is no folder");
    }
    std::map<std::string, const std::string*> pages;
    for (const std::string& input : options.inputs) {
        if (!options.outputDir)
            break;
        if (input == kStandardInput)
            throw UsageError("standard input ('-') cannot go with --output-dir");
        const std::string page = outputPathFor(input, *options.outputDir);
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
    static const std::vector<OptionSpec> table = {
        {"output", 'o', "FILE", "write the page to FILE; '-' is standard output (default)",
         [](Options& o, const std::string& v) { o.output = nonEmpty("--output", v); }},
        {"output-dir", 0, "DIR",
         "write each INPUT's page to DIR/<name without extension>.htm; DIR is made, with its parents, "
         "when missing",
         [](Options& o, const std::string& v) { o.outputDir = nonEmpty("--output-dir", v); }},
        {"title", 0, "TEXT", "page title (default: INPUT as given)",
         [](Options& o, const std::string& v) { o.title = v; }},
        {"bgcolor", 0, "TEXT", "background colour, at most 6 characters (default: FFFFFF)",
         [](Options& o, const std::string& v) {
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
             if (!isCharsetName(v))
                 throw UsageError("--charset takes a character set name, not " + quotedValue(v));
             o.page.charset = v;
         }},
        {"column", 0, "N:ATTRS",
         "look of column N (1 to 1000000); ATTRS is a comma-separated list of left, center, right, bold, italic, "
         "face=NAME, size=S with S one of +4 +3 +2 +1 0 -1 -2; repeatable",
         [](Options& o, const std::string& v) { o.columns.push_back(parseColumnEdit(v)); }},
        {"look", 0, "FILE",
         "start from the look saved in FILE (.tvlook, Format > Save Look in the window); the other options change it",
         [](Options& o, const std::string& v) { o.look = v; }},
        {"format", 0, "classic|modern",
         "the page: classic (FONT tags, the default) or modern (HTML5 with one style sheet)",
         [](Options& o, const std::string& v) { o.format.kind = parseFormat(v); }},
        {"header", 0, nullptr, "modern page: the first row is the header row",
         [](Options& o, const std::string&) { modernOnly(o, "--header").header = true; }},
        {"striped", 0, nullptr, "modern page: striped rows",
         [](Options& o, const std::string&) { modernOnly(o, "--striped").striped = true; }},
        {"fragment", 0, nullptr, "modern page: only the style block and the table, to paste into a page",
         [](Options& o, const std::string&) { modernOnly(o, "--fragment").fragment = true; }},
        {"caption", 0, "TEXT", "modern page: the table's caption",
         [](Options& o, const std::string& v) { modernOnly(o, "--caption").caption = v; }},
        {"class", 0, "NAME",
         "modern page: the table's class name, and the prefix of a fragment's classes (default: tabvane)",
         [](Options& o, const std::string& v) {
             if (!isClassName(v))
                 throw UsageError("--class takes a letter, then letters, digits, '-' or '_', not " + quotedValue(v));
             modernOnly(o, "--class").className = v;
         }},
        {"inline-styles", 0, nullptr,
         "modern page: styles on the elements themselves, no style block, the form email programs keep",
         [](Options& o, const std::string&) { modernOnly(o, "--inline-styles").inlineStyles = true; }},
        {"lang", 0, "TAG", "modern page: the language of the text, such as en or sv-SE",
         [](Options& o, const std::string& v) {
             if (!isLanguageTag(v))
                 throw UsageError("--lang takes a language tag such as en or sv-SE, not " + quotedValue(v));
             modernOnly(o, "--lang").lang = v;
         }},
        {"numbers-right", 0, nullptr,
         "align right every column whose cells below the first row are numbers (--column wins)",
         [](Options& o, const std::string&) { o.format.numbersRight = true; }},
        {"files-from", 0, "FILE",
         "convert the INPUTs named in FILE too, one a line ('-': standard input), for batches larger than a "
         "command line holds",
         [](Options& o, const std::string& v) { o.filesFrom = v; }},
        {"null", '0', nullptr, "the names in --files-from end at NUL bytes, as find -print0 writes them",
         [](Options& o, const std::string&) { o.nullSeparated = true; }},
        {"jobs", 'j', "N", "convert N inputs at a time (default: the number of processors)",
         [](Options& o, const std::string& v) { o.jobs = parseJobs(v); }},
        {"verbose", 'v', nullptr, "say on standard error which delimiter was found for an input",
         [](Options& o, const std::string&) { o.verbose = true; }},
        {"help", 'h', nullptr, "show this help",
         [](Options& o, const std::string&) { o.action = Options::Action::Help; }},
        {"version", 0, nullptr, "show the version",
         [](Options& o, const std::string&) { o.action = Options::Action::Version; }},
    };
    return table;
}

ColumnEdit parseColumnEdit(const std::string& option)
{
    const auto colon = option.find(':');
    const std::string_view number = std::string_view(option).substr(0, colon);
    ColumnEdit edit;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), edit.column);
    if (colon == std::string::npos || error != std::errc() || end != number.data() + number.size() || edit.column < 1 ||
        edit.column > kMaxColumnOption)
        throw UsageError("--column takes N:ATTRS with N from 1 to " + std::to_string(kMaxColumnOption) + ", not " +
                         quotedValue(option));
    std::string_view attributes = std::string_view(option).substr(colon + 1);
    for (;;) {
        const auto comma = attributes.find(',');
        applyAttribute(edit, attributes.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        attributes.remove_prefix(comma + 1);
    }
    return edit;
}

void applyColumnEdit(ColumnTable& columns, const ColumnEdit& edit)
{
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
}

Options parseOptions(int argc, char* argv[])
{
    return parseOptionsOver(Options{}, argc, argv);
}

Options parseOptionsOver(Options start, int argc, char* argv[])
{
    const std::vector<OptionSpec>& table = optionTable();
    std::vector<option> longOptions;
    std::string shortOptions = ":";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int has = table[i].valueName ? required_argument : no_argument;
        longOptions.push_back({table[i].longName, has, nullptr, static_cast<int>(256 + i)});
        if (table[i].shortName != 0)
            shortOptions += std::string(1, table[i].shortName) + (table[i].valueName ? ":" : "");
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    Options options = std::move(start);
    opterr = 0;
    optind = 0;  // a full restart of getopt, so that parsing can run again
    for (;;) {
        const int found = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr);
        if (found == -1)
            break;
        if (found == ':') {
            if (optopt != 0 && optopt < 256)
                throw UsageError(std::string("option '-") + static_cast<char>(optopt) + "' needs a value");
            throw UsageError("option " + quotedValue(argv[optind - 1]) + " needs a value");
        }
        const OptionSpec* chosen = nullptr;
        if (found >= 256) {
            chosen = &table[static_cast<std::size_t>(found - 256)];
        } else {
            for (const OptionSpec& candidate : table) {
                if (found != '?' && candidate.shortName == found)
                    chosen = &candidate;
            }
        }
        if (chosen == nullptr) {
            if (optopt != 0)
                throw UsageError(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
            throw UsageError("unknown option " + quotedValue(argv[optind - 1]));
        }
        chosen->apply(options, optarg ? optarg : "");
        if (options.action != Options::Action::Convert)
            return options;
    }
    // A look is the ground the command line changes: read it, then the
    // command line again over it.
    if (options.look && !options.lookColumns)
        return parseOptionsOver(lookOptions(*options.look), argc, argv);
    for (int i = optind; i < argc; ++i)
        options.inputs.emplace_back(argv[i]);
    takeListedInputs(options);
    takeStandardInputByDefault(options);
    checkCombination(options);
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
        std::string left = option.shortName ? std::string("  -") + option.shortName + ", " : std::string("      ");
        left += std::string("--") + option.longName;
        if (option.valueName)
            left += std::string(" ") + option.valueName;
        // Help texts wrap at 80 columns, indented under their own column.
        constexpr std::size_t kIndent = 30;
        std::string help = option.help;
        std::string line = left.size() < kIndent ? left + std::string(kIndent - left.size(), ' ')
                                                 : left + "\n" + std::string(kIndent, ' ');
        std::size_t width = line.size() - line.rfind('\n') - 1;
        while (!help.empty()) {
            std::size_t take = help.size();
            if (width + take > 80) {
                take = help.rfind(' ', 80 - width);
                if (take == std::string::npos || take == 0)
                    take = help.find(' ');
                if (take == std::string::npos)
                    take = help.size();
            }
            line += help.substr(0, take);
            help.erase(0, take);
            if (!help.empty() && help.front() == ' ')
                help.erase(0, 1);
            if (!help.empty()) {
                line += "\n" + std::string(kIndent, ' ');
                width = kIndent;
            }
        }
        text += line + "\n";
    }
    text += "\nExit status: 0 on success, 1 when a conversion failed, 2 for a bad command line.\n";
    return text;
}

std::string outputPathFor(const std::string& input, const std::string& outputDir)
{
    std::string folder = outputDir;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + stem(input) + ".htm";
}

}  // namespace tabvane::cli
