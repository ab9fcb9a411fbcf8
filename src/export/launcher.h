#pragma once
#include <filesystem>

namespace vantrel {

// Opens a finished export file in the user's program for its type (a browser for HTML, a word
// processor for RTF, an editor for text).
class FileLauncher {
public:
    virtual ~FileLauncher() = default;
    // Starts the program and returns without waiting for it; false when it cannot be started.
    virtual bool OpenDocument(const std::filesystem::path& file) = 0;
};

// Opens files through the desktop's "xdg-open", in the background.
class XdgOpenLauncher : public FileLauncher {
public:
    bool OpenDocument(const std::filesystem::path& file) override;
};

}  // namespace vantrel
