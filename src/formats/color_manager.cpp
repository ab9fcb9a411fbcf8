/*
 * Converts rows of samples as files store them into bitmap rows and builds matching palettes.
 * Setters only record widths, sample counts and schemes and mark changed_. The next ConvertRow
 * runs ChooseConverter, which stores one row converter as a member-function pointer and, for YCbCr
 * sources, rebuilds the chroma tables. Colour and gray converters give a per-pixel rule to
 * WalkRow, which steps SourcePixels and TargetPixels under the pixel mask; indexed rows are
 * unpacked and repacked with ReadIndex and WriteIndex. The gamma table is shared by converters and
 * palette builders and is filled only by SetGamma, for the widths set at that moment.
 */
#include "formats/color_manager.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "coding/lab_to_srgb.h"

namespace vantrel {

namespace {

// Messages carried by EColorConversionError from the setters, ChooseConverter, ConvertRow and
// SetYCbCrParameters.
constexpr const char* kBadBits = "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
constexpr const char* kBadSamples = "Sample count per pixel does not correspond to the given color scheme.";
constexpr const char* kIndexedMix = "Conversion between indexed and non-indexed pixel formats is not supported.";
constexpr const char* kNoMethod = "Color conversion failed. Could not find a proper method.";
constexpr const char* kBadSubsampling = "Subsampling value is invalid. Allowed are 1, 2 and 4.";
constexpr const char* kVerticalAboveHorizontal =
    "Vertical subsampling value must be <= horizontal subsampling value.";

// a x b / c, truncating; a and b are at most 16 bits wide.
constexpr uint32_t MulDiv16(uint32_t a, uint32_t b, uint32_t c) { return c == 0 ? 0 : a * b / c; }

// Pins intermediate results of the colour formulas into a byte: -3 becomes 0 and 300 becomes 255.
constexpr uint8_t ClampByte(int64_t value) { return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255)); }

// Exchanges the two bytes, e.g. 0x1234 becomes 0x3412; used for sources flagged optByteSwap.
constexpr uint16_t Swap16(uint16_t value) { return static_cast<uint16_t>(value >> 8 | value << 8); }

// Largest value a sample of the given width can hold: 4 bits give 15, 16 bits give 65535.
constexpr uint32_t MaxValue(int bits) { return (uint32_t{1} << bits) - 1; }

// Round half to even, as the conversions' formulas are defined.
int64_t RoundEven(double value) { return std::llrint(value); }

// Source schemes that may only go to an indexed or gray target; gray-with-alpha counts here on the
// source side, but ChooseConverter does not accept it as a target.
bool IsIndexedFamily(TSchemeCode scheme) { return scheme == schIndexed || scheme == schGray || scheme == schGrayAlpha; }
bool HasAlphaSample(TSchemeCode scheme) { return scheme == schGrayAlpha || scheme == schRGBA || scheme == schBGRA; }
bool IsRgbOrder(TSchemeCode scheme) { return scheme == schRGB || scheme == schRGBA; }
bool IsBgrOrder(TSchemeCode scheme) { return scheme == schBGR || scheme == schBGRA; }
// The only widths that WalkRow and the converters built on it handle.
bool IsWide(int bits) { return bits == 8 || bits == 16; }
// Index widths a packed or word row can hold.
bool IsIndexWidth(int bits) { return (bits >= 1 && bits <= 8) || bits == 16; }

// Sets or clears the flag's bits in options, leaving the other bits alone.
void SetFlag(TConvertOptions& options, TConvertOptions flag, bool on) {
    options = static_cast<TConvertOptions>(on ? options | flag : options & ~flag);
}

// Copies through memcpy so the read needs no alignment; the value keeps the machine's byte order.
uint16_t Load16(const uint8_t* at) {
    uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

void Store16(uint8_t* at, uint16_t value) { std::memcpy(at, &value, 2); }

// The samples of the source pixels, one pixel at a time: interleaved behind one pointer, or one
// plane per sample when there are enough pointers. 16-bit samples are read in the file's order.
class SourcePixels {
public:
    // Planar only when there are at least as many pointers as samples and more than one sample;
    // otherwise every sample comes from planes[0] at offset k times the sample size. Example:
    // three 16-bit samples interleaved start at offsets 0, 2 and 4 and step 6 bytes per pixel;
    // planar, each steps 2. At most four samples fit in at_.
    SourcePixels(std::span<const uint8_t* const> planes, int bits, int samples, bool byteSwap)
        : wide_(bits == 16), byteSwap_(byteSwap), planar_(planes.size() >= static_cast<size_t>(samples) && samples > 1) {
        const int bytes = wide_ ? 2 : 1;
        if (planar_) {
            for (int k = 0; k < samples; ++k) at_[static_cast<size_t>(k)] = planes[static_cast<size_t>(k)];
            step_ = bytes;
        } else {
            for (int k = 0; k < samples; ++k) at_[static_cast<size_t>(k)] = planes[0] + k * bytes;
            step_ = samples * bytes;
        }
        samples_ = samples;
    }

    // 8-bit samples come back as they are; 16-bit ones are swapped first when the source is
    // flagged.
    uint32_t Sample(int k) const {
        const uint8_t* at = at_[static_cast<size_t>(k)];
        if (!wide_) return *at;
        const uint16_t value = Load16(at);
        return byteSwap_ ? Swap16(value) : value;
    }

    // Moves every sample pointer to the next pixel, including samples no rule reads, such as an
    // alpha sample a gray target drops.
    void Next() {
        for (int k = 0; k < samples_; ++k) at_[static_cast<size_t>(k)] += step_;
    }

private:
    bool wide_;
    bool byteSwap_;
    bool planar_;
    int samples_ = 0;
    int step_ = 0;
    std::array<const uint8_t*, 4> at_{};
};

// The target pixels, one at a time, samples of 8 or 16 bits in machine order.
class TargetPixels {
public:
    // Samples of a pixel lie next to each other; the step is the sample count times one or two
    // bytes.
    TargetPixels(uint8_t* at, int bits, int samples) : at_(at), wide_(bits == 16), step_(samples * (wide_ ? 2 : 1)) {}

    // The value is truncated to the sample width, so callers must pass values already in range.
    void Put(int k, uint32_t value) {
        if (wide_) {
            Store16(at_ + 2 * k, static_cast<uint16_t>(value));
        } else {
            at_[k] = static_cast<uint8_t>(value);
        }
    }
    void Next() { at_ += step_; }

private:
    uint8_t* at_;
    bool wide_;
    int step_;
};

// Reads and writes indices of 1 to 8 bits packed from each byte's most significant bit, or of
// 16 bits.
uint32_t ReadIndex(const uint8_t* row, uint32_t k, int bits, bool byteSwap) {
    // 16-bit indices are whole words at byte 2k, swapped when the source asks.
    if (bits == 16) {
        const uint16_t value = Load16(row + 2 * size_t{k});
        return byteSwap ? Swap16(value) : value;
    }
    // Bit position of index k, counted from the most significant bit of the row's first byte.
    const uint64_t bit = uint64_t{k} * static_cast<uint64_t>(bits);
    const uint8_t* at = row + bit / 8;
    const int offset = static_cast<int>(bit % 8);
    // The byte holding the field's first bit goes into the window's high half, so a field crossing
    // into the next byte is shifted out in one step. Example: 2-bit index 5 sits at bit 10, so at
    // is row+1 and offset 2; the shift of 12 leaves bits 5 and 4 of that byte.
    uint32_t window = static_cast<uint32_t>(at[0]) << 8;
    // Only widths that do not divide 8 (3, 5, 6, 7) can cross a byte: 3-bit index 2 starts at
    // offset 6 and takes one bit from the next byte.
    if (offset + bits > 8) window |= at[1];
    return (window >> (16 - offset - bits)) & MaxValue(bits);
}

void WriteIndex(uint8_t* row, uint32_t k, int bits, uint32_t value) {
    if (bits == 16) {
        Store16(row + 2 * size_t{k}, static_cast<uint16_t>(value));
        return;
    }
    const uint64_t bit = uint64_t{k} * static_cast<uint64_t>(bits);
    uint8_t* at = row + bit / 8;
    const int offset = static_cast<int>(bit % 8);
    // Same window as ReadIndex: shifting by 16 - offset - bits places value and mask under the
    // field's position across at most two bytes.
    const uint32_t shift = static_cast<uint32_t>(16 - offset - bits);
    const uint32_t fieldMask = MaxValue(bits) << shift;
    // Value bits beyond the width are dropped by the mask instead of spilling into neighbouring
    // indices.
    const uint32_t field = (value << shift) & fieldMask;
    // Only the field's bits change; neighbouring indices in the same byte, including pixels the
    // mask skips, keep their bits.
    at[0] = static_cast<uint8_t>((at[0] & ~(fieldMask >> 8)) | (field >> 8));
    if (offset + bits > 8) at[1] = static_cast<uint8_t>((at[1] & ~fieldMask) | field);
}

}  // namespace

// Fills the gamma table for the default 8-bit widths with an exponent of 1/2.2; changing widths
// later does not refill it.
TColorManager::TColorManager() { SetGamma(1.0f, 2.2f); }

// Raises before touching the value. SetChanged only ever sets changed_, so setting the old value
// back does not undo an earlier change. The other width, count and scheme setters follow the same
// pattern.
void TColorManager::SetSourceBits(uint8_t bits) {
    if (bits == 0 || bits > 16) throw EColorConversionError(kBadBits);
    SetChanged(bits != sourceBits_);
    sourceBits_ = bits;
}

void TColorManager::SetTargetBits(uint8_t bits) {
    if (bits == 0 || bits > 16) throw EColorConversionError(kBadBits);
    SetChanged(bits != targetBits_);
    targetBits_ = bits;
}

void TColorManager::SetSourceSamples(uint8_t samples) {
    if (samples == 0 || samples > 4) throw EColorConversionError(kBadSamples);
    SetChanged(samples != sourceSamples_);
    sourceSamples_ = samples;
}

void TColorManager::SetTargetSamples(uint8_t samples) {
    if (samples == 0 || samples > 4) throw EColorConversionError(kBadSamples);
    SetChanged(samples != targetSamples_);
    targetSamples_ = samples;
}

// Any scheme code is accepted; an unsupported one surfaces only when ConvertRow finds no
// converter.
void TColorManager::SetSourceScheme(TSchemeCode scheme) {
    SetChanged(scheme != sourceScheme_);
    sourceScheme_ = scheme;
}

void TColorManager::SetTargetScheme(TSchemeCode scheme) {
    SetChanged(scheme != targetScheme_);
    targetScheme_ = scheme;
}

// Examples: one 2-bit sample gives pf4bit; one sample of 5 to 7 bits, or any two-sample layout,
// gives pfCustom; three samples of up to 5 bits give pf15bit; four samples need 8 bits or more for
// pf32bit.
TPixelFormat TColorManager::PixelFormatFor(int side) const {
    const int samples = side == 0 ? sourceSamples_ : targetSamples_;
    const int bits = side == 0 ? sourceBits_ : targetBits_;
    if (samples == 1) {
        if (bits == 1) return pf1bit;
        if (bits <= 4) return pf4bit;
        if (bits >= 8) return pf8bit;
    }
    if (samples == 3) return bits <= 5 ? pf15bit : pf24bit;
    if (samples == 4 && bits >= 8) return pf32bit;
    return pfCustom;
}

// ---- Converter choice

TColorManager::RowConverter TColorManager::IndexedConverter() const {
    // Indexed sources use RowIndexed for any index width on both sides. Gray sources up to 8 bits
    // also go through RowIndexed, so gray levels are rescaled like indices; once either side is 16
    // bits, gray needs 8 or 16 on both and uses RowGray. Gray with alpha always uses RowGray,
    // which drops the alpha sample. A null result makes ConvertRow raise.
    const bool wide = sourceBits_ == 16 || targetBits_ == 16;
    switch (sourceScheme_) {
        case schIndexed:
            return IsIndexWidth(sourceBits_) && IsIndexWidth(targetBits_) ? &TColorManager::RowIndexed : nullptr;
        case schGray:
            if (!wide) return sourceBits_ <= 8 && targetBits_ <= 8 ? &TColorManager::RowIndexed : nullptr;
            return IsWide(sourceBits_) && IsWide(targetBits_) ? &TColorManager::RowGray : nullptr;
        case schGrayAlpha:
            return IsWide(sourceBits_) && IsWide(targetBits_) ? &TColorManager::RowGray : nullptr;
        default:
            return nullptr;
    }
}

// The target's order alone decides; a gray, indexed or other target yields null, and ConvertRow
// raises.
TColorManager::RowConverter TColorManager::ColorConverter(RowConverter toRgb, RowConverter toBgr) const {
    if (IsRgbOrder(targetScheme_)) return toRgb;
    if (IsBgrOrder(targetScheme_)) return toBgr;
    return nullptr;
}

void TColorManager::ChooseConverter() {
    converter_ = nullptr;
    const bool sourceIndexed = IsIndexedFamily(sourceScheme_);
    const bool targetIndexed = targetScheme_ == schIndexed || targetScheme_ == schGray;
    // Raises before anything changes, leaving changed_ set so the check runs again on the next
    // row; a gray-with-alpha target counts as non-indexed here.
    if (sourceIndexed != targetIndexed) throw EColorConversionError(kIndexedMix);
    // The alpha flags are overwritten from the schemes on every choice, so any optAlpha a reader
    // sets is replaced.
    SetFlag(SourceOptions, optAlpha, HasAlphaSample(sourceScheme_));
    SetFlag(TargetOptions, optAlpha, HasAlphaSample(targetScheme_));
    switch (sourceScheme_) {
        case schIndexed:
        case schGray:
        case schGrayAlpha:
            converter_ = IndexedConverter();
            break;
        case schRGB:
        case schRGBA:
            converter_ = ColorConverter(&TColorManager::RowStraight, &TColorManager::RowSwapped);
            break;
        case schBGR:
        case schBGRA:
            // For BGR sources the straight and swapped converters trade places, since reversing
            // the three colour samples turns one order into the other.
            converter_ = ColorConverter(&TColorManager::RowSwapped, &TColorManager::RowStraight);
            break;
        case schCMYK:
            // CMYK, Lab and YCbCr each have an RGB and a BGR instance, selected by the template
            // flag.
            converter_ = ColorConverter(&TColorManager::RowCMYK<false>, &TColorManager::RowCMYK<true>);
            break;
        case schCIELab:
            converter_ = ColorConverter(&TColorManager::RowLab<false>, &TColorManager::RowLab<true>);
            break;
        case schYCbCr:
        case schPhotoYCC:
            // The tables are rebuilt from the current weights only here, so SetYCbCrParameters
            // takes effect at the next choice, which needs some setter to mark a change.
            BuildChromaTables();
            converter_ = ColorConverter(&TColorManager::RowYCbCr<false>, &TColorManager::RowYCbCr<true>);
            break;
        default:
            break;
    }
    // Cleared even when no converter was found, so ConvertRow keeps raising kNoMethod until a
    // setter changes something.
    changed_ = false;
}

// A pending choice runs and a missing converter raises before the source is checked; missing
// source data then returns with the target untouched.
void TColorManager::ConvertRow(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask) {
    if (changed_) ChooseConverter();
    if (converter_ == nullptr) throw EColorConversionError(kNoMethod);
    if (source.empty() || source[0] == nullptr) return;
    (this->*converter_)(source, target, count, mask);
}

// ---- The row walk shared by the colour converters

template <typename PixelRule>
void TColorManager::WalkRow(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask,
                            int sourceColorSamples, PixelRule rule) {
    // Other widths return silently and leave the target row untouched.
    if (!IsWide(sourceBits_) || !IsWide(targetBits_)) return;
    const bool sourceAlpha = (SourceOptions & optAlpha) != 0;
    const bool targetAlpha = (TargetOptions & optAlpha) != 0;
    // Gray and indexed targets take one sample per pixel; other targets take three, plus alpha
    // when flagged.
    const int targetSamples = targetScheme_ == schGray || targetScheme_ == schIndexed ? 1 : 3 + (targetAlpha ? 1 : 0);
    // The alpha sample is counted so the source stride covers it even when the rule ignores it.
    SourcePixels from(source, sourceBits_, sourceColorSamples + (sourceAlpha ? 1 : 0), (SourceOptions & optByteSwap) != 0);
    TargetPixels to(target, targetBits_, targetSamples);
    // The flag walks 128, 64 and so on down to 1, then rotates back to 128, so mask bit 7 governs
    // pixels 0, 8, 16 and onward.
    uint8_t flag = 128;
    for (uint32_t i = 0; i < count; ++i) {
        if ((mask & flag) != 0) {
            rule(from, to);
            // The source advances only for filled pixels, the target for every pixel. Example:
            // with mask 0xAA, target pixels 0, 2, 4 and 6 take source pixels 0 to 3, and pixels 1,
            // 3, 5 and 7 stay as they were.
            from.Next();
        }
        to.Next();
        flag = std::rotr(flag, 1);
    }
}

namespace {

// A sample moved between widths of 8 and 16 bits; colour samples of 8 bits go through the gamma
// table when asked, alpha never does.
struct WidthConverter {
    int sourceBits;
    int targetBits;
    const std::array<uint8_t, 256>* gamma;  // none: no gamma

    // Examples: 16 to 8 bits maps 65535 to 255 and 32768 to 127 (truncated); 8 to 16 multiplies by
    // 257, so 255 becomes 65535. Gamma applies only to an 8-bit value, so a 16-to-16 conversion
    // never uses it.
    uint32_t operator()(uint32_t value, bool color) const {
        const bool useGamma = color && gamma != nullptr;
        if (sourceBits == 16 && targetBits == 16) return value;
        if (sourceBits == 16) value = MulDiv16(value, 255, 65535);
        if (useGamma) value = (*gamma)[value];
        return targetBits == 16 ? value * 257 : value;
    }
};

}  // namespace

void TColorManager::RowColor(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask,
                             bool swapped) {
    const WidthConverter convert{sourceBits_, targetBits_, (TargetOptions & optApplyGamma) != 0 ? &gamma_ : nullptr};
    // Alpha is copied only when both sides have it; a target with alpha fed from a source without
    // it keeps whatever its fourth sample held.
    const bool copyAlpha = (SourceOptions & optAlpha) != 0 && (TargetOptions & optAlpha) != 0;
    WalkRow(source, target, count, mask, 3, [&](const SourcePixels& from, TargetPixels& to) {
        // Swapping reverses the three colour samples, while alpha stays at position 3 either way.
        for (int k = 0; k < 3; ++k) to.Put(swapped ? 2 - k : k, convert(from.Sample(k), true));
        if (copyAlpha) to.Put(3, convert(from.Sample(3), false));
    });
}

void TColorManager::RowStraight(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask) {
    RowColor(source, target, count, mask, false);
}

void TColorManager::RowSwapped(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask) {
    RowColor(source, target, count, mask, true);
}

void TColorManager::RowGray(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask) {
    // Gray samples never pass through the gamma table.
    const WidthConverter convert{sourceBits_, targetBits_, nullptr};
    WalkRow(source, target, count, mask, 1,
            [&](const SourcePixels& from, TargetPixels& to) { to.Put(0, convert(from.Sample(0), false)); });
}

void TColorManager::RowIndexed(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask) {
    const int sourceBits = sourceBits_;
    const int targetBits = targetBits_;
    const bool byteSwap = (SourceOptions & optByteSwap) != 0;
    // The raw copy runs only when every pixel is written, the width does not change and no 16-bit
    // swap is due.
    if (sourceBits == targetBits && mask == 255 && !(sourceBits == 16 && byteSwap)) {
        // Bytes are rounded up: ten 4-bit indices are 40 bits, so five bytes are copied.
        std::copy_n(source[0], (uint64_t{count} * static_cast<uint64_t>(sourceBits) + 7) / 8, target);
        return;
    }
    const uint32_t sourceMax = MaxValue(sourceBits);
    const uint32_t targetMax = MaxValue(targetBits);
    // Counts source indices read; it advances only for masked pixels, while i tracks the target
    // position.
    uint32_t next = 0;
    uint8_t flag = 128;
    for (uint32_t i = 0; i < count; ++i) {
        if ((mask & flag) != 0) {
            const uint32_t index = ReadIndex(source[0], next++, sourceBits, byteSwap);
            // Across widths, indices are scaled between the two maxima with truncation. Example: 4
            // to 8 bits maps 15 to 255 and 7 to 119; 8 to 1 bit maps only 255 to 1.
            WriteIndex(target, i, targetBits, sourceBits == targetBits ? index : MulDiv16(index, targetMax, sourceMax));
        }
        flag = std::rotr(flag, 1);
    }
}

template <bool ToBgr>
void TColorManager::RowCMYK(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask) {
    const int sourceBits = sourceBits_;
    const int targetBits = targetBits_;
    // Each colour sample comes from its ink x and black k as roughly (max - x)(max - k) / max.
    // Example at 8 bits: x = 100, k = 50 gives 100*50/255 = 19, then 255 - 100 - 50 + 19 = 124.
    auto ink = [&](uint32_t x, uint32_t k) -> uint32_t {
        if (sourceBits == 8) {
            const uint8_t value = ClampByte(255 - int64_t{x} - int64_t{k} + MulDiv16(x, k, 255));
            return targetBits == 16 ? value * 257u : value;
        }
        const uint32_t p = MulDiv16(x, k, 65535);
        // A 16-bit source for an 8-bit target sums the coverage in 16 bits and narrows it before
        // inverting it against 255.
        if (targetBits == 8) return ClampByte(255 - int64_t{MulDiv16((x + k - p) & 0xFFFF, 255, 65535)});
        return (65535 - x - k + p) & 0xFFFF;
    };
    WalkRow(source, target, count, mask, 4, [&](const SourcePixels& from, TargetPixels& to) {
        const uint32_t black = from.Sample(3);
        // Ink samples 0 to 2 yield red, green and blue in that order, so only the BGR instance
        // reverses them; the fourth sample is black.
        for (int c = 0; c < 3; ++c) to.Put(ToBgr ? 2 - c : c, ink(from.Sample(c), black));
    });
}

template <bool ToBgr>
void TColorManager::RowLab(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask) {
    const bool scaledL = (SourceOptions & optLabScaledL) != 0;
    const bool offsetAB = (SourceOptions & optLabOffsetAB) != 0;
    const bool wideSource = sourceBits_ == 16;
    const bool wideTarget = targetBits_ == 16;
    // 16-bit samples hold L over 0..65535 and a and b in 1/256 units.
    const double lightnessMax = wideSource ? 65535.0 : 255.0;
    const double chromaUnit = wideSource ? 256.0 : 1.0;
    // With the offset flag, 8-bit raw 200 gives 72 and 16-bit raw 40960 gives (40960 - 32768) /
    // 256 = 32. Without it the sample is read as signed, so 8-bit raw 200 gives -56.
    auto chroma = [&](uint32_t raw) -> double {
        if (offsetAB) return (static_cast<double>(raw) - 128.0 * chromaUnit) / chromaUnit;
        return (wideSource ? static_cast<int16_t>(raw) : static_cast<int8_t>(raw)) / chromaUnit;
    };
    WalkRow(source, target, count, mask, 3, [&](const SourcePixels& from, TargetPixels& to) {
        // Without optLabScaledL the raw sample is passed on as L unchanged.
        const double lightness = scaledL ? from.Sample(0) * 100.0 / lightnessMax : from.Sample(0);
        const TBgrTriple pixel = LabToSRGB(lightness, chroma(from.Sample(1)), chroma(from.Sample(2)));
        const uint32_t bgr[3] = {pixel.Blue, pixel.Green, pixel.Red};
        // bgr holds blue, green and red, so here the BGR instance keeps the order and the RGB one
        // reverses it, the opposite of RowCMYK; 16-bit targets multiply the result by 257.
        for (int c = 0; c < 3; ++c) to.Put(ToBgr ? c : 2 - c, wideTarget ? bgr[c] * 257 : bgr[c]);
    });
}

template <bool ToBgr>
void TColorManager::RowYCbCr(std::span<const uint8_t* const> source, uint8_t* target, uint32_t count, uint8_t mask) {
    const bool wideSource = sourceBits_ == 16;
    const bool wideTarget = targetBits_ == 16;
    WalkRow(source, target, count, mask, 3, [&](const SourcePixels& from, TargetPixels& to) {
        uint32_t bgr[3];
        // Only a 16-bit source with a 16-bit target uses this fixed floating-point formula; the
        // configured weights and the chroma tables play no part in it.
        if (wideSource && wideTarget) {
            const float luma = 1.3584f * static_cast<float>(from.Sample(0));
            const float c1 = static_cast<float>(from.Sample(1)) - 40092.0f;
            const float c2 = static_cast<float>(from.Sample(2)) - 35209.0f;
            bgr[0] = static_cast<uint32_t>(RoundEven(luma + 2.2179f * c1));
            bgr[1] = static_cast<uint32_t>(RoundEven(luma - 0.9271435f * c2 - 0.4302726f * c1));
            bgr[2] = static_cast<uint32_t>(RoundEven(luma + 1.8215f * c2));
        } else {
            // All other width pairs narrow to 8 bits and index the 256-entry tables, so the index
            // always fits.
            auto narrow = [&](uint32_t value) { return wideSource ? MulDiv16(value, 255, 65535) : value; };
            const int32_t luma = static_cast<int32_t>(narrow(from.Sample(0)));
            const uint32_t cb = narrow(from.Sample(1));
            const uint32_t cr = narrow(from.Sample(2));
            // Example with default tables: luma 100 with cb and cr at 128 gets 0 from every table,
            // so the pixel is grey 100, 100, 100.
            const uint8_t blue = ClampByte(luma + cbToBlue_[cb]);
            const uint8_t green = ClampByte(luma + cbToGreen_[cb] + crToGreen_[cr]);
            const uint8_t red = ClampByte(luma + crToRed_[cr]);
            const uint32_t scale = wideTarget ? 257 : 1;
            bgr[0] = blue * scale;
            bgr[1] = green * scale;
            bgr[2] = red * scale;
        }
        for (int c = 0; c < 3; ++c) to.Put(ToBgr ? c : 2 - c, bgr[c]);
    });
}

void TColorManager::BuildChromaTables() {
    const float kr = yCbCrCoefficients_[0];
    const float kg = yCbCrCoefficients_[1];
    const float kb = yCbCrCoefficients_[2];
    // Example with the default weights 0.299, 0.587 and 0.114: crR is 1.402, cbB 1.772, crG about
    // 0.714 and cbG about 0.344.
    const float crR = 2 - 2 * kr;
    const float cbB = 2 - 2 * kb;
    const float crG = kr * crR / kg;
    const float cbG = kb * cbB / kg;
    // PhotoYCC centres its chroma on other offsets than the usual 128.
    const int crOffset = sourceScheme_ == schPhotoYCC ? 137 : 128;
    const int cbOffset = sourceScheme_ == schPhotoYCC ? 156 : 128;
    // Resets all four tables to 256 entries before filling, matching the 8-bit indices RowYCbCr
    // uses.
    for (auto* table : {&crToRed_, &cbToBlue_, &crToGreen_, &cbToGreen_}) table->assign(256, 0);
    for (int i = 0; i < 256; ++i) {
        const auto index = static_cast<size_t>(i);
        // Example: with offset 128, crToRed_[255] is round(1.402 × 127) = 178. The green tables
        // are stored negated so RowYCbCr only adds.
        crToRed_[index] = static_cast<int32_t>(RoundEven(crR * static_cast<float>(i - crOffset)));
        cbToBlue_[index] = static_cast<int32_t>(RoundEven(cbB * static_cast<float>(i - cbOffset)));
        crToGreen_[index] = -static_cast<int32_t>(RoundEven(crG * static_cast<float>(i - crOffset)));
        cbToGreen_[index] = -static_cast<int32_t>(RoundEven(cbG * static_cast<float>(i - cbOffset)));
    }
}

// ---- Gamma, subsampling and palettes

void TColorManager::SetGamma(float mainGamma, float displayGamma) {
    const double main = mainGamma > 0 ? mainGamma : 1.0;
    const double display = displayGamma > 0 ? displayGamma : 2.2;
    const double exponent = 1.0 / (main * display);
    // Entries up to last are filled: 255 for sources of 8 bits or more, otherwise the target's
    // largest value, with widths over 8 counted as 8. last is at least 1 because widths are at
    // least 1. Entries above last keep older values.
    const uint32_t last = sourceBits_ >= 8 ? 255 : MaxValue(targetBits_ > 8 ? 8 : targetBits_);
    const double top = targetBits_ >= 8 ? 255 : MaxValue(targetBits_);
    for (uint32_t i = 0; i <= last; ++i) {
        // Example with the defaults: entry 128 is round((128/255)^(1/2.2) × 255) = 186.
        gamma_[i] = ClampByte(RoundEven(std::pow(static_cast<double>(i) / last, exponent) * top));
    }
}

void TColorManager::SetYCbCrParameters(std::span<const float> coefficients, uint8_t horizontal, uint8_t vertical) {
    auto valid = [](uint8_t value) { return value == 1 || value == 2 || value == 4; };
    if (!valid(horizontal) || !valid(vertical)) throw EColorConversionError(kBadSubsampling);
    // Both checks run before any weight is stored, so a rejected call leaves the weights
    // unchanged; horizontal 2 with vertical 4 raises.
    if (vertical > horizontal) throw EColorConversionError(kVerticalAboveHorizontal);
    // Extra weights are ignored and missing ones keep their previous values; no change is marked
    // here.
    for (size_t i = 0; i < std::min<size_t>(coefficients.size(), 3); ++i) yCbCrCoefficients_[i] = coefficients[i];
}

TLogicalPalette TColorManager::MakeColorPalette(std::span<const uint8_t* const> data, TPaletteDataFormat dataFormat,
                                                uint32_t colorCount, bool bgrOrder) const {
    TLogicalPalette palette;
    // Capped at kMaxEntries; a colorCount of 0 gives no entries, though the re-spread below may
    // still add black ones.
    palette.Entries.resize(std::min<uint32_t>(colorCount, TLogicalPalette::kMaxEntries));
    const bool gamma = (TargetOptions & optApplyGamma) != 0;
    const bool byteSwap = (SourceOptions & optByteSwap) != 0;
    auto byteColor = [&](uint8_t value) { return gamma ? gamma_[value] : value; };
    auto wordColor = [&](const uint8_t* at) {
        const uint16_t raw = Load16(at);
        // A 16-bit component is narrowed to 8 bits (65535 becomes 255) before gamma.
        return byteColor(static_cast<uint8_t>(MulDiv16(byteSwap ? Swap16(raw) : raw, 255, 65535)));
    };
    const bool planar = dataFormat == pdfBytePlanes || dataFormat == pdfBytePlanes2 || dataFormat == pdfWordPlanes ||
                        dataFormat == pdfWordPlanes2;
    // Missing pointers return the sized palette without reading any data, its entries as resize
    // left them.
    if (data.empty() || data[0] == nullptr || (planar && (data.size() < 3 || !data[1] || !data[2]))) return palette;
    for (size_t i = 0; i < palette.Entries.size(); ++i) {
        PALETTEENTRY& entry = palette.Entries[i];
        uint8_t red = 0, green = 0, blue = 0;
        switch (dataFormat) {
            case pdfBytes3:
            case pdfBytes4: {
                // Each entry starts at i times 3 or 4 bytes; the fourth byte of pdfBytes4 is
                // skipped.
                const uint8_t* at = data[0] + i * (dataFormat == pdfBytes3 ? 3 : 4);
                red = byteColor(at[bgrOrder ? 2 : 0]);
                green = byteColor(at[1]);
                blue = byteColor(at[bgrOrder ? 0 : 2]);
                break;
            }
            case pdfBytePlanes:
            case pdfBytePlanes2:
                red = byteColor(data[0][i]);
                green = byteColor(data[1][i]);
                blue = byteColor(data[2][i]);
                break;
            case pdfWords3:
            case pdfWords4: {
                // The word layouts name their order the other way round from the byte layouts.
                const uint8_t* at = data[0] + i * (dataFormat == pdfWords3 ? 6 : 8);
                red = wordColor(at + (bgrOrder ? 0 : 4));
                green = wordColor(at + 2);
                blue = wordColor(at + (bgrOrder ? 4 : 0));
                break;
            }
            case pdfWordPlanes:
            case pdfWordPlanes2:
                red = wordColor(data[0] + 2 * i);
                green = wordColor(data[1] + 2 * i);
                blue = wordColor(data[2] + 2 * i);
                break;
        }
        entry = PALETTEENTRY{red, green, blue, 0};
    }
    const uint32_t sourceMax = MaxValue(sourceBits_);
    const uint32_t targetMax = MaxValue(targetBits_);
    // Example: a 4-bit source with an 8-bit target has sourceMax 15 and targetMax 255. Entry 17
    // takes colour 1, which ConvertRow writes for index 1 (1 × 255 / 15), while entries 1 to 16
    // repeat colour 0. Only targets of up to 8 bits are re-spread.
    if (targetBits_ <= 8 && sourceMax != targetMax) {
        // Entry j takes the colour of the source index that ConvertRow turns into j; a source
        // index beyond the table (16-bit indices) leaves the entry black.
        const std::vector<PALETTEENTRY> read = palette.Entries;
        palette.Entries.assign(targetMax + 1, PALETTEENTRY{});
        for (uint32_t j = 0; j <= targetMax; ++j) {
            const uint32_t from = MulDiv16(j, sourceMax, targetMax);
            if (from < read.size()) palette.Entries[j] = read[from];
        }
    }
    return palette;
}

TLogicalPalette TColorManager::MakeGrayPalette(bool minimumIsWhite) const {
    // Depth counts all target samples; the count is capped at 256 entries.
    const auto depth = static_cast<uint8_t>(targetBits_ * targetSamples_);
    const uint32_t count = uint32_t{1} << std::min<uint32_t>(depth, 8);
    // Levels are evenly spaced with truncation: 1 bit gives 0 and 255, 4 bits step by 17, and 3
    // bits step by 36, so the top level is 252, not 255. The count is at least 2, so the division
    // is defined.
    const uint32_t step = 255 / (count - 1);
    const bool gamma = (TargetOptions & optApplyGamma) != 0;
    TLogicalPalette palette;
    palette.Entries.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const auto level = static_cast<uint8_t>(i * step);
        const uint8_t grey = gamma ? gamma_[level] : level;
        // White-first fills from the end, so entry 0 gets the brightest level; gamma applies
        // before placement when the target asks for it.
        palette.Entries[minimumIsWhite ? count - 1 - i : i] = PALETTEENTRY{grey, grey, grey, 0};
    }
    return palette;
}

}  // namespace vantrel
