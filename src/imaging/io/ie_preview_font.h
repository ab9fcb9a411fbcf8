#pragma once
#include <cstdint>
#include <string>

namespace vantrel {

// A font the library's dialogs take for their text; an empty name and a size of 0 keep the
// dialog's own.
struct TIEPreviewFont {
    std::string Name;
    int32_t Size = 0;  // points
    bool Bold = false;
    bool Italic = false;
};

}  // namespace vantrel
