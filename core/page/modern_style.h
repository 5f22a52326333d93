#pragma once

#include "page/page_format.h"
#include "page/page_settings.h"
#include "page/sink.h"
#include "table/column_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// The odd rows' shade on a light page, and its opacity for the mail
// programs that take a plain colour instead.
inline constexpr std::string_view kStripe = "rgba(0,0,0,.07)";
inline constexpr double kStripeOpacity = 0.07;

// The class names the page uses, with the fragment's prefix.
struct ModernClassNames {
    explicit ModernClassNames(const PageFormat& format)
        : prefix(format.fragment ? format.className + "-" : std::string())
    {
    }

    std::string column(std::size_t c) const { return prefix + "c" + std::to_string(c); }
    std::string row(bool odd) const { return prefix + (odd ? "odd" : "even"); }
    std::string negative() const { return prefix + "neg"; }

    std::string prefix;
};

// The page's rules, each a list of declarations without the braces; empty
// when the page has none. The style block names them by selector, the
// email-safe form writes them into the elements' style attributes.
struct ModernRules {
    std::string body;
    std::string table;
    std::string cellBorder;
    std::string oddRow;
    std::string negative;  // a negative number shown in red
    std::vector<std::string> columns;  // column c at c - 1
    std::string opaque;  // what cells that stay in view cover the rows behind them with
    bool dark = false;  // the page follows a reader's dark mode: no background was chosen
    std::optional<std::string> background;  // the chosen one: the page's, or a fragment's table's
};

// The page's rules for its settings, the format and each of its `widest`
// columns; `numbers` tells the number columns, which use tabular figures.
ModernRules modernRules(const PageSettings& page, const PageFormat& format, const ColumnTable& columns,
                        std::size_t widest, const std::vector<bool>& numbers);

// The style block: the rules by selector, the screen's rules for a header
// or first column that stays and for sort and search, the dark page and
// the printed one.
void writeModernStyle(const PageFormat& format, const ModernRules& rules, const ModernClassNames& names, Sink& sink);

}  // namespace tabvane
