// Reading TIParams from the settings file.
#include <algorithm>
#include <array>
#include <vector>

#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/output_formats.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"

namespace vantrel {

namespace {

// The settings file's section of an output format's options, from its codec row.
std::string_view Section(TOutputFormat format) { return OutputFormatInfo(format).Face.SettingsSection; }

// A number read into a field and held to min..max.
struct RangedSetting {
    std::string_view section;
    const char* key;
    // A pointer to member, so one row updates that field in whichever TIParams LoadFromIniFile
    // runs on.
    int32_t TIParams::*field;
    // Bounds are inclusive and applied with std::clamp, not by rejecting the value: a GIF
    // ColorCount of 300 becomes 256, and 1 becomes 2.
    int32_t min;
    int32_t max;
};

// A StartNO above this is lowered to it, e.g. 2'000'000'000 reads as 1'000'000'000.
constexpr int32_t kMaxStartNumber = 1'000'000'000;

// Not constexpr because Section is an ordinary function; each row reads with the field's current
// value as the default, so a missing key keeps that value.
const std::array kRangedSettings = {
    RangedSetting{"Convert", "StartNO", &TIParams::StartNO, 0, kMaxStartNumber},
    RangedSetting{Section(TOutputFormat::Bmp), "Dither", &TIParams::BitmapDither, 0, 100},
    RangedSetting{Section(TOutputFormat::Gif), "ColorCount", &TIParams::GifColorCount, 2, 256},
    RangedSetting{Section(TOutputFormat::Gif), "Dither", &TIParams::GifDither, 0, 100},
    RangedSetting{Section(TOutputFormat::Png), "ColorCount", &TIParams::PngColorCount, 2, 256},
    RangedSetting{Section(TOutputFormat::Png), "Dither", &TIParams::PngDither, 0, 100},
    RangedSetting{Section(TOutputFormat::Ico), "Width", &TIParams::IconWidth, 1, 256},
    RangedSetting{Section(TOutputFormat::Ico), "Height", &TIParams::IconHeight, 1, 256},
    RangedSetting{Section(TOutputFormat::Wbmp), "Dither", &TIParams::WbmpDither, 0, 100},
    RangedSetting{Section(TOutputFormat::Jpeg), "Quality", &TIParams::JpegQuality, 1, 100},
    RangedSetting{Section(TOutputFormat::Jpeg), "Smoothing", &TIParams::JpegSmoothing, 0, 100},
};

// A code read into a field; a value that is none of the codes keeps the current value.
struct CodedSetting {
    std::string_view section;
    const char* key;
    int32_t TIParams::*field;
    std::vector<int32_t> codes;
};

// Unlike kRangedSettings, a value outside the list is dropped, not moved to a nearby code: BMP
// Colors 12 leaves BitmapColors as it was.
const CodedSetting kCodedSettings[] = {
    {"Convert", "Existing", &TIParams::Existing, {kExistingRename, kExistingAsk, kExistingSkip, kExistingReplace}},
    {Section(TOutputFormat::Bmp), "Colors", &TIParams::BitmapColors, {1, 4, 8, 16, 24, 32}},
    {Section(TOutputFormat::Png), "ColorType", &TIParams::PngColorType, {2, 3}},
    {Section(TOutputFormat::Ico), "Colors", &TIParams::IconColors, {2, 16, 256, 160, 240, 320}},
};

struct BoolSetting {
    std::string_view section;
    const char* key;
    bool TIParams::*field;
};

// Read first; ReadBool gets the current field as the default.
const std::array kBoolSettings = {
    BoolSetting{"Main", "AutoSaveInfo", &TIParams::AutoSaveInfo},
    BoolSetting{"Convert", "SameAs", &TIParams::SameAs},
    BoolSetting{"Convert", "CanRename", &TIParams::CanRename},
    BoolSetting{Section(TOutputFormat::Bmp), "Compression", &TIParams::BitmapCompression},
    BoolSetting{Section(TOutputFormat::Gif), "Interlaced", &TIParams::GifInterlaced},
    BoolSetting{Section(TOutputFormat::Gif), "Transparent", &TIParams::GifTransparent},
    BoolSetting{Section(TOutputFormat::Png), "Interlaced", &TIParams::PngInterlaced},
    BoolSetting{Section(TOutputFormat::Tga), "Compression", &TIParams::TgaCompression},
    BoolSetting{Section(TOutputFormat::Pcx), "Compression", &TIParams::PcxCompression},
    BoolSetting{Section(TOutputFormat::Jpeg), "Huffman", &TIParams::JpegOptimalHuffman},
    BoolSetting{Section(TOutputFormat::Jpeg), "Progressive", &TIParams::JpegProgressive},
};

struct TextSetting {
    std::string_view section;
    const char* key;
    std::string TIParams::*field;
};

// Stored strings are taken as they are; only OutputPath gets a later fallback when it is empty.
constexpr std::array kTextSettings = {
    TextSetting{"Convert", "Char", &TIParams::Char},
    TextSetting{"Convert", "OutputPath", &TIParams::OutputPath},
    TextSetting{"Convert", "Prefix", &TIParams::Prefix},
    TextSetting{"Convert", "Suffix", &TIParams::Suffix},
};

// The four TIFF fields that TIF / Compression sets, by its value 0..4.
struct TiffChoice {
    uint8_t compression;
    uint8_t photometric;
    int32_t bitsPerSample;
    int32_t samplesPerPixel;
};

// Indexed by the stored value, not by the compression code: a stored 2 gives compression code 3,
// and a stored 3 gives code 4.
constexpr std::array<TiffChoice, 5> kTiffChoices = {{
    {0, 5, 8, 4},  // none, CMYK
    {1, 0, 1, 1},  // modified Huffman
    {3, 0, 1, 1},  // Group 3 two-dimensional
    {4, 0, 1, 1},  // Group 4
    {5, 2, 8, 3},  // LZW, RGB
}};

// A LengthNO above 20, e.g. 25, falls back to kDefaultNumberLength.
constexpr int kMaxNumberLength = 20;
// Kept as text because LengthNO is a string field.
constexpr const char* kDefaultNumberLength = "3";

// Reads with default 0 rather than the current choice, so a missing key selects row 0 and
// overwrites all four TIFF fields; a stored 5 or -1 leaves them unchanged.
void ReadTiffChoice(const TIniFile& ini, TIParams& params) {
    const int32_t choice = ini.ReadInteger(Section(TOutputFormat::Tiff), "Compression", 0);
    if (choice < 0 || choice >= static_cast<int32_t>(kTiffChoices.size())) return;
    const TiffChoice& row = kTiffChoices[static_cast<size_t>(choice)];
    params.TiffCompression = row.compression;
    params.TiffPhotometric = row.photometric;
    params.TiffBitsPerSample = row.bitsPerSample;
    params.TiffSamplesPerPixel = row.samplesPerPixel;
}

// The GIF colour is stored through RGBToColor, read back with ColorToRGB and not range-tested; the
// icon colour is stored as it is and accepted only within 0..0xFFFFFF, so -1 keeps the current
// colour.
void ReadColors(const TIniFile& ini, TIParams& params) {
    constexpr int32_t kLargestColor = 0xFFFFFF;
    const int32_t gif = ini.ReadInteger(Section(TOutputFormat::Gif), "TransparentColor",
                                        static_cast<int32_t>(RGBToColor(params.GifTransparentColor)));
    params.GifTransparentColor = ColorToRGB(static_cast<PlatformColor>(gif));
    const int32_t icon = ini.ReadInteger(Section(TOutputFormat::Ico), "TransparentColor", static_cast<int32_t>(params.IconTransparentColor));
    if (icon >= 0 && icon <= kLargestColor) params.IconTransparentColor = static_cast<PlatformColor>(icon);
}

// Main / MaxPictureMegapixels raises (or lowers) the largest picture the readers allocate (0,
// negative or missing: the default); held to 2000 so that the limit stays far below where the
// size arithmetic could overflow.
constexpr int32_t kMaxPictureMegapixels = 2000;

// Default 0, not the current value, so a missing key resets the limit; 5000 is stored as 2000 and
// -3 as 0.
void ReadPictureLimit(const TIniFile& ini, TIParams& params) {
    params.MaxPictureMegapixels = std::clamp(ini.ReadInteger("Main", "MaxPictureMegapixels", 0), 0, kMaxPictureMegapixels);
}

}  // namespace

// Only a non-empty run of decimal digits passes: "", " 3", "-1" and "3a" all give "3". Digits
// StrToIntDef cannot convert come back as -1 and also fall to "3". A passing value is rewritten by
// std::to_string, so "007" gives "7" and "25" gives "3".
std::string NormalizedNumberLength(std::string_view text) {
    const bool allDigits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits) return kDefaultNumberLength;
    const int value = StrToIntDef(text, -1);
    return value >= 0 && value <= kMaxNumberLength ? std::to_string(value) : kDefaultNumberLength;
}

void TIParams::LoadFromIni() { LoadFromIniFile(GetIniFileName()); }

// Each table row reads with its field's current value as the default, so keys missing from the
// file keep the values already held; ReadTiffChoice and ReadPictureLimit are the exceptions.
void TIParams::LoadFromIniFile(const std::string& fileName) {
    const TIniFile ini(fileName);
    for (const auto& s : kBoolSettings) this->*s.field = ini.ReadBool(s.section, s.key, this->*s.field);
    for (const auto& s : kTextSettings) this->*s.field = ini.ReadString(s.section, s.key, this->*s.field);
    for (const auto& s : kRangedSettings)
        this->*s.field = std::clamp(ini.ReadInteger(s.section, s.key, this->*s.field), s.min, s.max);
    for (const auto& s : kCodedSettings) {
        const int32_t value = ini.ReadInteger(s.section, s.key, this->*s.field);
        if (std::find(s.codes.begin(), s.codes.end(), value) != s.codes.end()) this->*s.field = value;
    }
    // The current LengthNO is the default and the result is normalized either way, so a held value
    // that does not pass is also replaced by "3".
    LengthNO = NormalizedNumberLength(ini.ReadString("Convert", "LengthNO", LengthNO));
    // After the text loop, so that a stored empty OutputPath and a missing key with an empty held
    // path both get DefaultOutputPath.
    if (OutputPath.empty()) OutputPath = DefaultOutputPath();
    ReadColors(ini, *this);
    ReadTiffChoice(ini, *this);
    ReadPictureLimit(ini, *this);
}

}  // namespace vantrel
