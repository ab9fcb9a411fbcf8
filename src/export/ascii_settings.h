#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vantrel {

// The ASCII art converter's strings: one per brightness band, darkest first, and the single
// string with its font size for the one-string colour modes. Kept in section [ASCIIset] of the
// settings file.
inline constexpr int kAsciiStringCount = 50;
using AsciiStrings = std::array<std::string, kAsciiStringCount>;

struct AsciiSettings {
    AsciiStrings Strings;  // entry n - 1 holds string n
    std::string SingleString = "MM";
    int32_t SingleSize = 3;
};

inline constexpr const char* kAsciiSetSection = "ASCIIset";

// The maker's addresses that ASCII art pages and set files name.
inline constexpr const char* kVantrelHomepage = "https://vantrel.example";
inline constexpr const char* kVantrelSupportAddress = "support@vantrel.example";
// The key of string n (1 to 50): "color_n".
std::string AsciiStringKey(int n);

// The converter's strings when the settings file has none.
const AsciiStrings& ConverterDefaultAsciiStrings();

// The converter's settings from [ASCIIset] of the file; every missing key takes its default.
AsciiSettings LoadAsciiSettings(const std::filesystem::path& settingsFile);

// Brightness of a pixel: red + green + blue, 0 to 765.
inline int ColorBrightness(uint8_t red, uint8_t green, uint8_t blue) { return red + green + blue; }

// The string (1 to 50) of the band holding the brightness: 1 for 0 - 15, then bands of 15 up
// to 33 (481 - 495), 34 for 496 - 515, bands of 15 again up to 49 (726 - 740), 50 above.
int AsciiBandForBrightness(int brightness);

}  // namespace vantrel
