#pragma once

#include <QString>

#include <string_view>

// What the preview shows of a page: its first `rowLimit` rows, then a line
// saying how many rows are not shown, decoded by the character set the page
// states. A background colour given as six hex digits without "#" (as
// browsers take it) gets its "#", which Qt's rich text needs.
struct PreviewHtml {
    QString html;
    long long hiddenRows = 0;
};
PreviewHtml previewHtml(std::string_view page, long long rowLimit);
