/*
 * Helpers the GIF tests share for building images in memory and moving them through streams. Saved
 * and Load pass bytes through memory streams. SetColors, AddPixels, Control and OneFrameImage
 * build colour tables, frames and control blocks without a file, and WarningLog collects the
 * warnings an image reports.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "formats/gif/gif_graphic_control_extension.h"
#include "formats/gif/gif_image.h"
#include "platform/stream.h"

namespace vantrel::gif_test {

// Warnings of an image, in order.
struct WarningLog {
    std::vector<std::string> messages;
    // The handler captures this, so the log must outlive the image's use of it; Attach replaces
    // any earlier handler.
    void Attach(TGIFImage& image) {
        image.OnReportWarning = [this](const void*, int, const std::string& message) { messages.push_back(message); };
    }
};

inline std::vector<uint8_t> Saved(const TGIFImage& image) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Data();
}

inline void Load(TGIFImage& image, const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    image.LoadFromStream(stream);
}

// Colours as 0xRRGGBB.
inline void SetColors(TGIFColorMap& map, std::initializer_list<uint32_t> colors) {
    // Clears the table first, so the map ends with exactly these colours, in order; for example,
    // 0x00FF00 becomes RGB(0, 255, 0).
    map.ClearTable();
    for (const uint32_t rgb : colors) map.AddColor(RGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)));
}

// A frame of the image at the place with the pixels given row by row.
inline TGIFSubImage& AddPixels(TGIFImage& image, int left, int top, int width, int height, const std::vector<uint8_t>& pixels) {
    auto frame = std::make_unique<TGIFSubImage>(&image);
    // The reference is taken before ownership moves into the image and stays valid while the image
    // holds the frame.
    TGIFSubImage& added = *frame;
    frame->PlaceFrame(left, top, width, height);
    // PlaceFrame sizes the buffer first. pixels must hold at most width * height values, and fewer
    // leave the rest as PlaceFrame set them.
    std::copy(pixels.begin(), pixels.end(), frame->Pixels().begin());
    image.AddFrame(std::move(frame));
    return added;
}

inline TGIFGraphicControlExtension& Control(TGIFSubImage& frame, uint16_t delay, uint8_t disposal, int transparentIndex = -1) {
    TGIFGraphicControlExtension* control = frame.GraphicControlExtension();
    // Reuses an existing control block, so a second call on a frame changes that block rather than
    // adding another.
    if (!control) control = &frame.AddExtension<TGIFGraphicControlExtension>();
    control->SetDelay(delay);
    control->SetDisposal(disposal);
    // A negative index turns transparency off; only an index of 0 or more is stored.
    control->SetTransparent(transparentIndex >= 0);
    if (transparentIndex >= 0) control->SetTransparentColorIndex(transparentIndex);
    return *control;
}

// A screen of the size with a global table of the colours and one frame of the pixels.
inline std::unique_ptr<TGIFImage> OneFrameImage(int width, int height, std::initializer_list<uint32_t> colors,
                                                const std::vector<uint8_t>& pixels) {
    auto image = std::make_unique<TGIFImage>();
    image->Header().Width = static_cast<uint16_t>(width);
    image->Header().Height = static_cast<uint16_t>(height);
    SetColors(image->Header().ColorMap(), colors);
    AddPixels(*image, 0, 0, width, height, pixels);
    return image;
}

}  // namespace vantrel::gif_test
