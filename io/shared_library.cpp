/*
 * Loads a library by soname on construction and looks up its functions, turning each loader
 * failure into an OpenError naming the purpose and library.
 */
#include "io/shared_library.h"

#include "base/errors.h"

#include <dlfcn.h>

namespace tabvane::io {
namespace {

std::string loaderError()
{
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

}  // namespace

// RTLD_NOW binds every symbol at load, so a broken library fails here rather than at a call.
SharedLibrary::SharedLibrary(const char* soname, const std::string& purpose)
    : handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)), soname(soname), purpose(purpose)
{
    if (handle == nullptr)
        throw OpenError(purpose + " needs the library " + this->soname + ", which cannot be loaded (" + loaderError() +
                        "): install it again");
}

void* SharedLibrary::address(const char* name) const
{
    // Clears any earlier error so the message reports this lookup's.
    dlerror();
    void* found = dlsym(handle, name);
    if (found == nullptr)
        throw OpenError(purpose + " needs " + name + " from " + soname + ", which lacks it (" + loaderError() +
                        "): install the library again");
    return found;
}

}  // namespace tabvane::io
