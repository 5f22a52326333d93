#pragma once

#include "base/errors.h"
#include "page/page_of_format.h"
#include "page/text_sink.h"
#include "records/dialect.h"
#include "table/column_table.h"
#include "text/input_text.h"

#include <string>
#include <string_view>

// The document as one string, for tests that look at it whole.
using StringSink = tabvane::TextSink;

inline tabvane::InputText inputOf(std::string_view bytes, std::size_t capacity = tabvane::kTextCapacity)
{
    return tabvane::InputText(tabvane::ByteBuffer(bytes), "input", capacity);
}

// The page of `format` for the table `text`, whole.
inline std::string pageText(const tabvane::PageSettings& page, const tabvane::PageFormat& format,
                            const tabvane::ColumnTable& columns, std::string_view text, tabvane::Dialect dialect)
{
    std::string out;
    StringSink sink(out, std::string::npos);
    tabvane::writePage(page, format, columns, inputOf(text), dialect, sink);
    return out;
}

// The modern page's format, with `change` made to it.
inline tabvane::PageFormat modernWith(void (*change)(tabvane::PageFormat&))
{
    tabvane::PageFormat format;
    format.kind = tabvane::PageKind::Modern;
    change(format);
    return format;
}

inline std::string documentText(const tabvane::PageSettings& page, const tabvane::ColumnTable& columns,
                                const tabvane::InputText& input, tabvane::Dialect dialect,
                                std::size_t limit = tabvane::kTextCapacity)
{
    std::string out;
    StringSink sink(out, limit);
    tabvane::writeDocument(page, columns, input, dialect, sink);
    return out;
}
