#pragma once

#include "table/chosen_readings.h"

#include <QString>

#include <vector>

// What the status bar says of the columns whose decimal mark the page took
// by choice; empty when there are none.
QString chosenReadingsMessage(const std::vector<tabvane::ChosenReading>& readings);
