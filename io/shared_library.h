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
