#pragma once

#include "page/page_settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace tabvane {

// The browser's own spacing around and between cells, stated so that mail
// programs with other defaults show the table as a browser does.
inline constexpr int kCellPadding = 1;
inline constexpr int kCellSpacing = 2;

// The email form's table attributes that mail programs which ignore CSS
// still read, beside the styles that say the same: the spacing, the border
// (which also gives every cell its border, so no cell states one), the
// table's background `colour` ("#rrggbb", or nothing) and where it sits.
std::string mailTableAttributes(const PageSettings& page, const std::optional<std::string>& colour);

// ` bgcolor="colour"`.
std::string bgcolorAttribute(std::string_view colour);

// "#rrggbb" `colour` under black of opacity `alpha` (0 to 1): what a
// translucent shade shows on it, as an attribute can hold no opacity.
std::string shadedColour(std::string_view colour, double alpha);

}  // namespace tabvane
