#pragma once

#include "page/page_settings.h"
#include "page/sink.h"
#include "records/dialect.h"
#include "table/column_table.h"
#include "text/input_text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tabvane {

// Writes the HTML page for the records of `input`, each line followed by CR
// LF, into `sink`, and finishes the sink. Cells are the records split as
// `dialect` says; cell k takes the look of column k+1. Texts from the user
// are escaped.
void writeDocument(const PageSettings& page, const ColumnTable& columns, const InputText& input, Dialect dialect,
                   Sink& sink);

// The same page for a text that comes in pieces: the head is written at
// once, stating `charset` (nothing when empty), then the rows as the pieces
// come, and finish() ends the page and the sink.
class ClassicPageWriter {
public:
    ClassicPageWriter(const PageSettings& page, const ColumnTable& columns, Dialect dialect, std::string_view charset,
                      Sink& sink);
    ~ClassicPageWriter();
    ClassicPageWriter(const ClassicPageWriter&) = delete;
    ClassicPageWriter& operator=(const ClassicPageWriter&) = delete;

    void feed(std::string_view text);
    void finish();
    // After finish(): where a quote that never closed opened (RecordScanner).
    std::optional<std::uint64_t> unclosedQuote() const;

private:
    struct Rows;
    std::unique_ptr<Rows> rows;
    Sink& sink;
};

// Whether a column's face holds 8-bit text: only then does it matter, for
// the page's character set, which columns the table uses.
bool facesHaveHighBytes(const ColumnTable& columns);

// What the page holds besides its cells, as far as its character set goes:
// the title, the colour and the faces of the first `usedColumns` columns.
TextFacts settingsFacts(const PageSettings& page, const ColumnTable& columns, std::size_t usedColumns);

// Appends `text` with & < > " replaced by their character references.
void appendEscaped(Sink& sink, std::string_view text);

}  // namespace tabvane
