/*
 * Converts the watermark font to and from one comma-separated script field. kFontNumbers fixes the
 * order and target member of the 26 numeric values, so formatting and parsing walk the same table.
 * The free text is escaped so that its commas cannot split the field.
 */
#include "conversion/script/qx_font_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "conversion/script/script_numbers.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

using FontMember = std::variant<int32_t TQXFont::*, uint8_t TQXFont::*, PlatformColor TQXFont::*>;

// A number of a font text: its name in messages and the font's member it sets.
struct FontNumber {
    std::string_view name;
    // A pointer to a member of one of three types, so a single table can address fields of
    // different widths.
    FontMember member;
};

// Values 3 to 28 of a font text, in order.
constexpr std::array<FontNumber, 26> kFontNumbers = {{
    {"size", &TQXFont::Size},
    {"opacity", &TQXFont::Alpha},
    {"colour", &TQXFont::Color},
    {"background colour", &TQXFont::BackColor},
    {"position", &TQXFont::Position},
    {"offset x", &TQXFont::OffsetX},
    {"offset y", &TQXFont::OffsetY},
    {"quality", &TQXFont::Quality},
    {"shadow colour", &TQXFont::ShadowColor},
    {"shadow blur", &TQXFont::ShadowBlur},
    {"shadow offset x", &TQXFont::ShadowOffsetX},
    {"shadow offset y", &TQXFont::ShadowOffsetY},
    {"shadow opacity", &TQXFont::ShadowAlpha},
    {"strike out", &TQXFont::StrikeOut},
    {"bold", &TQXFont::Bold},
    {"underline", &TQXFont::Underline},
    {"outline", &TQXFont::Outline},
    {"transparent", &TQXFont::Transparent},
    {"italic", &TQXFont::Italic},
    {"shadow", &TQXFont::Shadow},
    {"random x", &TQXFont::RandomX},
    {"random y", &TQXFont::RandomY},
    {"stroke", &TQXFont::Path},
    {"stroke colour", &TQXFont::PathColor},
    {"stroke size", &TQXFont::PathSize},
    {"stroke opacity", &TQXFont::PathAlpha},
}};

// The integer of a font value; raises EConvertError naming the value when it is none.
int32_t RequireFontNumber(const FontNumber& number, std::string_view text) {
    try {
        return RequireScriptInt(text);
    } catch (const EConvertError& error) {
        throw EConvertError(std::string(number.name) + ": " + error.what());
    }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // Searching resumes after the inserted text, so a replacement that itself contains the
    // searched text is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string EscapeFontText(std::string_view text) {
    // The order matters: "||" is escaped first, then each ",". For example, "a,b||c" becomes
    // "a,b#124#124c" and then "a#44b#124#124c".
    return ReplaceAll(ReplaceAll(std::string(text), "||", "#124#124"), ",", "#44");
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> values;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // When no comma is found, comma - start wraps around, but substr clamps the length, so the
        // last value runs to the end. For example, "a,,b" gives "a", "" and "b".
        values.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return values;
        start = comma + 1;
    }
}

}  // namespace

std::string FormatQxFont(const TQXFont& font) {
    std::string text = EscapeFontText(font.Text) + "," + font.FontName;
    for (const FontNumber& number : kFontNumbers) {
        text += ",";
        text += std::visit(
            [&font](auto member) {
                // Colours too are written as signed 32-bit values.
                return std::to_string(static_cast<int32_t>(font.*member));
            },
            number.member);
    }
    return text;
}

void ParseQxFont(std::string_view text, TQXFont& font) {
    constexpr size_t kCommas = kFontNumbers.size() + 1;
    std::string completed(text);
    // Pads with ",1" until the text holds 27 commas, that is 28 values: the text, the face name
    // and 26 numbers. For example, "Hi,Arial" gains 26 ones. Values after the 28th are never read.
    for (size_t commas = std::count(text.begin(), text.end(), ','); commas < kCommas; ++commas) completed += ",1";
    const std::vector<std::string_view> values = SplitAtCommas(completed);
    font.Text = UnescapeFontText(values[0]);
    font.FontName = std::string(values[1]);
    for (size_t k = 0; k < kFontNumbers.size(); ++k) {
        const int32_t value = RequireFontNumber(kFontNumbers[k], values[k + 2]);
        std::visit(
            [&font, value](auto member) {
                // The value is narrowed to the member's own type, so a uint8_t member keeps only
                // the low byte of a larger number.
                font.*member = static_cast<std::remove_reference_t<decltype(font.*member)>>(value);
            },
            kFontNumbers[k].member);
    }
}

std::string UnescapeFontText(std::string_view text) {
    return ReplaceAll(ReplaceAll(std::string(text), "#124#124", "||"), "#44", ",");
}

}  // namespace vantrel
