#pragma once

#include "preview/preview_limits.h"

#include <QByteArray>

#include <string_view>

// What the preview shows of a page: its bytes as they stand (the browser
// reads the character set the page states), up to `limits`, then the tables
// left open closed and a line saying what is not shown (how many rows, when
// the rows ran out first), written in ASCII so that it reads the same in any
// character set.
struct PreviewHtml {
    QByteArray html;
    long long hiddenRows = 0;
    PreviewCut::Reason cut = PreviewCut::Reason::None;
};
PreviewHtml previewHtml(std::string_view page, const PreviewLimits& limits);
