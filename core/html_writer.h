#pragma once

#include "column_table.h"
#include "line_store.h"
#include "sink.h"

#include <string>
#include <string_view>

namespace tabvane {

enum class PageAlign { Left, Center, Right };

// The page-level settings, as the window's controls hold them.
struct PageSettings {
    std::string title;
    std::string bgcolor = "FFFFFF";
    PageAlign align = PageAlign::Center;
    bool border = false;
    // The character set the page states; when empty, the page states utf-8
    // for UTF-8 text, `codePage` for other 8-bit text, and nothing for ASCII.
    std::string charset = {};
    std::string codePage = "windows-1252";
};

// Writes the HTML page for the records of `store`, each line followed by CR
// LF, into `sink`, and finishes the sink. Cells are the records split at
// `delim`; cell k takes the look of column k+1. Texts from the user are
// escaped.
void writeDocument(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                   const LineStore& store, Sink& sink);

// The number of bytes of that document.
std::size_t documentSize(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                         const LineStore& store);

// The same document as one string, for callers that want it whole. A
// document over `limit` bytes fails with EInvalidOperation.
std::string documentText(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                         const LineStore& store, std::size_t limit = kMemoCapacity);

// The character set the page states: `page.charset` as given
// when set; else, when the cells have 8-bit bytes, utf-8 for UTF-8 cells
// and `page.codePage` for others (the cells decide, not the texts around
// them); else, when a title, colour or face has them, utf-8 when all of
// those are UTF-8 and `page.codePage` when not; empty for pure ASCII.
std::string pageCharset(const PageSettings& page, const ColumnTable& columns, std::string_view delim,
                        const LineStore& store);

// Appends `text` with & < > " replaced by their character references.
void appendEscaped(Sink& sink, std::string_view text);

}  // namespace tabvane
