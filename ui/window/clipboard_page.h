#pragma once

#include <QMimeData>

#include <memory>
#include <string>
#include <string_view>

// The page as the clipboard gets it: `html` as text/html, and `tabText`
// (the table as TAB-separated text) as text/plain. Text that is not UTF-8
// is read in `codePage`.
std::unique_ptr<QMimeData> pageForClipboard(std::string_view html, std::string_view tabText,
                                            const std::string& codePage);
