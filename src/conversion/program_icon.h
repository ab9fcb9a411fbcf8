#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace vantrel {

// The program's icon by its name in an icon theme, as desktop entries name it.
inline constexpr std::string_view kProgramIconName = "vantrel";

// One size of the program's icon: a square PNG picture of Size pixels.
struct TProgramIconImage {
    int Size = 0;
    std::span<const uint8_t> Png;
};

// The program's icon at 16, 32, 48, 64, 128 and 256 pixels, smallest first. It is kept in the
// program, so that windows, registrations and slide shows copied anywhere all have it.
std::span<const TProgramIconImage> ProgramIconImages();

}  // namespace vantrel
