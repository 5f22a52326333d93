#pragma once

#include "conversion/page_writer.h"
#include "document_text.h"
#include "page/legacy_color.h"
#include "records/quick_shape.h"
#include "table/number_columns.h"

#include <string>

// Checks of the modern page on one fuzz input: the quick count of the
// table's shape agrees with the scanner's, every record is one row of the
// widest row's cells, and the number and colour rules take any text.
template <class Check>
void checkModernPage(const tabvane::Conversion& conversion, const tabvane::PageSettings& page, bool header,
                     Check&& check)
{
    using namespace tabvane;
    const std::string_view text = conversion.input().text();
    const TableShape shape = tableShape(text, conversion.dialect());
    const TableShape quick = quickTableShape(text, conversion.dialect());
    check(quick.records == shape.records && quick.widest == shape.widest, "quick shape agrees with the scanner");
    (void)numberColumns(text, conversion.dialect());
    (void)legacyColor(page.bgcolor);

    PageFormat format;
    format.kind = PageKind::Modern;
    format.header = header;
    format.striped = !header;
    format.numbersRight = true;
    std::string modern;
    StringSink sink(modern, std::string::npos);
    writePage(format, page, conversion, sink);
    std::size_t rows = 0;
    std::size_t cells = 0;
    for (std::size_t at = 0; (at = modern.find("<tr", at)) != std::string::npos; at += 3)
        ++rows;
    for (std::size_t at = 0; (at = modern.find(" class=\"c", at)) != std::string::npos; at += 9)
        ++cells;
    check(rows == shape.records, "one modern row per record");
    check(cells == shape.records * shape.widest, "every modern row as wide as the widest");
    check(modern.ends_with("</table>\r\n</div>\r\n</body>\r\n</html>\r\n"), "the modern page ends with its box");
}
