#pragma once
#include <filesystem>

namespace vantrel {

// Moves the file or folder into the user's trash (the freedesktop layout: "files/<name>" with
// "info/<name>.trashinfo"). False when it did not arrive there; the item then stays where it was.
bool MoveIntoTrash(const std::filesystem::path& path);

}  // namespace vantrel
