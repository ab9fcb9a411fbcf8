#pragma once
#include "formats/readers/tiff_graphic.h"

namespace vantrel {

// Reads the TIFF preview of a binary Encapsulated PostScript file; the PostScript and metafile
// sections are not used.
class TEPSGraphic : public TTIFFGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    void LoadFromStream(TStream& stream) override;
};

}  // namespace vantrel
