#pragma once
#include <filesystem>
#include <string_view>

namespace vantrel {

// Renames folder/oldName to folder/newName. Raises Error with a message for the user, and
// changes nothing, when the new name is empty, holds "/" or NUL, is "." or "..", names an
// existing entry, or the file system refuses. Renaming to the same name does nothing.
void RenameInFolder(const std::filesystem::path& folder, std::string_view oldName, std::string_view newName);

}  // namespace vantrel
