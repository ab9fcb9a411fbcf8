#include "imaging/model/ie_icc.h"

#include <lcms2.h>

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint32_t kMostTags = 1000;
constexpr uint32_t kLongestText = 1000;
constexpr size_t kTagRecordSize = 12;
constexpr size_t kCprtTextOffset = 8;  // after the "text" type signature and reserved bytes
constexpr size_t kDescTextOffset = 12;  // after signature, reserved bytes and the ASCII count
constexpr int kChannelsPerRecord = 4;  // a widened pixel: four 16-bit channels

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The zero-terminated text at offset, when it ends inside the profile within the length limit.
std::string TextAt(const std::vector<uint8_t>& profile, size_t offset) {
    if (offset >= profile.size()) return {};
    const size_t available = std::min<size_t>(profile.size() - offset, kLongestText);
    const auto* start = reinterpret_cast<const char*>(profile.data() + offset);
    const void* terminator = std::memchr(start, 0, available);
    if (terminator == nullptr) return {};
    return std::string(start, static_cast<const char*>(terminator));
}

// The LittleCMS layout of a widened record (four 16-bit channels) for a pixel format.
cmsUInt32Number RecordLayout(uint8_t format) {
    switch (format) {
        case iecfCMYKInverted:
        case iecfCMYK: return TYPE_CMYK_16;
        case iecfLab: return COLORSPACE_SH(PT_Lab) | CHANNELS_SH(3) | BYTES_SH(2) | EXTRA_SH(1);
        case iecfGray: return COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(2) | EXTRA_SH(3);
        case iecf3Channel: return COLORSPACE_SH(PT_MCH3) | CHANNELS_SH(3) | BYTES_SH(2) | EXTRA_SH(1);
        default: return COLORSPACE_SH(PT_RGB) | CHANNELS_SH(3) | BYTES_SH(2) | EXTRA_SH(1);
    }
}

uint16_t Widen(uint8_t v) { return static_cast<uint16_t>(v * 257); }

// Fills one widened record from the pixel at source; answers the bytes the pixel takes.
size_t WidenPixel(uint8_t format, const uint8_t* p, uint16_t* record) {
    switch (format) {
        case iecfBGR:
            record[0] = Widen(p[2]), record[1] = Widen(p[1]), record[2] = Widen(p[0]);
            return 3;
        case iecfCMYKInverted:
            for (int c = 0; c < 4; ++c) record[c] = Widen(static_cast<uint8_t>(255 - p[c]));
            return 4;
        case iecfCMYK:
            for (int c = 0; c < 4; ++c) record[c] = Widen(p[c]);
            return 4;
        case iecfGray:
            record[0] = Widen(p[0]);
            return 1;
        case iecfRGB16LE:
            for (int c = 0; c < 3; ++c) record[c] = static_cast<uint16_t>(p[2 * c] | p[2 * c + 1] << 8);
            return 6;
        case iecfRGB16BE:
            for (int c = 0; c < 3; ++c) record[c] = static_cast<uint16_t>(p[2 * c] << 8 | p[2 * c + 1]);
            return 6;
        default:  // RGB, Lab and 3-channel bytes
            for (int c = 0; c < 3; ++c) record[c] = Widen(p[c]);
            return 3;
    }
}

}  // namespace

TIEICC::TIEICC() = default;

TIEICC::~TIEICC() { Clear(); }

void TIEICC::LoadFromBuffer(const uint8_t* buffer, int length) {
    Clear();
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
    if (data_.size() <= kHeaderSize + 4) return;
    const uint32_t tagCount = BigEndian32(data_.data() + kHeaderSize);
    if (tagCount > kMostTags) return;
    for (uint32_t i = 0; i < tagCount; ++i) {
        const size_t record = kHeaderSize + 4 + i * kTagRecordSize;
        if (record + kTagRecordSize > data_.size()) return;
        const uint8_t* p = data_.data() + record;
        const uint32_t offset = BigEndian32(p + 4);
        const uint32_t size = BigEndian32(p + 8);
        if (offset > data_.size() || size > data_.size()) return;
        if (size >= kLongestText) continue;
        if (std::memcmp(p, "cprt", 4) == 0) cprt_ = TextAt(data_, size_t{offset} + kCprtTextOffset);
        if (std::memcmp(p, "desc", 4) == 0) desc_ = TextAt(data_, size_t{offset} + kDescTextOffset);
    }
}

bool TIEICC::PrepareTransform(TIEICC& destProfile, const TTransformKey& key) {
    if (transform_ != nullptr && cachedKey_ == key) return true;
    FreeTransform();
    if (profile_ == nullptr || destProfile.profile_ == nullptr) return false;
    transform_ = cmsCreateTransform(profile_, RecordLayout(key.SourceFormat), destProfile.profile_,
                                    RecordLayout(key.DestFormat), INTENT_PERCEPTUAL, cmsFLAGS_HIGHRESPRECALC);
    cachedKey_ = key;
    return transform_ != nullptr;
}

bool TIEICC::Transform(TIEICC& destProfile, uint8_t sourceFormat, uint8_t destFormat, int32_t a, int32_t b,
                       const void* source, void* dest, int32_t count) {
    if (!PrepareTransform(destProfile, {sourceFormat, destFormat, a, b, &destProfile})) return false;
    if (destFormat != iecfBGR || count <= 0 || source == nullptr || dest == nullptr) return false;
    const auto pixels = static_cast<size_t>(count);
    std::vector<uint16_t> widened(pixels * kChannelsPerRecord, 0);
    std::vector<uint16_t> converted(pixels * kChannelsPerRecord, 0);
    const auto* in = static_cast<const uint8_t*>(source);
    for (size_t i = 0; i < pixels; ++i) in += WidenPixel(sourceFormat, in, &widened[i * kChannelsPerRecord]);
    cmsDoTransform(transform_, widened.data(), converted.data(), static_cast<cmsUInt32Number>(count));
    auto* out = static_cast<uint8_t*>(dest);
    for (size_t i = 0; i < pixels; ++i, out += 3) {
        const uint16_t* record = &converted[i * kChannelsPerRecord];
        out[0] = static_cast<uint8_t>(record[2] >> 8);
        out[1] = static_cast<uint8_t>(record[1] >> 8);
        out[2] = static_cast<uint8_t>(record[0] >> 8);
    }
    applied_ = true;
    return true;
}

}  // namespace vantrel
