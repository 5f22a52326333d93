#pragma once

#include <string>

namespace tabvane::io {

// A shared library opened by its soname when a run first needs it. The
// converter starts twice as fast when the libraries for workbooks
// and code pages (with libzip's libcrypto behind it) are not loaded for a
// text table that needs none of them. It stays loaded until the program
// ends, as a thread may still be calling it while the program's statics go.
class SharedLibrary {
public:
    // Throws OpenError saying that `soname`, which `purpose` needs, is
    // missing.
    SharedLibrary(const char* soname, const std::string& purpose);

    // The function named `name`, of the type of the declaration `Like`
    // (`function<decltype(zip_open)>("zip_open")`). Throws OpenError.
    template <typename Like>
    Like* function(const char* name) const
    {
        return reinterpret_cast<Like*>(address(name));  // NOLINT: the loader hands out data pointers
    }

private:
    void* address(const char* name) const;

    void* handle;
    std::string soname;
    std::string purpose;
};

}  // namespace tabvane::io

// A member of a table of calls into a library, declared after that table's
// SharedLibrary member `library`: the library's function `name`, typed as
// the library's header declares it and named as it is, so that a call reads
// as the library's own documentation does (`libzip().zip_open(...)`).
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is the member's own name, not an expression
#define TABVANE_LIBRARY_CALL(name) decltype(&::name) name = library.function<decltype(::name)>(#name)
