#pragma once

#include "table/number_format.h"

#include <QString>

// The example line of the number dialog: -1234.5 and 0.125, and an empty
// cell when the format gives one a text, each as `format` writes it; rich
// text, with a number shown in red in red.
QString numberExample(const tabvane::NumberFormat& format);
