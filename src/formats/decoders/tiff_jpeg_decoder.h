#pragma once
#include <cstdint>
#include <memory>

#include "formats/decoders/decoder.h"
#include "formats/image_properties.h"

namespace vantrel {

// JPEG strips of TIFF files (compression 7), with the tables of the JPEGTables field shared by
// all strips. Each Decode reads one strip of packedSize bytes into unpackedSize bytes of rows
// BytesPerLine apart; neither pointer moves. Colour strips come out blue, green, red; grey as
// grey. A strip that does not match the image properties raises EGraphicCompression; an error
// of the library raises EInvalidGraphic "JPEG error #n"; data that ends early ends the strip.
class TTIFFJPEGDecoder : public TDecoder {
public:
    // The properties are read at every Decode and must outlive the decoder.
    explicit TTIFFJPEGDecoder(const TImageProperties& properties);
    ~TTIFFJPEGDecoder() override;

    void DecodeInit() override;
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
    void DecodeEnd() override;

private:
    struct JpegState;

    void CheckFrame() const;
    void ChooseColorSpaces();
    void ReadLines(uint8_t* dest, int32_t unpackedSize);

    const TImageProperties& properties_;
    std::unique_ptr<JpegState> state_;
};

}  // namespace vantrel
