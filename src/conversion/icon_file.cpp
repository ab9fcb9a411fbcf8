/*
 * Builds icons from graphics and writes a platform icon as a one-image .ico file. The writer reads
 * the icon's AND mask at 1 bit and its colour bitmap at the depth a colours code selects, through
 * InitBitmapInfoHeader (header and image size) and GetDIBitsOf (pixels). It fills the alpha bytes
 * of a 32-bit image from the mask. It then emits the 6-byte file header, one 16-byte directory
 * entry, the colour header with doubled height, its colour table, the colour pixels and the mask
 * pixels in one write.
 */
#include "conversion/icon_file.h"

#include <algorithm>
#include <cstdlib>

#include "coding/bit_rows.h"
#include "conversion/codecs/bit_routines.h"
#include "coding/little_endian.h"
#include "conversion/common_helpers.h"
#include "conversion/message_boxes.h"
#include "platform/gdi/dib_bits.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/default_palettes.h"

namespace vantrel {

namespace {

constexpr int32_t kMaskCode = 2;
// The 6-byte file header plus the single 16-byte directory entry; the image data starts right
// after them.
constexpr int64_t kDirectorySize = 22;

// Maps a colours code to bits per pixel; any other code, 0 included, keeps ownBits, the bitmap's
// own depth.
int BitsOfCode(int32_t colorsCode, int ownBits) {
    switch (colorsCode) {
        case 2: return 1;
        case 16: return 4;
        case 256: return 8;
        case 160: return 16;
        case 240: return 24;
        case 320: return 32;
        default: return ownBits;
    }
}

// Bytes between the 40-byte header and the pixels: 4 per entry up to 8 bits (8 bits gives 1024),
// else 12 for three bit-field masks when not BI_RGB, 0 for plain BI_RGB.
int64_t ColorTableSize(const BITMAPINFOHEADER& header) {
    if (header.biBitCount <= 8) return 4 * (int64_t{1} << header.biBitCount);
    return header.biCompression != BI_RGB ? 12 : 0;
}

// Other programs show a 32-bit icon by its alpha bytes, not by its AND mask: the alpha follows
// the mask, 255 where the mask is clear (the picture) and 0 where it is set. Both blocks hold
// their rows bottom-up.
void SetAlphaFromMask(const BITMAPINFOHEADER& color, std::vector<uint8_t>& colorBits, const BITMAPINFOHEADER& mask,
                      const std::vector<uint8_t>& maskBits) {
    const int64_t colorStride = BytesPerScanline(color.biWidth, 32, 32);
    const int64_t maskStride = BytesPerScanline(mask.biWidth, 1, 32);
    // A zero width gives a zero stride; returning here avoids dividing by zero below.
    if (colorStride == 0 || maskStride == 0) return;
    const int64_t width = std::min<int64_t>(color.biWidth, mask.biWidth);
    // Only rows present in both buffers are touched; a 32-pixel-wide image has 128-byte colour
    // rows and 4-byte mask rows.
    const int64_t rows = std::min(static_cast<int64_t>(colorBits.size()) / colorStride,
                                  static_cast<int64_t>(maskBits.size()) / maskStride);
    for (int64_t y = 0; y < rows; ++y) {
        uint8_t* pixels = colorBits.data() + y * colorStride;
        const uint8_t* transparent = maskBits.data() + y * maskStride;
        for (int64_t x = 0; x < width; ++x) pixels[4 * x + 3] = GetBitInRow(transparent, x) ? 0 : 255;
    }
}

}  // namespace

std::unique_ptr<TIcon> CreateIconFromBitmap(const TGraphic& graphic, const TIParams& params) {
    TBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(params.IconWidth, params.IconHeight);
    const TRect box = Rect(0, 0, work.Width(), work.Height());
    const TRect fitted = CenterRect(box, FitRect(box.Width(), box.Height(), graphic.Width(), graphic.Height()));
    // Only the red, green and blue bytes count; the top byte of the setting is dropped.
    const PlatformColor transparent = params.IconTransparentColor & 0xFFFFFF;
    work.Canvas().Brush.Color = transparent;
    work.Canvas().Brush.Style = TBrushStyle::bsSolid;
    work.Canvas().FillRect(box);
    work.Canvas().StretchDraw(fitted, graphic);
    work.SetTransparentColor(transparent);
    // The mask is taken while the transparent pixels still carry the transparent colour, before
    // the loop below makes them black.
    BitmapHandle mask = work.MaskHandle();
    // Transparent pixels are black in the colour bitmap, as the platform's icons expect.
    for (int y = 0; y < work.Height(); ++y) {
        uint8_t* row = work.ScanLine(y);
        for (int x = 0; x < work.Width(); ++x) {
            // A 24-bit scanline stores blue, green, red, so the bytes are taken back to front to
            // compare with the colour.
            const PlatformColor pixel = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            if (pixel == transparent) std::fill_n(row + 3 * x, 3, 0);
        }
    }
    auto icon = std::make_unique<TIcon>();
    icon->SetHandle(CreateIconIndirect(work.Handle(), std::move(mask)));
    return icon;
}

bool InitBitmapInfoHeader(const BitmapHandle& bitmap, BITMAPINFOHEADER& header, int32_t colorsCode) {
    header = BITMAPINFOHEADER{};
    if (!bitmap) {
        ShowError("Invalid Bitmap");
        return false;
    }
    const BITMAPINFOHEADER& own = bitmap->info.bmiHeader;
    // Planes times bit count is the bitmap's own depth, used when colorsCode names none.
    const int bits = BitsOfCode(colorsCode, own.biPlanes * own.biBitCount);
    header.biWidth = own.biWidth;
    header.biHeight = std::abs(own.biHeight);  // icon rows go bottom-up
    header.biPlanes = 1;
    header.biBitCount = static_cast<uint16_t>(bits);
    // The section's compression (bit fields) and colour count hold only at its own depth.
    if (bits == own.biBitCount) {
        header.biCompression = own.biCompression;
        header.biClrUsed = own.biClrUsed;
    }
    header.biXPelsPerMeter = own.biXPelsPerMeter;
    header.biYPelsPerMeter = own.biYPelsPerMeter;
    // Each row is padded to 32 bits: 32 pixels at 4 bits give 16 bytes, and 32 rows give 512.
    header.biSizeImage = static_cast<uint32_t>(BytesPerScanline(header.biWidth, bits, 32) * std::abs(header.biHeight));
    return true;
}

bool GetDIBSizes(const BitmapHandle& bitmap, int64_t& infoSize, int64_t& imageSize, int32_t colorsCode) {
    BITMAPINFOHEADER header;
    if (!InitBitmapInfoHeader(bitmap, header, colorsCode)) return false;
    // For instance 40 + 1024 = 1064 at 8 bits, and 40 at 24 bits.
    infoSize = 40 + ColorTableSize(header);
    imageSize = header.biSizeImage;
    return true;
}

bool GetDIBitsOf(const BitmapHandle& bitmap, BITMAPINFO& info, int32_t colorsCode, std::vector<uint8_t>& bits) {
    info = BITMAPINFO{};
    if (!InitBitmapInfoHeader(bitmap, info.bmiHeader, colorsCode)) return false;
    const BITMAPINFOHEADER wanted = info.bmiHeader;
    // Reduced to a colour table of its own depth: the platform's default table of that depth.
    if (wanted.biBitCount <= 8 && wanted.biBitCount != bitmap->BitCount()) {
        const std::vector<RGBQUAD> table = DefaultPalette(wanted.biBitCount);
        std::copy(table.begin(), table.end(), info.bmiColors);
    }
    // The buffer is sized from the computed header, one padded row per pixel row.
    bits.assign(wanted.biSizeImage, 0);
    const unsigned rows = static_cast<unsigned>(std::abs(wanted.biHeight));
    // The read counts as done when it returns at least one row.
    const bool read = GetDIBits(bitmap, 0, rows, bits, info) > 0;
    // The computed header is put back, so callers see the requested depth and image size whatever
    // the read left in info.
    info.bmiHeader = wanted;
    return read;
}

bool WriteIconToStream(TStream& stream, const IconHandle& icon, bool writeLength, int32_t colorsCode) {
    if (!icon || !icon->color || !icon->mask) {
        ShowError("ERROR - unable to retrive IconInfo");
        return false;
    }
    BITMAPINFO colorInfo;
    BITMAPINFO maskInfo;
    std::vector<uint8_t> colorBits;
    std::vector<uint8_t> maskBits;
    // The mask is always read at 1 bit (code 2), and the colour bitmap at the requested depth.
    if (!GetDIBitsOf(icon->mask, maskInfo, kMaskCode, maskBits) ||
        !GetDIBitsOf(icon->color, colorInfo, colorsCode, colorBits)) {
        return false;
    }
    if (colorInfo.bmiHeader.biBitCount == 32) {
        SetAlphaFromMask(colorInfo.bmiHeader, colorBits, maskInfo.bmiHeader, maskBits);
    }
    const int64_t colorHeaderSize = 40 + ColorTableSize(colorInfo.bmiHeader);
    // The image holds the colour header and table, the colour pixels and the mask pixels.
    const int64_t imageSize = colorHeaderSize + static_cast<int64_t>(colorBits.size() + maskBits.size());
    std::vector<uint8_t> bytes;
    // The length prefix counts the file header, the entry and the image, not the prefix itself.
    if (writeLength) AppendLE32(bytes, static_cast<uint32_t>(kDirectorySize + imageSize));
    // Reserved 0, type 1 (icon) and an image count of 1.
    AppendLE16(bytes, 0);
    AppendLE16(bytes, 1);
    AppendLE16(bytes, 1);
    const BITMAPINFOHEADER& h = colorInfo.bmiHeader;
    bytes.push_back(static_cast<uint8_t>(h.biWidth));
    bytes.push_back(static_cast<uint8_t>(h.biHeight));
    AppendLE16(bytes, static_cast<uint16_t>(h.biPlanes * h.biBitCount));
    AppendLE16(bytes, 0);
    AppendLE16(bytes, 0);
    AppendLE32(bytes, static_cast<uint32_t>(imageSize));
    AppendLE32(bytes, static_cast<uint32_t>(kDirectorySize));
    BITMAPINFOHEADER doubled = h;
    // In an icon the header's height covers the colour rows and the mask rows together.
    doubled.biHeight *= 2;
    const auto* headerBytes = reinterpret_cast<const uint8_t*>(&doubled);
    bytes.insert(bytes.end(), headerBytes, headerBytes + 40);
    const auto* table = reinterpret_cast<const uint8_t*>(colorInfo.bmiColors);
    bytes.insert(bytes.end(), table, table + (colorHeaderSize - 40));
    bytes.insert(bytes.end(), colorBits.begin(), colorBits.end());
    bytes.insert(bytes.end(), maskBits.begin(), maskBits.end());
    bool failed = false;
    // SafeStreamWrite sets failed when the stream takes fewer bytes.
    SafeStreamWrite(stream, failed, bytes.data(), static_cast<int64_t>(bytes.size()));
    return !failed;
}

}  // namespace vantrel
