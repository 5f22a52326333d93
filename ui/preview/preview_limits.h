#pragma once

#include <cstddef>
#include <string_view>

// How much of a page the preview hands its browser. A browser takes seconds
// and gigabytes for a page of a million cells; the part of a page beyond
// any of these is not shown, so that the preview keeps up with the pane.
struct PreviewLimits {
    long long rows = 20'000;
    long long cells = 400'000;
    int depth = 32;  // tables inside tables
    long long lineBreaks = 200'000;
    std::size_t bytes = std::size_t{32} << 20;
};

// Where the shown part of a page ends, and why.
struct PreviewCut {
    enum class Reason { None, Rows, Cells, Depth, LineBreaks, Bytes };
    Reason reason = Reason::None;
    std::size_t at = 0;  // bytes shown: the whole page when nothing is cut
    int openTables = 0;  // tables begun and not ended before the cut
    long long hiddenRows = 0;  // rows begun after the cut
};

// The first limit the page runs past decides: the rows after row
// `rows`, the cell after cell `cells`, a table nested deeper than `depth`,
// the line break after `lineBreaks`, or what lies beyond `bytes` (cut at a
// line's end or a tag's start where there is one).
PreviewCut previewCut(std::string_view page, const PreviewLimits& limits);
