/*
 * Shared load steps of the picture readers. A reader empties itself with BeginLoad, sizes its
 * bitmap with SizeForTarget and sets its colours with SetPalette. A LoadProgress object reports
 * start, one step per row and end over the scope of the load. The base content test and header
 * read both answer false, so the base recognises no format.
 */
#include "formats/graphic_qx_graphic.h"

#include <string>
#include <vector>

#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// Bits per pixel for the picture-limit check: 15- and 16-bit formats both count as 16, and any
// format not listed counts as 24.
int BitsPerPixelOf(TPixelFormat format) {
    switch (format) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        case pf15bit:
        case pf16bit: return 16;
        case pf32bit: return 32;
        default: return 24;
    }
}

}  // namespace

TGraphicQxGraphic::TGraphicQxGraphic() : colorManager_(std::make_unique<TColorManager>()) {}

TGraphicQxGraphic::~TGraphicQxGraphic() = default;

bool TGraphicQxGraphic::AcceptsStream(TStream&) { return false; }

bool TGraphicQxGraphic::ReadImageInfo(TStream&, uint32_t) {
    imageProperties_ = TImageProperties{};
    return false;
}

void TGraphicQxGraphic::Assign(const TGraphicQxGraphic& source) {
    imageProperties_ = source.imageProperties_;
    TBitmap::Assign(source);
}

void TGraphicQxGraphic::BeginLoad(TStream& stream) {
    // Emptying first means that a load which fails early leaves no pixels from an earlier picture.
    SetSize(0, 0);
    streamBase_ = stream.Position();
}

void TGraphicQxGraphic::SizeForTarget(uint32_t width, uint32_t height) {
    const TPixelFormat format = colorManager_->PixelFormatFor(1);
    // The limits are checked before the format and size change, so a picture that is too large
    // leaves the bitmap as it was.
    RequirePictureBytes(width, height, BitsPerPixelOf(format));
    SetPixelFormat(format);
    SetSize(static_cast<int>(width), static_cast<int>(height));
}

void TGraphicQxGraphic::SetPalette(const TLogicalPalette& palette) {
    std::vector<RGBQUAD> colors;
    colors.reserve(palette.Entries.size());
    // PALETTEENTRY holds red, green, blue, while RGBQUAD holds blue, green, red and a reserved
    // byte, so the components are swapped and the reserved byte is set to 0.
    for (const PALETTEENTRY& entry : palette.Entries) colors.push_back(RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0});
    SetColors(colors);
}

TGraphicQxGraphic::LoadProgress::LoadProgress(TGraphicQxGraphic& graphic, std::string_view message)
    : LoadProgress(graphic, message, static_cast<int32_t>(graphic.imageProperties_.Width)) {}

TGraphicQxGraphic::LoadProgress::LoadProgress(TGraphicQxGraphic& graphic, std::string_view message, int32_t width)
    : graphic_(graphic), band_{0, 0, width, 1} {
    graphic_.Progress(TProgressStage::psStarting, 0, false, band_, std::string(message));
}

TGraphicQxGraphic::LoadProgress::~LoadProgress() {
    try {
        graphic_.Progress(TProgressStage::psEnding, 0, false, band_, "");
    } catch (...) {
        // The end report may run while an exception unwinds the load; the load's own outcome counts.
    }
}

void TGraphicQxGraphic::LoadProgress::RowDone(uint32_t row, uint32_t height) {
    // Example: row 49 of 200 gives 49 * 100 / 200 = 24 percent. The 64-bit product keeps large row
    // numbers from overflowing, and a height of 0 reports 100 instead of dividing by zero.
    const auto percent = static_cast<uint8_t>(height == 0 ? 100 : uint64_t{row} * 100 / height);
    graphic_.Progress(TProgressStage::psRunning, percent, true, band_, "");
    // The band is one row high and moves down one row per call, so the next report names the next
    // row.
    ++band_.Top;
    ++band_.Bottom;
}

bool AcceptsFile(const TGraphicClass& graphicClass, const std::filesystem::path& fileName) {
    // The file is opened before the class is checked, so a file that cannot be opened raises even
    // for a class without a content test.
    TFileStream stream(fileName, FileMode::OpenRead);
    return graphicClass.AcceptsStream != nullptr && graphicClass.AcceptsStream(stream);
}

}  // namespace vantrel
