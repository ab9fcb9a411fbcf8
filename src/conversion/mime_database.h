#pragma once
#include <filesystem>

namespace vantrel {

// Rebuilds the MIME database of a "mime" folder from its packages with the desktop's
// update-mime-database, so that file managers see a type added, changed or removed, with its
// icon. Waits for it; does nothing when the tool is not installed (the packages then wait for
// the next rebuild).
void RefreshMimeDatabase(const std::filesystem::path& mimeFolder);

}  // namespace vantrel
