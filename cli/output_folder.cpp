/*
 * Prepares the --output-dir folder: notAFolderOnTheWay walks up the path to its nearest existing
 * part and names it when that is no directory, and makeOutputFolder checks the path's links
 * through io::resolveOutput, rejects a link that points at nothing, then makes whatever is
 * missing.
 */
#include "cli/output_folder.h"

#include "base/errors.h"
#include "io/output_target.h"

#include <filesystem>
#include <system_error>

namespace tabvane::cli {

std::optional<std::string> notAFolderOnTheWay(const std::string& folder)
{
    // A relative name ends when its parent becomes empty; an absolute one ends at its root, caught
    // below because a root is its own parent.
    for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
        std::error_code error;
        const auto status = std::filesystem::status(at, error);
        if (std::filesystem::exists(status))
            return std::filesystem::is_directory(status) ? std::nullopt : std::optional(at.string());
        if (at == at.parent_path())
            break;
    }
    return std::nullopt;
}

void makeOutputFolder(const std::string& folder)
{
    // Every link on the way meets the rule the output names meet.
    (void)io::resolveOutput(folder, folder);
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, error)) &&
        !std::filesystem::exists(std::filesystem::status(folder, error)))
        throw CreateError(cannotCreateMessage(folder) + ": it is a link to " +
                          std::filesystem::read_symlink(folder, error).string() + ", which is not there");
    std::filesystem::create_directories(folder, error);
    if (error)
        throw CreateError(cannotCreateMessage(folder), error.value());
}

}  // namespace tabvane::cli
