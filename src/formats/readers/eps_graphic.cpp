/*
 * Finds the TIFF preview inside a binary EPS file from its 30-byte header, whose offset and length
 * fields sit at bytes 20 and 24. It then hands the stream, positioned at the preview, to the TIFF
 * reader.
 */
#include "formats/readers/eps_graphic.h"

#include "coding/little_endian.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr uint32_t kEpsMagic = 0xC6D3D0C5u;
constexpr int64_t kEpsHeaderSize = 30;

struct EpsHeader {
    uint32_t Magic = 0;
    uint32_t TiffOffset = 0;
    uint32_t TiffLength = 0;
};

EpsHeader ReadEpsHeader(TStream& stream) {
    uint8_t bytes[kEpsHeaderSize] = {};
    stream.ReadBuffer(bytes, kEpsHeaderSize);
    return EpsHeader{GetLE32(bytes), GetLE32(bytes + 20), GetLE32(bytes + 24)};
}

}  // namespace

bool TEPSGraphic::AcceptsStream(TStream& stream) {
    const int64_t start = stream.Position();
    // A header with nothing after it is refused.
    if (BytesLeft(stream) <= kEpsHeaderSize) return false;
    const EpsHeader header = ReadEpsHeader(stream);
    // The position is restored, so the reader chosen next starts at the same place.
    stream.SetPosition(start);
    // The int32 casts turn an offset or length of 2^31 or more into a negative value, which
    // rejects it.
    return header.Magic == kEpsMagic && start + kEpsHeaderSize < static_cast<int32_t>(header.TiffOffset) &&
           static_cast<int32_t>(header.TiffLength) > 0;
}

// The preview is a TIFF file of its own: its offsets count from where it starts.
void TEPSGraphic::LoadFromStream(TStream& stream) {
    const int64_t start = stream.Position();
    if (BytesLeft(stream) < kEpsHeaderSize) RaiseInvalidGraphicFmt(kInvalidImageFormat, {"EPS"});
    const EpsHeader header = ReadEpsHeader(stream);
    if (header.Magic != kEpsMagic || header.TiffOffset < kEpsHeaderSize) RaiseInvalidGraphicFmt(kInvalidImageFormat, {"EPS"});
    // At least eight bytes must exist at the preview before the TIFF reader runs.
    RequireInStream(stream, start, header.TiffOffset, 8, "EPS");
    stream.SetPosition(start + header.TiffOffset);
    TTIFFGraphic::LoadFromStream(stream);
}

}  // namespace vantrel
