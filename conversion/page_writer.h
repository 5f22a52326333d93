#pragma once

#include "conversion/conversion.h"
#include "page/page_format.h"
#include "table/chosen_readings.h"

#include <cstddef>
#include <vector>

namespace tabvane {

// The page of `format` for the conversion's input: the classic page, or the
// modern one.
void writePage(const PageFormat& format, const PageSettings& page, const Conversion& conversion, Sink& sink);

// The number of bytes of that page.
std::size_t pageSize(const PageFormat& format, const PageSettings& page, const Conversion& conversion);

// The columns with number work whose decimal mark the page took by choice
// (chosenReadings); nothing when no column has number work.
std::vector<ChosenReading> chosenReadings(const Conversion& conversion);

}  // namespace tabvane
