#pragma once

#include "html_writer.h"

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
};

struct Options {
    enum class Action { Convert, Help, Version };
    Action action = Action::Convert;
    std::string input;
    std::optional<std::string> output;
    std::optional<std::string> delimiter;
    PageSettings page;  // the title defaults to INPUT as given
    std::vector<ColumnEdit> columns;
};

// Largest column number --column takes.
inline constexpr int kMaxColumnOption = 1'000'000;

// Throws UsageError on anything it does not understand.
Options parseOptions(int argc, char* argv[]);

ColumnEdit parseColumnEdit(const std::string& option);

void applyColumnEdit(ColumnTable& columns, const ColumnEdit& edit);

const char* usageText();

}  // namespace tabvane::cli
