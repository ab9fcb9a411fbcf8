#pragma once
#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads Autodesk Animator cels and pictures: a 256-colour palette of 6-bit levels, then one byte
// per pixel, top row first.
class TAutodeskGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;
};

}  // namespace vantrel
