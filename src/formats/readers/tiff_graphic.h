#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/decoders/decoder.h"
#include "formats/graphic_qx_graphic.h"
#include "formats/readers/tiff_directory.h"

namespace vantrel {

// Reads the first image of a TIFF file: strips of uncompressed, PackBits, LZW, one-dimensional
// fax, deflate, JPEG or ThunderScan data in bilevel, grey, palette, RGB, CMYK, CIE L*a*b* or
// YCbCr colour. Layouts it cannot decode (tiles, separate planes, two-dimensional fax, ...) raise
// EInvalidGraphic rather than load an empty picture.
class TTIFFGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;
    // Writing TIFF is not this class's task.
    void SaveToStream(TStream&) const override {}

private:
    // The directory of image imageIndex; false when the chain has no such image.
    bool ReadDirectory(TStream& stream, TTiffDirectory& directory, uint32_t imageIndex);
    void ReadProperties(const TTiffDirectory& directory);
    void CheckLayout(const TTiffDirectory& directory) const;
    void ConfigureColors(const TTiffDirectory& directory);
    std::unique_ptr<TDecoder> CreateDecoder(const TTiffDirectory& directory);
    void UndoPredictor(uint8_t* row) const;
    void LoadStrips(TStream& stream, const TTiffDirectory& directory, TDecoder* decoder);
};

}  // namespace vantrel
