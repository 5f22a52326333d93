/*
 * Tests SharedLibrary, which loads a library by name with a note of what needs it and hands out
 * functions typed by the caller. One test calls strlen found in the C library; the other checks
 * that a missing library or function throws OpenError naming both the missing item and that note.
 */
#include "io/shared_library.h"

#include "base/errors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tabvane::OpenError;
using tabvane::io::SharedLibrary;

TEST(SharedLibrary, FindsAFunctionOfALoadedLibrary)
{
    const SharedLibrary libc("libc.so.6", "Measuring a text");
    // decltype(std::strlen) is the plain function type, so the pointer returned can be called like
    // strlen itself.
    auto* length = libc.function<decltype(std::strlen)>("strlen");
    EXPECT_EQ(length("four"), 4U);
}

// A library or a function that is missing says which, and what needed it,
// instead of ending the program as a missing library at start would.
TEST(SharedLibrary, SaysWhatIsMissingAndWhatNeedsIt)
{
    try {
        const SharedLibrary missing("libtabvane-missing.so.0", "Reading a workbook");
        FAIL() << "a missing library was loaded";
    } catch (const OpenError& error) {
        EXPECT_TRUE(std::string(error.what())
                        .starts_with("Reading a workbook needs the library libtabvane-missing.so.0, which cannot be "
                                     "loaded ("))
            << error.what();
        EXPECT_TRUE(std::string(error.what()).ends_with("): install it again")) << error.what();
    }
    const SharedLibrary libc("libc.so.6", "Measuring a text");
    try {
        libc.function<void()>("tabvane_no_such_function");
        FAIL() << "a missing function was found";
    } catch (const OpenError& error) {
        EXPECT_NE(std::string(error.what()).find("Measuring a text needs tabvane_no_such_function from libc.so.6"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
