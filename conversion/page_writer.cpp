/*
 * Writes a Conversion's page through the general writePage, and measures it by writing into a
 * CountingSink.
 */
#include "conversion/page_writer.h"

#include "page/page_of_format.h"

namespace tabvane {

std::vector<ChosenReading> writePage(const PageFormat& format, const PageSettings& page, const Conversion& conversion,
                                     Sink& sink)
{
    return writePage(page, format, conversion.columns(), conversion.input(), conversion.dialect(), sink,
                     conversion.spans());
}

std::size_t pageSize(const PageFormat& format, const PageSettings& page, const Conversion& conversion)
{
    CountingSink counter;
    // The whole page is written out just so its bytes can be counted.
    writePage(format, page, conversion, counter);
    return counter.total();
}

}  // namespace tabvane
