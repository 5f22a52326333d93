#pragma once

#include "base/errors.h"

// A character in the pane that the page's code page cannot hold: the page
// is not written, so that nothing typed is lost.
struct UnheldCharacterError : tabvane::Error {
    using Error::Error;
};
