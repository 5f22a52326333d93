#include "cli/output_folder.h"

#include "base/errors.h"

#include <filesystem>
#include <system_error>

namespace tabvane::cli {

bool canBeOutputFolder(const std::string& folder)
{
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    return std::filesystem::is_directory(status) || !std::filesystem::exists(status);
}

void makeOutputFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw CreateError("Cannot create folder " + folder, error.value());
}

}  // namespace tabvane::cli
