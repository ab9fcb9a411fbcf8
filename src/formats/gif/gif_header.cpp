/*
 * Reads and writes the GIF header: the signature, the 7-byte logical screen descriptor and the
 * optional global colour table. ReadItem fills the public fields from the descriptor. It reads the
 * table only when the packed byte's top bit is set, and otherwise empties it. WriteItem ignores
 * the stored Packed and builds a fresh one from the image's current tables. It also picks 87a or
 * 89a from what the frames require.
 */
#include "formats/gif/gif_header.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "coding/little_endian.h"
#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"
#include "formats/gif/gif_image.h"

namespace vantrel {

namespace {

// Top bit: a global table follows. Bit 3: the table is sorted.
constexpr uint8_t kGlobalTableFlag = 0x80;
constexpr uint8_t kSortFlag = 0x08;
// Some files carry a 4-byte length in front of the signature.
constexpr int kSignaturePrefix = 4;

bool IsSignature(const uint8_t* bytes) {
    return std::toupper(bytes[0]) == 'G' && std::toupper(bytes[1]) == 'I' && std::toupper(bytes[2]) == 'F';
}

}  // namespace

void TGIFHeader::Clear() {
    colorMap_.ClearTable();
    Width = Height = 0;
    Packed = BackgroundColorIndex = AspectRatio = 0;
}

void TGIFHeader::ReadItem(TStream& stream) {
    const int64_t start = stream.Position();
    uint8_t signature[6];
    StreamReadExact(stream, signature, 6);
    if (!IsSignature(signature)) {
        // The second try starts 4 bytes after the original start, not after the six bytes just
        // read.
        stream.SetPosition(start + kSignaturePrefix);
        StreamReadExact(stream, signature, 6);
        if (!IsSignature(signature)) RaiseGIFError("Invalid GIF signature");
    }
    uint8_t descriptor[7];
    StreamReadExact(stream, descriptor, 7);
    Width = GetLE16(descriptor);
    Height = GetLE16(descriptor + 2);
    Packed = descriptor[4];
    BackgroundColorIndex = descriptor[5];
    AspectRatio = descriptor[6];
    if (Packed & kGlobalTableFlag) {
        // The table holds 2 << (Packed & 7) entries: low bits 0 give 2 colours, low bits 7 give
        // 256.
        colorMap_.ReadTable(stream, 2 << (Packed & 7));
    } else {
        colorMap_.ClearTable();
    }
}

uint8_t TGIFHeader::ComputePacked() const {
    const int colorBits = Image() ? Image()->ColorBits() : 0;
    const int resolution = Image() ? Image()->ColorResolution() : 0;
    // Bits 4 to 6 carry the colour resolution.
    uint8_t packed = static_cast<uint8_t>((resolution & 7) << 4);
    if (colorMap_.Count() > 0) {
        packed |= kGlobalTableFlag;
        if (colorMap_.Sorted()) packed |= kSortFlag;
        // The size field stores bits minus one, so an 8-bit table gives 7.
        packed |= static_cast<uint8_t>((colorMap_.TableBits() - 1) & 7);
    } else {
        // Without a global table, the size field records the deepest local table instead, e.g. 5
        // bits gives 4.
        packed |= static_cast<uint8_t>((colorBits - 1) & 7);
    }
    return packed;
}

void TGIFHeader::WriteItem(TStream& stream) const {
    const TGIFVersion version = Image() ? Image()->RequiredVersion() : gvUnknown;
    if (version == gvUnknown) RaiseGIFError("Unsupported GIF version");
    const uint8_t packed = ComputePacked();
    // Bytes 6 to 12 start at zero and are filled below; only the fifth signature byte varies,
    // giving GIF89a or GIF87a.
    uint8_t bytes[13] = {'G', 'I', 'F', '8', version == gv89a ? uint8_t{'9'} : uint8_t{'7'}, 'a'};
    PutLE16(bytes + 6, Width);
    PutLE16(bytes + 8, Height);
    bytes[10] = packed;
    bytes[11] = BackgroundColorIndex;
    bytes[12] = AspectRatio;
    stream.WriteBuffer(bytes, 13);
    // Tested on the freshly computed byte, so a table is written exactly when the written flag
    // says one follows.
    if (packed & kGlobalTableFlag) colorMap_.WriteTable(stream);
}

void TGIFHeader::Assign(const TGIFHeader& source) {
    if (&source == this) return;
    colorMap_.Assign(source.colorMap_);
    Width = source.Width;
    Height = source.Height;
    Packed = source.Packed;
    BackgroundColorIndex = source.BackgroundColorIndex;
    AspectRatio = source.AspectRatio;
}

void TGIFHeader::Assign(const TGIFColorMap& source) {
    // Clear also zeroes the dimensions and the other descriptor fields; only the colours come from
    // the source.
    Clear();
    colorMap_.Assign(source);
}

}  // namespace vantrel
