#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// What the pane needs to know of a page's lines, found in one pass over
// its text: asking Scintilla for each line's length would walk its line
// table once per line.
struct LineFacts {
    std::size_t count = 0;
    std::size_t longest = 0;
    std::vector<std::pair<std::size_t, std::size_t>> longLines;  // line and length, past what is shown

    // Lines longer than `limit`.
    std::size_t countLongerThan(std::size_t limit) const
    {
        return static_cast<std::size_t>(std::count_if(longLines.begin(), longLines.end(),
                                                      [limit](const auto& line) { return line.second > limit; }));
    }
};

// The lines of `text`, those longer than `shownLength` listed.
LineFacts measureLines(std::string_view text, std::size_t shownLength);
