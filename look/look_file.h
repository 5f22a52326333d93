#pragma once

#include "look/look.h"

#include <string>
#include <string_view>

namespace tabvane {

// The version of the look files this program writes; it reads those from
// kOldestLookVersion on (a version 1 look has no number formats).
inline constexpr int kLookVersion = 2;
inline constexpr int kOldestLookVersion = 1;
// The longest text a number format's prefix, suffix or empty text may be.
inline constexpr std::size_t kMaxLookAffix = 31;
// The longest face a look may give a column, in characters.
inline constexpr std::size_t kMaxLookFace = 31;

// The look as the text of a .tvlook file (JSON).
std::string lookText(const Look& look);

// The look in `text`, the content of the file `name`. Throws LookError for
// a text that is not a look, of another version, or with a value out of
// range; every key is checked before anything is returned.
Look readLook(std::string_view text, const std::string& name);

}  // namespace tabvane
