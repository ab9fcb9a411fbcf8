#include "imaging/model/ie_icc.h"

#include <lcms2.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace vantrel {

namespace {

constexpr size_t kHeaderSize = 128;
// These bounds keep a damaged tag table from driving long loops or long text copies.
constexpr uint32_t kMostTags = 1000;
constexpr uint32_t kLongestText = 1000;
constexpr size_t kTagRecordSize = 12;
constexpr size_t kCprtTextOffset = 8;  // after the "text" type signature and reserved bytes
constexpr size_t kDescTextOffset = 12;  // after signature, reserved bytes and the ASCII count

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The zero-terminated text at offset, when it ends inside the profile within the length limit.
std::string TextAt(const std::vector<uint8_t>& profile, size_t offset) {
    // Empty when the offset lies past the end, or when no zero byte appears within the first 1000
    // available bytes.
    if (offset >= profile.size()) return {};
    const size_t available = std::min<size_t>(profile.size() - offset, kLongestText);
    const auto* start = reinterpret_cast<const char*>(profile.data() + offset);
    const void* terminator = std::memchr(start, 0, available);
    if (terminator == nullptr) return {};
    return std::string(start, static_cast<const char*>(terminator));
}

constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

// The LittleCMS layout of a source pixel format. LittleCMS widens 8-bit samples as v x 257.
cmsUInt32Number SourceLayout(uint8_t format) {
    // Unlisted formats, iecfRGB among them, fall to 8-bit RGB. The 16-bit cases pick the swapped
    // type when the stored byte order differs from the host's.
    switch (format) {
        case iecfBGR: return TYPE_BGR_8;
        case iecfCMYKInverted: return TYPE_CMYK_8_REV;
        case iecfCMYK: return TYPE_CMYK_8;
        case iecfLab: return TYPE_Lab_8;
        case iecfGray: return TYPE_GRAY_8;
        case iecfRGB16LE: return kLittleEndianHost ? TYPE_RGB_16 : TYPE_RGB_16_SE;
        case iecfRGB16BE: return kLittleEndianHost ? TYPE_RGB_16_SE : TYPE_RGB_16;
        case iecf3Channel: return COLORSPACE_SH(PT_MCH3) | CHANNELS_SH(3) | BYTES_SH(1);
        default: return TYPE_RGB_8;
    }
}

}  // namespace

TIEICC::TIEICC() = default;

TIEICC::~TIEICC() { Clear(); }

void TIEICC::LoadFromBuffer(const uint8_t* buffer, int length) {
    Clear();
    // A null buffer or a non-positive length leaves the object cleared and invalid.
    if (buffer == nullptr || length <= 0) return;
    data_.assign(buffer, buffer + length);
    profile_ = cmsOpenProfileFromMem(data_.data(), static_cast<cmsUInt32Number>(data_.size()));
    ReadTexts();
}

void TIEICC::Assign(const TIEICC& source) {
    if (&source == this) return;
    const std::vector<uint8_t> bytes = source.data_;
    LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

void TIEICC::LoadSystemSRGB() {
    Clear();
    profile_ = cmsCreate_sRGBProfile();
}

void TIEICC::Clear() {
    FreeProfile();
    data_.clear();
    applied_ = false;
    cprt_.clear();
    desc_.clear();
}

void TIEICC::FreeProfile() {
    FreeTransform();
    if (profile_ != nullptr) cmsCloseProfile(profile_);
    profile_ = nullptr;
}

void TIEICC::FreeTransform() {
    if (transform_ != nullptr) cmsDeleteTransform(transform_);
    transform_ = nullptr;
    cachedKey_ = {};
}

void TIEICC::ReadTexts() {
    cprt_.clear();
    desc_.clear();
    // The tag count follows the 128-byte header. Each 12-byte record holds signature, offset and
    // size: record 0 sits at byte 132, record 1 at 144.
    if (data_.size() <= kHeaderSize + 4) return;
    const uint32_t tagCount = BigEndian32(data_.data() + kHeaderSize);
    if (tagCount > kMostTags) return;
    for (uint32_t i = 0; i < tagCount; ++i) {
        const size_t record = kHeaderSize + 4 + i * kTagRecordSize;
        if (record + kTagRecordSize > data_.size()) return;
        const uint8_t* p = data_.data() + record;
        const uint32_t offset = BigEndian32(p + 4);
        const uint32_t size = BigEndian32(p + 8);
        // An offset or size beyond the profile ends the scan and keeps the texts found so far; a
        // tag of 1000 bytes or more is only skipped.
        if (offset > data_.size() || size > data_.size()) return;
        if (size >= kLongestText) continue;
        if (std::memcmp(p, "cprt", 4) == 0) cprt_ = TextAt(data_, size_t{offset} + kCprtTextOffset);
        if (std::memcmp(p, "desc", 4) == 0) desc_ = TextAt(data_, size_t{offset} + kDescTextOffset);
    }
}

bool TIEICC::PrepareTransform(TIEICC& destProfile, const TTransformKey& key) {
    // A failed build still stores its key, but with transform_ null the next call rebuilds instead
    // of returning true.
    if (transform_ != nullptr && cachedKey_ == key) return true;
    FreeTransform();
    if (profile_ == nullptr || destProfile.profile_ == nullptr) return false;
    // The result is taken as 16-bit samples and cut to their high bytes.
    transform_ = cmsCreateTransform(profile_, SourceLayout(key.SourceFormat), destProfile.profile_, TYPE_BGR_16,
                                    INTENT_PERCEPTUAL, cmsFLAGS_HIGHRESPRECALC);
    cachedKey_ = key;
    return transform_ != nullptr;
}

bool TIEICC::Transform(TIEICC& destProfile, uint8_t sourceFormat, uint8_t destFormat, int32_t a, int32_t b,
                       const void* source, void* dest, int32_t count) {
    // Only blue-green-red destinations are written.
    if (destFormat != iecfBGR || count <= 0 || source == nullptr || dest == nullptr) return false;
    // The destination's address is part of the key, so another profile object forces a rebuild
    // even when it holds the same bytes.
    if (!PrepareTransform(destProfile, {sourceFormat, destFormat, a, b, &destProfile})) return false;
    // Three 16-bit samples per pixel, reduced to their high bytes: 0xFFFF gives 255 and 0x80FF
    // gives 128.
    std::vector<uint16_t> converted(static_cast<size_t>(count) * 3);
    cmsDoTransform(transform_, source, converted.data(), static_cast<cmsUInt32Number>(count));
    auto* out = static_cast<uint8_t*>(dest);
    for (size_t i = 0; i < converted.size(); ++i) out[i] = static_cast<uint8_t>(converted[i] >> 8);
    applied_ = true;
    return true;
}

}  // namespace vantrel
