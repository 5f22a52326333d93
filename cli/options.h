#pragma once

#include "page/page_format.h"
#include "page/page_settings.h"
#include "records/dialect.h"
#include "table/column_table.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabvane::cli {

// A bad command line; the message says what is wrong.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The settings of one --column option, applied like edits in the panel.
struct ColumnEdit {
    int column = 1;
    std::optional<std::int32_t> align;
    std::optional<std::int32_t> size;
    std::optional<std::string> face;
    bool bold = false;
    bool italic = false;
    // The number format's settings given, over the column's format.
    std::optional<std::string> locale;
    std::optional<std::int32_t> places;
    std::optional<Grouping> grouping;
    std::optional<DecimalMark> mark;
    std::optional<PercentStyle> percent;
    std::optional<std::string> prefix;
    std::optional<std::string> suffix;
    std::optional<NegativeStyle> negative;
    std::optional<std::string> empty;
    bool total = false;

    bool formatsNumbers() const
    {
        return locale || places || grouping || mark || percent || prefix || suffix || negative || empty;
    }
};

// The name that stands for standard input among the INPUTs.
inline constexpr std::string_view kStandardInput = "-";

struct Options {
    enum class Action { Convert, Help, Version };
    Action action = Action::Convert;
    std::vector<std::string> inputs;
    std::optional<std::string> output;
    std::optional<std::string> outputDir;
    std::optional<std::string> filesFrom;  // a list of more INPUTs; '-': standard input
    bool nullSeparated = false;  // the list's names end at NUL bytes, not lines
    std::optional<Dialect> dialect;  // by each input's name when not set
    bool findDialect = false;  // --delimiter auto: from each input's first records
    bool verbose = false;
    bool quiet = false;  // no warnings; errors are still said
    std::optional<std::string> title;  // each input's name as given when not set
    PageSettings page;  // the title is filled in for each input
    std::vector<ColumnEdit> columns;
    PageFormat format;
    std::vector<std::string> modernOnly;  // the modern page's options given, as written
    std::optional<std::string> look;  // --look: the file the other options change
    std::optional<std::string> saveLook;  // --save-look: write the look there instead of pages
    std::optional<std::vector<ColumnAttributes>> lookColumns;  // its columns, once read
    unsigned jobs = 0;  // 0: as many as there are processors
    std::optional<std::string> sheet;  // a workbook's sheet, by name or number; the active one when not set
    bool listSheets = false;  // print a workbook's sheets instead of converting
};

// One option of the command line: the table of these drives the parser, the
// help text and (checked by a test) the README.
struct OptionSpec {
    const char* longName;
    char shortName;  // 0 when there is none
    const char* valueName;  // nullptr for an option without a value
    const char* help;
    void (*apply)(Options& options, const std::string& value);
};

const std::vector<OptionSpec>& optionTable();

// Largest column number --column takes.
inline constexpr int kMaxColumnOption = 1'000'000;

// Throws UsageError on anything it does not understand, before anything is
// read or written.
Options parseOptions(int argc, char* argv[]);
// The same, over the options in `start` (a look's).
Options parseOptionsOver(Options start, int argc, char* argv[]);

ColumnEdit parseColumnEdit(const std::string& option);

void applyColumnEdit(ColumnTable& columns, const ColumnEdit& edit);

std::string usageText();

// Where each input's page goes with --output-dir: DIR/<name without its last
// extension> and the extension of a page of `kind` (.htm, or .md).
std::string outputPathFor(const std::string& input, const std::string& outputDir, PageKind kind = PageKind::Classic);

}  // namespace tabvane::cli
