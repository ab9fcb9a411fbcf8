#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/decoders/decoder.h"
#include "formats/graphic_qx_graphic.h"
#include "formats/readers/tiff_image_directory.h"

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
    bool ReadDirectory(TStream& stream, TTiffImageDirectory& directory, uint32_t imageIndex);
    void ReadProperties(const TTiffImageDirectory& directory);
    void CheckLayout(const TTiffImageDirectory& directory) const;
    void ConfigureColors(const TTiffImageDirectory& directory);
    std::unique_ptr<TDecoder> CreateDecoder(const TTiffImageDirectory& directory);
    void UndoPredictor(uint8_t* row) const;

    // Where the strips lie: StripOffsets and StripByteCounts, the latter empty when missing.
    struct TStripLayout {
        std::vector<uint32_t> Offsets;
        std::vector<uint32_t> ByteCounts;
        // The strip's bytes: its byte count, or unpackedSize when the counts are missing.
        uint64_t DeclaredBytes(uint32_t strip, uint64_t unpackedSize) const;
        // The strip's bytes that a file of available bytes holds.
        int64_t BytesInFile(uint32_t strip, uint64_t unpackedSize, int64_t available) const;
    };
    // The rows of the strip, at most rowsLeft.
    uint32_t StripRows(uint32_t strip, uint32_t rowsLeft) const;
    void CheckStripLayout(const TStripLayout& layout, bool decoded, int64_t available) const;
    void CheckStripDataWorthThePicture(const TStripLayout& layout, bool decoded, int64_t available) const;
    void LoadStrips(TStream& stream, const TStripLayout& layout, uint32_t fillOrder, uint32_t compression,
                    TDecoder* decoder);
};

}  // namespace vantrel
