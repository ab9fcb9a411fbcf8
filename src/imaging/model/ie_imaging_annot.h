#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

class TIEBitmap;

// Mark types of the attribute record.
enum TIEImagingMarkType : int32_t {
    imtImage = 1,
    imtStraightLine = 3,
    imtFreehandLine = 4,
    imtHollowRect = 5,
    imtFilledRect = 6,
    imtFirstText = 7,
    imtLastText = 10,  // text with background
};

// One annotation mark: its 164-byte attribute record kept byte for byte, and the parts its type
// uses.
class TIEImagingObject {
public:
    static constexpr size_t kAttributesSize = 164;
    struct TPoint {
        int32_t X = 0;
        int32_t Y = 0;
        bool operator==(const TPoint&) const = default;
    };

    TIEImagingObject();
    ~TIEImagingObject();
    TIEImagingObject(const TIEImagingObject& source);
    TIEImagingObject& operator=(const TIEImagingObject&) = delete;

    // The mark type at offset 0 of the attributes.
    int32_t MarkType() const;
    // The font height at offset 48 of the attributes (points).
    int32_t FontHeight() const;
    void SetFontHeight(int32_t height);

    std::array<uint8_t, kAttributesSize> Attributes{};
    // Line and freehand marks: relative to the mark's bounds.
    std::vector<TPoint> Points;
    // Text marks; empty when none.
    std::string Text;
    // Image marks; null when none.
    std::unique_ptr<TIEBitmap> Image;
};

// The annotation marks of one TIFF image, as the private TIFF tag 32932 stores them.
class TIEImagingAnnot {
public:
    // The resolution the marks' text sizes refer to (the headless screen).
    static constexpr int32_t kScreenDPI = 96;

    // Cleared after loading, set by edits.
    bool Changed = false;
    std::vector<std::unique_ptr<TIEImagingObject>> Objects;

    void Clear() { Objects.clear(); }
    int GetCount() const { return static_cast<int>(Objects.size()); }
    // Deep copies of the source's marks.
    void Assign(const TIEImagingAnnot& source);

    // Appends the marks of an annotation block. Records and blocks are checked against the
    // buffer: parsing stops at one that runs past its end, keeping the marks complete before it.
    // Unknown records and block names are passed over.
    void LoadFromBuffer(std::span<const uint8_t> buffer);
    // The marks as an annotation block; empty when there are none.
    std::vector<uint8_t> SaveToBuffer() const;
};

}  // namespace vantrel
