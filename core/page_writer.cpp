/*
 * Writes a conversion's page in the chosen format into any sink. Both the size count and the full
 * text are built on this, and each runs the whole writing.
 */
#include "page_writer.h"

#include "modern_writer.h"

namespace tabvane {

void writePage(const PageFormat& format, const PageSettings& page, const Conversion& conversion, Sink& sink)
{
    // The classic page is written by the conversion itself. The others go to the modern writer
    // with the conversion's columns, delimiter and input.
    if (format.kind == PageKind::Classic)
        conversion.write(page, sink);
    else
        writeModernPage(page, format, conversion.columns, conversion.delim, conversion.input, sink);
}

std::size_t pageSize(const PageFormat& format, const PageSettings& page, const Conversion& conversion)
{
    // Counting writes the page once and discards the bytes, so the size costs a full write but no
    // page-sized memory.
    CountingSink counter;
    writePage(format, page, conversion, counter);
    return counter.total();
}

std::string pageText(const PageFormat& format, const PageSettings& page, const Conversion& conversion)
{
    std::string out;
    StringSink sink(out, std::string::npos);
    writePage(format, page, conversion, sink);
    return out;
}

}  // namespace tabvane
