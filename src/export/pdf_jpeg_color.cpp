#include "export/pdf_jpeg_color.h"

#include <cstring>

namespace vantrel {
namespace {

constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kAdobeMarker = 0xEE;
constexpr uint8_t kAdobeSignature[5] = {'A', 'd', 'o', 'b', 'e'};
// Within a frame header segment (after the marker): length (2), precision (1), height (2),
// width (2), then the component count.
constexpr size_t kComponentCountAt = 7;

// SOF0 to SOF15 except DHT (C4), JPG (C8) and DAC (CC).
bool IsStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length field: TEM and RST0 to RST7.
bool IsStandalone(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

PdfJpegColor PdfColorOfJpeg(std::span<const uint8_t> jpeg) {
    PdfJpegColor color;
    if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != kStartOfImage) return color;
    int components = 0;
    bool adobe = false;
    size_t at = 2;
    while (at + 1 < jpeg.size()) {
        if (jpeg[at] != 0xFF) break;
        const uint8_t marker = jpeg[at + 1];
        at += 2;
        if (marker == 0xFF) {  // fill byte before the marker
            --at;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage) break;
        if (IsStandalone(marker)) continue;
        if (at + 2 > jpeg.size()) break;
        const size_t length = size_t{jpeg[at]} << 8 | jpeg[at + 1];
        if (length < 2 || at + length > jpeg.size()) break;
        const std::span<const uint8_t> segment = jpeg.subspan(at, length);
        if (IsStartOfFrame(marker) && length > kComponentCountAt) components = segment[kComponentCountAt];
        if (marker == kAdobeMarker && length >= 2 + sizeof kAdobeSignature &&
            std::memcmp(segment.data() + 2, kAdobeSignature, sizeof kAdobeSignature) == 0) {
            adobe = true;
        }
        at += length;
    }
    if (components == 1) color.ColorSpace = "DeviceGray";
    if (components == 4) {
        color.ColorSpace = "DeviceCMYK";
        color.InvertedCmyk = adobe;
    }
    return color;
}

}  // namespace vantrel
