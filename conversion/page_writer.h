#pragma once

#include "conversion/conversion.h"
#include "page/page_format.h"
#include "table/chosen_readings.h"

#include <cstddef>
#include <vector>

namespace tabvane {

// The page of `format` for the conversion's input: the classic page, or the
// modern one. Returns the columns whose decimal mark the page took by choice.
std::vector<ChosenReading> writePage(const PageFormat& format, const PageSettings& page, const Conversion& conversion,
                                     Sink& sink);

// The number of bytes of that page.
std::size_t pageSize(const PageFormat& format, const PageSettings& page, const Conversion& conversion);

}  // namespace tabvane
