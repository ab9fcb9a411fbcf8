/*
 * Converts a memo character format to and from its fixed 280-byte little-endian layout. The face
 * name is a length byte at offset 4 followed by at most 255 name bytes (5 to 259), so it ends
 * where the height begins at 260. Every byte not written is zero, and the name array's tail is
 * kept zero, so comparing whole fields matches comparing layouts.
 */
#include "imaging/model/ie_char_format.h"

#include <algorithm>
#include <tuple>

#include "coding/little_endian.h"
#include "imaging/model/utf8_prefix.h"

namespace vantrel {
namespace {

// Offsets of the layout's fields.
constexpr size_t kUseCountAt = 0, kFaceNameAt = 4, kHeightAt = 260, kStyleAt = 264, kTextColorAt = 268,
                 kBackColorAt = 272, kBrushStyleAt = 276, kAlignmentAt = 277;

}  // namespace

void TIEVCharFormat::SetFaceName(std::string_view name) {
    // The prefix length is capped at the 255-byte array, so it always fits the uint8_t length
    // byte.
    faceNameLength_ = static_cast<uint8_t>(Utf8PrefixLength(name, faceName_.size()));
    // The array is cleared before copying so no bytes of an earlier, longer name stay in the tail
    // that SameFormat compares.
    faceName_.fill('\0');
    std::copy_n(name.begin(), faceNameLength_, faceName_.begin());
}

bool TIEVCharFormat::SameFormat(const TIEVCharFormat& other) const {
    const auto fields = [](const TIEVCharFormat& f) {
        // Compares the whole faceName_ array, not just the used prefix, which relies on the tail
        // always being zero.
        return std::tie(f.Height, f.Style, f.TextColor, f.BackColor, f.BrushStyle, f.Alignment, f.faceNameLength_,
                        f.faceName_);
    };
    return fields(*this) == fields(other);
}

void TIEVCharFormat::WriteTo(std::span<uint8_t, kCharFormatSize> out) const {
    // Zero-filling first makes the reserved bytes and the unused name tail zero in every written
    // layout.
    std::fill(out.begin(), out.end(), 0);
    PutLE32(&out[kUseCountAt], static_cast<uint32_t>(UseCount));
    out[kFaceNameAt] = faceNameLength_;
    std::copy_n(faceName_.begin(), faceNameLength_, &out[kFaceNameAt + 1]);
    PutLE32(&out[kHeightAt], static_cast<uint32_t>(Height));
    out[kStyleAt] = Style;
    PutLE32(&out[kTextColorAt], TextColor);
    PutLE32(&out[kBackColorAt], BackColor);
    out[kBrushStyleAt] = BrushStyle;
    out[kAlignmentAt] = Alignment;
}

TIEVCharFormat TIEVCharFormat::ReadFrom(std::span<const uint8_t, kCharFormatSize> in) {
    TIEVCharFormat format;
    format.UseCount = static_cast<int32_t>(GetLE32(&in[kUseCountAt]));
    // The length byte cannot point past its 255-byte field; bytes after the name are dropped.
    format.faceNameLength_ = in[kFaceNameAt];
    // Only the stated length is copied; the rest of faceName_ stays zero from its initialiser, as
    // SetFaceName also guarantees.
    std::copy_n(&in[kFaceNameAt + 1], format.faceNameLength_, format.faceName_.begin());
    format.Height = static_cast<int32_t>(GetLE32(&in[kHeightAt]));
    format.Style = in[kStyleAt];
    format.TextColor = GetLE32(&in[kTextColorAt]);
    format.BackColor = GetLE32(&in[kBackColorAt]);
    format.BrushStyle = in[kBrushStyleAt];
    format.Alignment = in[kAlignmentAt];
    return format;
}

}  // namespace vantrel
