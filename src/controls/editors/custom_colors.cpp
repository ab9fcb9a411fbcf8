/*
 * Stores the colour dialog's sixteen custom colours as text values in the per-user key store and
 * reads them back. Both LoadCustomColors and SaveCustomColors open the key through
 * OpenCustomColorsKey, and only saving creates missing keys. Each entry is the value named by its
 * index, holding the line that CustomColorLine writes and ParseCustomColorLine turns back into a
 * colour.
 */
#include "controls/editors/custom_colors.h"

#include <cstdio>

#include "platform/registry_store.h"

namespace vantrel {
namespace {

constexpr std::string_view kCustomColorsKey = "SoftWare";
constexpr size_t kHexDigits = 6;

bool OpenCustomColorsKey(TRegistry& registry, std::string_view subKey, bool create) {
    registry.SetRootKey(TRootKey::HKEY_CURRENT_USER);
    if (!registry.OpenKey(kCustomColorsKey, create)) return false;
    // An empty sub-key stops at "SoftWare" itself; any failed open makes the caller do nothing.
    return subKey.empty() || registry.OpenKey(subKey, create);
}

// The colour of a stored line for the index, or white when the line is not one.
TColor ParseCustomColorLine(int index, const std::string& line) {
    const std::string prefix = CustomColorLine(index, 0).substr(0, 7);  // "ColorA="
    // Only this index's exact prefix followed by exactly six characters passes: "ColorB=ff8000"
    // read for index 1 gives 0xff8000, while the same text read for index 0 gives white.
    if (line.size() != prefix.size() + kHexDigits || line.compare(0, prefix.size(), prefix) != 0) return clWhite;
    TColor color = 0;
    for (size_t i = prefix.size(); i < line.size(); ++i) {
        const char c = line[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return clWhite;
        color = color * 16 + static_cast<TColor>(digit);
    }
    return color;
}

}  // namespace

std::string CustomColorLine(int index, TColor color) {
    char line[32];
    // Only the low 24 bits are written, zero-padded to six lowercase digits, so index 2 with
    // 0x0000FF gives "ColorC=0000ff".
    std::snprintf(line, sizeof line, "Color%c=%.6x", 'A' + index, static_cast<unsigned>(color & 0x00FFFFFF));
    return line;
}

TCustomColors LoadCustomColors(std::string_view subKey) {
    TCustomColors colors;
    colors.fill(clWhite);
    TRegistry registry;
    if (!OpenCustomColorsKey(registry, subKey, false)) return colors;
    for (int i = 0; i < static_cast<int>(colors.size()); ++i)
        colors[static_cast<size_t>(i)] = ParseCustomColorLine(i, registry.ReadString(std::to_string(i)));
    return colors;
}

void SaveCustomColors(std::string_view subKey, const TCustomColors& colors) {
    TRegistry registry;
    if (!OpenCustomColorsKey(registry, subKey, true)) return;
    for (int i = 0; i < static_cast<int>(colors.size()); ++i)
        registry.WriteString(std::to_string(i), CustomColorLine(i, colors[static_cast<size_t>(i)]));
}

}  // namespace vantrel
