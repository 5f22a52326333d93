#pragma once

#include "preview_limits.h"

#include <QString>

#include <string>
#include <string_view>

// The character set a page states in its META line (lowercase), looked for
// near its start; empty when it states none.
std::string statedCharset(std::string_view page);

// Whether a page's bytes are to be read as UTF-8: it says utf-8, or says
// nothing and is valid UTF-8.
bool readsAsUtf8(std::string_view page);

// What the preview shows of a page: the part within `limits`, then a line
// saying what is not shown (how many rows, when the rows ran out first),
// decoded by the character set the page states. A background colour given
// as six hex digits without "#" (as browsers take it) gets its "#", which
// Qt's rich text needs.
struct PreviewPage {
    QString html;
    long long hiddenRows = 0;
    PreviewCut::Reason cut = PreviewCut::Reason::None;
};
PreviewPage previewPage(std::string_view page, const PreviewLimits& limits);
PreviewPage previewPage(std::string_view page, long long rowLimit);
