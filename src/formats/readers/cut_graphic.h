#pragma once
#include <filesystem>

#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads Dr. Halo CUT files: run-length rows of palette indices, with the colours in a ".pal" file
// beside the picture (a grey ramp without one). Not recognised by content.
class TCUTGraphic : public TGraphicQxGraphic {
public:
    // Notes the palette file beside the picture, then loads it.
    void LoadFromFile(const std::filesystem::path& path) override;
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    void ReadPaletteFile();

    std::filesystem::path paletteFile_;
};

}  // namespace vantrel
