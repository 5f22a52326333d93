/*
 * Reads a list of input names from a file or standard input with getdelim, split at `separator`.
 * Each entry loses its trailing separator, and an empty entry is dropped. Both the line buffer and
 * the FILE are released when the function returns or throws.
 */
#include "cli/input_list.h"

#include "cli/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace tabvane::cli {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const
    {
        // Standard input is left open for the rest of the program.
        if (file != stdin)
            std::fclose(file);
    }
};

[[noreturn]] void unreadable(const std::string& list, int reason)
{
    throw UsageError("--files-from cannot read " + (list == "-" ? std::string("standard input") : list) + ": " +
                     std::generic_category().message(reason));
}

}  // namespace

void readInputList(const std::string& list, char separator, std::vector<std::string>& names)
{
    const std::unique_ptr<std::FILE, CloseFile> file(list == "-" ? stdin : std::fopen(list.c_str(), "re"));
    if (!file)
        unreadable(list, errno);
    char* line = nullptr;
    std::size_t capacity = 0;
    const std::unique_ptr<char*, void (*)(char**)> freed(&line, [](char** held) { std::free(*held); });
    // getdelim reuses and grows `line`, and returns -1 at both the end and a read error; ferror
    // below tells the two apart.
    for (ssize_t length; (length = ::getdelim(&line, &capacity, separator, file.get())) >= 0;) {
        // The last entry may have no separator: "a\nb" gives "a" and "b".
        if (length > 0 && line[length - 1] == separator)
            --length;
        if (length > 0)
            names.emplace_back(line, static_cast<std::size_t>(length));
    }
    if (std::ferror(file.get()))
        unreadable(list, errno);
}

}  // namespace tabvane::cli
