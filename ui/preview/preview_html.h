#pragma once

#include "preview/preview_limits.h"

#include <QString>

#include <string>
#include <string_view>

// What the preview shows of a page: the part within `limits`, then a line
// saying what is not shown (how many rows, when the rows ran out first),
// decoded by the character set the page states. A background colour given
// as six hex digits without "#" (as browsers take it) gets its "#", which
// Qt's rich text needs.
struct PreviewHtml {
    QString html;
    long long hiddenRows = 0;
    PreviewCut::Reason cut = PreviewCut::Reason::None;
};
PreviewHtml previewHtml(std::string_view page, const PreviewLimits& limits);
PreviewHtml previewHtml(std::string_view page, long long rowLimit);
