#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "export/slide_show_settings.h"
#include "platform/errors.h"

namespace vantrel {

class TBitmap;
class TStream;

// A slide show whose payload is missing or damaged.
class ESlideShowDamaged : public Error { using Error::Error; };

// Where the ELF image in the stream ends: the largest of the section header table's end and the
// ends of the segments' file contents. What follows is data appended to the program. Raises
// ESlideShowDamaged when the stream holds no ELF header of this machine's byte order.
int64_t ElfImageEnd(TStream& stream);

// The payload of a slide show read from a stream, from a given start to the stream's end: the
// settings block (which must inflate to 24 bytes beginning 8D 8D) and the picture blocks up to
// the end, however many PictureCount says. Block bounds and lengths are checked on opening;
// a picture is inflated only when asked for. The stream must outlive the payload.
class TSlideShowPayload {
public:
    // Raises ESlideShowDamaged for a missing or damaged settings block or a block running past
    // the end of the stream.
    TSlideShowPayload(TStream& stream, int64_t start);

    const TSlideShowSettings& Settings() const { return settings_; }
    int SlideCount() const { return static_cast<int>(blocks_.size()); }
    // The picture file of slide index (a BMP or JPEG file). Raises ESlideShowDamaged when its
    // block does not inflate to its declared length.
    std::vector<uint8_t> SlideBytes(int index) const;
    // The slide decoded with the BMP or JPEG reader, by the file's content. Raises
    // ESlideShowDamaged when the picture does not decode.
    std::unique_ptr<TBitmap> DecodeSlide(int index) const;

private:
    struct TBlock {
        int64_t DataOffset = 0;  // of the zlib stream
        int64_t DataLength = 0;
        int64_t PayloadLength = 0;
    };

    // The block at position, checked against the stream's end; blockNumber names it in errors.
    TBlock ReadBlockHeader(int64_t position, int blockNumber) const;
    std::vector<uint8_t> Inflate(const TBlock& block, int blockNumber) const;

    TStream& stream_;
    int64_t size_ = 0;
    TSlideShowSettings settings_;
    std::vector<TBlock> blocks_;
};

}  // namespace vantrel
