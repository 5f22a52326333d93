#pragma once

#include "page/page_settings.h"
#include "page/page_writer.h"
#include "page/sink.h"
#include "records/dialect.h"
#include "table/column_table.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tabvane {

// The classic page, of FONT tags, each line followed by CR LF, written into
// `sink`. Cells are the records split as `dialect` says; cell k takes the
// look of column k+1. Texts from the user are escaped. The head states
// `charset` (nothing when empty).
class ClassicPageWriter final : public PageWriter {
public:
    ClassicPageWriter(const PageSettings& page, const ColumnTable& columns, Dialect dialect, std::string_view charset,
                      Sink& sink);
    ~ClassicPageWriter() override;

    void feed(std::string_view text) override;
    void finish() override;
    std::optional<std::uint64_t> unclosedQuote() const override;

private:
    struct Rows;
    std::unique_ptr<Rows> rows;
    Sink& sink;
};

// Appends `text` with & < > " replaced by their character references.
void appendEscaped(Sink& sink, std::string_view text);

}  // namespace tabvane
