#pragma once
// One character format of a memo and its fixed 280-byte layout, shared by the memo clipboard
// block and the object snapshots.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// Style bits of a character format.
enum TIEVCharStyle : uint8_t { ievcBold = 1, ievcItalic = 2, ievcUnderline = 4, ievcStrikeOut = 8 };

// Paragraph alignment held by every character of the paragraph.
enum TIEVCharAlign : uint8_t { ievaLeft, ievaRight, ievaCenter, ievaJustified };

inline constexpr size_t kCharFormatSize = 280;

// Colours are platform colour values (red in the low byte). The layout's reserved bytes and
// the unused tail of the face name are not held: they are written as zeros, so two formats
// that look the same are the same.
struct TIEVCharFormat {
    int32_t UseCount = 0;  // characters that use this format
    int32_t Height = 0;    // platform font height: negative character height, positive cell height
    uint8_t Style = 0;     // TIEVCharStyle bits
    uint32_t TextColor = 0;
    uint32_t BackColor = 0xFFFFFF;
    uint8_t BrushStyle = 0;  // background brush style, the platform's numbering (0 solid, 1 clear)
    uint8_t Alignment = ievaLeft;

    std::string_view FaceName() const { return {faceName_.data(), faceNameLength_}; }
    // Keeps the first 255 bytes of the UTF-8 name, cut on a character boundary.
    void SetFaceName(std::string_view name);

    // Equal in everything but the use count.
    bool SameFormat(const TIEVCharFormat& other) const;

    // The 280 bytes of the layout (little-endian).
    void WriteTo(std::span<uint8_t, kCharFormatSize> out) const;
    static TIEVCharFormat ReadFrom(std::span<const uint8_t, kCharFormatSize> in);

private:
    uint8_t faceNameLength_ = 0;
    std::array<char, 255> faceName_{};
};

}  // namespace vantrel
