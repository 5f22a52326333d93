#include "options.h"

#include "delimiter_rule.h"
#include "text_decoding.h"

#include <getopt.h>

#include <charconv>
#include <string_view>

namespace tabvane::cli {
namespace {

PageAlign parseAlign(std::string_view value)
{
    if (value == "left")
        return PageAlign::Left;
    if (value == "center")
        return PageAlign::Center;
    if (value == "right")
        return PageAlign::Right;
    throw UsageError("--align takes left, center or right, not '" + std::string(value) + "'");
}

std::string parseDelimiter(std::string_view value)
{
    if (value == "semicolon")
        return std::string(kSemicolon);
    if (value == "tab")
        return std::string(kTab);
    throw UsageError("--delimiter takes semicolon or tab, not '" + std::string(value) + "'");
}

std::int32_t parseSize(std::string_view value)
{
    for (int i = 0; i < kSizeChoiceCount; ++i) {
        if (kSizeChoices[i] == value)
            return i;
    }
    throw UsageError("size takes +4, +3, +2, +1, 0, -1 or -2, not '" + std::string(value) + "'");
}

void applyAttribute(ColumnEdit& edit, std::string_view attribute)
{
    if (attribute == "left")
        edit.align = AlignLeft;
    else if (attribute == "center")
        edit.align = AlignCenter;
    else if (attribute == "right")
        edit.align = AlignRight;
    else if (attribute == "bold")
        edit.bold = true;
    else if (attribute == "italic")
        edit.italic = true;
    else if (attribute.starts_with("face="))
        edit.face = std::string(attribute.substr(5));
    else if (attribute.starts_with("size="))
        edit.size = parseSize(attribute.substr(5));
    else
        throw UsageError("unknown column attribute '" + std::string(attribute) + "'");
}

}  // namespace

ColumnEdit parseColumnEdit(const std::string& option)
{
    const auto colon = option.find(':');
    const std::string_view number = std::string_view(option).substr(0, colon);
    ColumnEdit edit;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), edit.column);
    if (colon == std::string::npos || error != std::errc() || end != number.data() + number.size() || edit.column < 1 ||
        edit.column > kMaxColumnOption)
        throw UsageError("--column takes N:ATTRS with N from 1 to " + std::to_string(kMaxColumnOption) + ", not '" +
                         option + "'");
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
    enum LongOnly { Title = 256, BgColor, Align, Border, Delimiter, Column, Version };
    static const option longOptions[] = {
        {"output", required_argument, nullptr, 'o'},      {"title", required_argument, nullptr, Title},
        {"bgcolor", required_argument, nullptr, BgColor}, {"align", required_argument, nullptr, Align},
        {"border", no_argument, nullptr, Border},         {"delimiter", required_argument, nullptr, Delimiter},
        {"column", required_argument, nullptr, Column},   {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, Version},       {nullptr, 0, nullptr, 0},
    };
    Options options;
    std::optional<std::string> title;
    opterr = 0;
    optind = 0;  // a full restart of getopt, so that parsing can run again
    for (;;) {
        const int option = getopt_long(argc, argv, ":o:h", longOptions, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'o': options.output = optarg; break;
        case Title: title = optarg; break;
        case BgColor:
            if (characterCount(optarg) > 6)
                throw UsageError(std::string("--bgcolor takes at most 6 characters, not '") + optarg + "'");
            options.page.bgcolor = optarg;
            break;
        case Align: options.page.align = parseAlign(optarg); break;
        case Border: options.page.border = true; break;
        case Delimiter: options.delimiter = parseDelimiter(optarg); break;
        case Column: options.columns.push_back(parseColumnEdit(optarg)); break;
        case 'h': options.action = Options::Action::Help; return options;
        case Version: options.action = Options::Action::Version; return options;
        case ':':
            if (optopt != 0 && optopt < 256)
                throw UsageError(std::string("option '-") + static_cast<char>(optopt) + "' needs a value");
            throw UsageError(std::string("option '") + argv[optind - 1] + "' needs a value");
        default:
            if (optopt != 0)
                throw UsageError(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
            throw UsageError(std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    if (optind != argc - 1)
        throw UsageError(optind >= argc ? "no INPUT file given" : "only one INPUT file is taken");
    options.input = argv[optind];
    options.page.title = title.value_or(options.input);
    return options;
}

const char* usageText()
{
    return "Usage: tabvane-convert [OPTIONS] INPUT\n"
           "Turn a delimited table (';' in .skv files, TAB in others) into an HTML page.\n"
           "\n"
           "  -o, --output FILE       write the page to FILE (default: standard output)\n"
           "      --title TEXT        page title (default: INPUT as given)\n"
           "      --bgcolor TEXT      background colour, at most 6 characters (default: FFFFFF)\n"
           "      --align left|center|right   page alignment (default: center)\n"
           "      --border            draw the table border\n"
           "      --delimiter semicolon|tab   override the delimiter chosen by INPUT's extension\n"
           "      --column N:ATTRS    look of column N (from 1); ATTRS is a comma-separated list of\n"
           "                          left, center, right, bold, italic, face=NAME,\n"
           "                          size=S with S one of +4 +3 +2 +1 0 -1 -2\n"
           "  -h, --help              show this help\n"
           "      --version           show the version\n";
}

}  // namespace tabvane::cli
