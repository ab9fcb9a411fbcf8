#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

// Pixel layouts of TIEICC::Transform. Each byte v counts as the 16-bit sample v x 257.
enum TIEICCPixelFormat : uint8_t {
    iecfRGB = 0,        // 3 bytes in stored order
    iecfBGR = 1,        // 3 bytes blue, green, red
    iecfCMYKInverted = 2,  // 4 bytes, 255 - v (255 = no ink)
    iecfCMYK = 3,       // 4 bytes
    iecfLab = 4,        // 3 bytes CIELab
    iecfGray = 5,       // 1 byte
    iecfRGB16LE = 6,    // 3 little-endian 16-bit values
    iecfRGB16BE = 7,    // 3 big-endian 16-bit values
    iecf3Channel = 8,   // 3 bytes of any 3-channel space
};

// One ICC colour profile, opened through LittleCMS, converting pixel runs to another profile
// with one cached transform per pair of layouts.
class TIEICC {
public:
    TIEICC();
    ~TIEICC();
    TIEICC(const TIEICC&) = delete;
    TIEICC& operator=(const TIEICC&) = delete;

    // Clear, then keeps a copy of the bytes, opens them and reads the "cprt" and "desc" texts.
    // A profile LittleCMS refuses keeps its bytes but is not valid.
    void LoadFromBuffer(const uint8_t* buffer, int length);
    // Clear, then as LoadFromBuffer with the source's bytes (a system sRGB source has none).
    void Assign(const TIEICC& source);
    // Clear, then opens the built-in sRGB profile; no bytes are kept and no texts read.
    void LoadSystemSRGB();
    bool IsValid() const { return profile_ != nullptr; }
    // Closes the profile, drops the bytes and clears Applied.
    void Clear();
    // Closes the profile and the cached transform.
    void FreeProfile();
    void FreeTransform();

    // Converts count pixels of this profile's source layout into destProfile's space. The
    // transform is cached per (layouts, a, b, destination profile). Only a destination layout
    // of iecfBGR is written. True when a transform exists and dest was written.
    bool Transform(TIEICC& destProfile, uint8_t sourceFormat, uint8_t destFormat, int32_t a, int32_t b,
                   const void* source, void* dest, int32_t count);

    const std::vector<uint8_t>& ProfileData() const { return data_; }
    const std::string& CprtText() const { return cprt_; }
    const std::string& DescText() const { return desc_; }
    // True after a Transform that wrote its destination; false after Clear.
    bool Applied() const { return applied_; }

private:
    struct TTransformKey {
        uint8_t SourceFormat = 0;
        uint8_t DestFormat = 0;
        int32_t A = 0;
        int32_t B = 0;
        const TIEICC* DestProfile = nullptr;
        bool operator==(const TTransformKey&) const = default;
    };
    void ReadTexts();
    bool PrepareTransform(TIEICC& destProfile, const TTransformKey& key);

    std::vector<uint8_t> data_;
    void* profile_ = nullptr;    // cmsHPROFILE
    void* transform_ = nullptr;  // cmsHTRANSFORM
    TTransformKey cachedKey_;
    bool applied_ = false;
    std::string cprt_;
    std::string desc_;
};

}  // namespace vantrel
