/*
 * Manages a device-independent bitmap whose format lives in Info (header plus colour table or
 * channel masks) and whose pixels lie either in a DIB section with its own device context or in a
 * heap vector. SetSize and SetSizeFromInfo both end in SetSizeEx, which validates the format,
 * derives masks, shifts, stride and padding, allocates the pixels and rebuilds Scanlines, one
 * pointer per memory row. Bits and Scanlines are usable only after such a sizing call. TakeOver
 * moves all storage from another instance and empties it. The pixel accessors index Scanlines
 * directly, so callers must keep row and column in range.
 */
#include "engine/fast_dib.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "engine/dib_rle.h"
#include "platform/errors.h"
#include "platform/gdi/dib_bits.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

bool IsValidDepth(int bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Bit-field widths only mean something at 16 and 32 bits, where they must fit the pixel.
void RequireValidFormat(int32_t width, int32_t height, int bpp, int redBits, int greenBits,
                        int blueBits) {
    if (!IsValidDepth(bpp)) {
        throw EInvalidGraphic("Unsupported bit depth " + std::to_string(bpp));
    }
    // Either no widths (plain) or three non-empty channels that fit the pixel.
    const bool plain = redBits == 0 && greenBits == 0 && blueBits == 0;
    // A plain format has all three widths zero; otherwise each width is positive and their sum
    // fits the pixel, so 5-6-5 passes at 16 bits and 6-6-6 does not.
    const bool validWidths = plain || (redBits > 0 && greenBits > 0 && blueBits > 0 &&
                                       redBits + greenBits + blueBits <= bpp);
    if ((bpp == 16 || bpp == 32) && !validWidths) {
        throw EInvalidGraphic("Invalid colour channel masks");
    }
    RequirePictureBytes(width, std::abs(static_cast<int64_t>(height)), bpp);
}

uint32_t LowBitsMask(int count) {
    // The count is capped at 32 so the 64-bit shift stays defined; 5 gives 0x1F and 32 gives
    // 0xFFFFFFFF.
    return static_cast<uint32_t>((uint64_t{1} << std::min(count, 32)) - 1);
}

// Width of a channel mask: highest set bit minus lowest set bit plus one; 0 for no bits.
int MaskWidth(uint32_t mask) {
    if (mask == 0) return 0;
    // For 0x7E0 the highest set bit is 10 and the lowest 5, giving 6; clear bits inside the mask
    // count toward the width.
    return (31 - std::countl_zero(mask)) - std::countr_zero(mask) + 1;
}

void SetColorSlot(BITMAPINFO& info, int slot, uint32_t value) {
    // The colour-table slots double as the three 32-bit masks of a bit-field bitmap.
    std::memcpy(static_cast<void*>(&info.bmiColors[slot]), &value, 4);
}

uint8_t ChannelShift(int width) {
    // Right shift that cuts an 8-bit channel down to the field width: 5 gives 3, and 8 or more
    // gives 0.
    return static_cast<uint8_t>(width > 7 ? 0 : 8 - width);
}

}  // namespace

TQxDIB::TQxDIB() : Font(std::make_unique<TCnFont>()), TextMask(std::make_unique<TCnFontMask>()) {
    Info.bmiHeader.biSize = 40;
    Info.bmiHeader.biPlanes = 1;
}

TQxDIB::~TQxDIB() {
    Font.reset();
    TextMask.reset();
    // The font objects go first, then every handle and the pixels.
    FreeHandles();
}

void TQxDIB::FreeHandles() {
    DC.reset();
    Handle.reset();
    Pen.reset();
    Brush.reset();
    Scanlines.clear();
    // Heap pixels are released only when this instance owns them; the swap also drops the
    // capacity.
    if (OwnsBits) std::vector<uint8_t>().swap(heapBits_);
    Bits = nullptr;
}

void TQxDIB::SetSize(int32_t width, int32_t height, int bpp) {
    SetSizeEx(nullptr, width, height, bpp, 0, 0, 0);
}

void TQxDIB::SetSizeEx(uint8_t* bits, int32_t width, int32_t height, int bpp, int redBits,
                       int greenBits, int blueBits) {
    // The screen here is 24-bit, so a bitmap at the screen depth keeps the given widths.
    if (bpp == 0) bpp = kScreenBitsPerPixel;
    // Channel widths are dropped at every depth other than 16 and 32 bits.
    if (bpp != 16 && bpp != 32) redBits = greenBits = blueBits = 0;
    RequireValidFormat(width, height, bpp, redBits, greenBits, blueBits);

    const bool bitFields = redBits != 0 || greenBits != 0 || blueBits != 0;
    Info.bmiHeader.biCompression = bitFields ? BI_BITFIELDS : BI_RGB;
    // Plain formats get fixed widths so that the shifts below stay meaningful.
    if (!bitFields && bpp == 16) redBits = greenBits = blueBits = 5;
    if (!bitFields && bpp == 32) redBits = greenBits = blueBits = 8;
    if (bpp == 16 || bpp == 32) {
        const uint32_t blueMask = LowBitsMask(blueBits);
        // Blue sits lowest, green above it and red above green; plain 16 bits gives masks 0x1F,
        // 0x3E0 and 0x7C00.
        const uint32_t greenMask = LowBitsMask(blueBits + greenBits) & ~blueMask;
        const uint32_t redMask =
            LowBitsMask(blueBits + greenBits + redBits) & ~(blueMask | greenMask);
        SetColorSlot(Info, 0, redMask);
        SetColorSlot(Info, 1, greenMask);
        SetColorSlot(Info, 2, blueMask);
    }

    const bool unchanged = !bits && width == Info.bmiHeader.biWidth &&
                           height == Info.bmiHeader.biHeight && bpp == BitCount() &&
                           redBits == RedBits && greenBits == GreenBits && blueBits == BlueBits &&
                           UseDIBSection && DC;
    // Only a DIB-section bitmap with a context and unchanged geometry keeps its pixels; heap
    // bitmaps and caller buffers are always set up again.
    if (unchanged) return;

    Info.bmiHeader.biWidth = width;
    Info.bmiHeader.biHeight = height;
    Info.bmiHeader.biBitCount = static_cast<uint16_t>(bpp);
    Rows = std::abs(height);
    RedBits = static_cast<uint8_t>(redBits);
    GreenBits = static_cast<uint8_t>(greenBits);
    BlueBits = static_cast<uint8_t>(blueBits);
    GreenShl = static_cast<uint8_t>(blueBits);
    RedShl = static_cast<uint8_t>(blueBits + greenBits);
    BlueShr = ChannelShift(blueBits);
    GreenShr = ChannelShift(greenBits);
    RedShr = ChannelShift(redBits);
    Stride = static_cast<int32_t>(DibStride(width, bpp));
    const int64_t rowBytes = (static_cast<int64_t>(width) * bpp + 7) / 8;
    // Gap is the padding after a row's last pixel byte; the rounding up means a 3-pixel row at 4
    // bits needs 2 bytes.
    Gap = static_cast<int32_t>(Stride - rowBytes);
    Info.bmiHeader.biSizeImage = static_cast<uint32_t>(static_cast<int64_t>(Rows) * Stride);

    if (bits) {
        // A caller's buffer is used as it is; nothing is allocated or cleared.
        Bits = bits;
    } else {
        AllocatePixels();
    }
    Scanlines.resize(static_cast<size_t>(Rows));
    // Scanlines follow memory order, so row 0 is the bottom row of a bitmap with positive height.
    for (int32_t row = 0; row < Rows; ++row) Scanlines[row] = Bits + int64_t{row} * Stride;
}

void TQxDIB::AllocatePixels() {
    // Reallocation drops the context, the section, and the selected pen and brush; they must be
    // set again afterwards.
    DC.reset();
    Handle.reset();
    Pen.reset();
    Brush.reset();
    if (UseDIBSection) {
        if (OwnsBits) std::vector<uint8_t>().swap(heapBits_);
        Handle = CreateDIBSection(Info);
        Bits = Handle->bits.data();
        DC = CreateCompatibleDC();
        // The new section is selected into its own context, so Draw and the shape calls can use
        // it.
        DC->SelectBitmap(Handle);
        OwnsBits = false;
        OwnsDC = true;
        OwnsHandle = true;
    } else {
        // Heap pixels start as zero bytes, biSizeImage of them.
        heapBits_.assign(Info.bmiHeader.biSizeImage, 0);
        Bits = heapBits_.data();
        OwnsBits = true;
        OwnsDC = false;
        OwnsHandle = false;
    }
}

void TQxDIB::SetSizeFromInfo(const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    uint32_t compression = header.biCompression;
    // Run-length data is decoded into plain pixels here, so the stored compression becomes
    // bit-field when any of the first three colour slots is non-zero and plain otherwise.
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        const bool anyMask = std::any_of(info.bmiColors, info.bmiColors + 3, [](const RGBQUAD& slot) {
            return slot.rgbBlue || slot.rgbGreen || slot.rgbRed || slot.rgbReserved;
        });
        compression = anyMask ? BI_BITFIELDS : BI_RGB;
    }
    int redBits = 0, greenBits = 0, blueBits = 0;
    // Masks are read only for 16- and 32-bit bit-field headers; every other header keeps zero
    // widths.
    if ((header.biBitCount == 16 || header.biBitCount == 32) && compression == BI_BITFIELDS) {
        uint32_t masks[3];
        std::memcpy(masks, info.bmiColors, sizeof masks);
        redBits = MaskWidth(masks[0]);
        greenBits = MaskWidth(masks[1]);
        blueBits = MaskWidth(masks[2]);
    }
    RequireValidFormat(header.biWidth, header.biHeight, header.biBitCount, redBits, greenBits,
                       blueBits);
    // The size fields stay those of the present pixels until SetSizeEx has compared them, so
    // that a bitmap of another size is reallocated instead of keeping too small a block.
    const BITMAPINFOHEADER present = Info.bmiHeader;
    Info = info;
    Info.bmiHeader.biWidth = present.biWidth;
    Info.bmiHeader.biHeight = present.biHeight;
    Info.bmiHeader.biBitCount = present.biBitCount;
    Info.bmiHeader.biSizeImage = present.biSizeImage;
    Info.bmiHeader.biCompression = compression;
    SetSizeEx(nullptr, header.biWidth, header.biHeight, header.biBitCount, redBits, greenBits,
              blueBits);
}

void TQxDIB::MakeCopy(const TQxDIB& source, bool copyBits) {
    SetSizeFromInfo(source.Info);
    // After SetSizeFromInfo both bitmaps share a format, so this size covers the source's pixels
    // too.
    if (copyBits && source.Bits) std::memmove(Bits, source.Bits, Info.bmiHeader.biSizeImage);
}

void TQxDIB::TakeOver(TQxDIB& source) {
    if (&source == this) return;
    // This instance's own storage is released before the source's is moved in.
    FreeHandles();
    DC = std::move(source.DC);
    Brush = std::move(source.Brush);
    Pen = std::move(source.Pen);
    Handle = std::move(source.Handle);
    heapBits_ = std::move(source.heapBits_);
    Scanlines = std::move(source.Scanlines);
    Stride = source.Stride;
    Rows = source.Rows;
    Gap = source.Gap;
    Bits = source.Bits;
    Info = source.Info;
    BlueBits = source.BlueBits, GreenBits = source.GreenBits, RedBits = source.RedBits;
    BlueShr = source.BlueShr, GreenShr = source.GreenShr, RedShr = source.RedShr;
    GreenShl = source.GreenShl, RedShl = source.RedShl;
    UseDIBSection = source.UseDIBSection;
    OwnsDC = source.OwnsDC;
    OwnsBits = source.OwnsBits;
    OwnsHandle = source.OwnsHandle;
    // ForgetPixels clears the ownership flags before freeing, so the moved-out storage is not
    // released through the source.
    source.ForgetPixels();
}

void TQxDIB::ForgetPixels() {
    OwnsDC = OwnsHandle = OwnsBits = false;
    FreeHandles();
    // The source is left with an all-default header and no rows.
    Info = BITMAPINFO{};
    Stride = Rows = Gap = 0;
    BlueBits = GreenBits = RedBits = BlueShr = GreenShr = RedShr = GreenShl = RedShl = 0;
}

void TQxDIB::LoadFromHandle(const BitmapHandle& handle) {
    if (!handle) throw EInvalidGraphic("No bitmap to load");
    const BitmapHandle keep = handle;  // the handle may be this bitmap's own, released below
    const DibSection& section = *keep;
    SetSizeFromInfo(section.info);
    const std::span<const uint8_t> data(section.bits);
    switch (section.info.bmiHeader.biCompression) {
        case BI_RLE8: DecodeRle8(data, *this); break;
        case BI_RLE4: DecodeRle4(data, *this); break;
        default:
            // Copies no more than both the bitmap and the section hold.
            std::memmove(Bits, data.data(),
                        std::min<size_t>(Info.bmiHeader.biSizeImage, data.size()));
    }
    if (BitCount() <= 8) {
        BITMAPINFO sectionInfo{};
        // The colour table is fetched from the section and pushed into this bitmap's context.
        GetDIBits(keep, 0, 0, {}, sectionInfo);
        std::copy_n(sectionInfo.bmiColors, 256, Info.bmiColors);
        UpdateColorTable();
    }
}

void TQxDIB::UpdateColorTable() {
    // A context receives 2 to the bit count entries, for example 16 at 4 bits.
    if (DC && BitCount() <= 8) SetDIBColorTable(*DC, 0, 1u << BitCount(), Colors());
}

uint8_t TQxDIB::GetPixelIndex(int32_t row, int32_t col) const {
    const uint8_t* line = Scanlines[row];
    switch (BitCount()) {
        // The leftmost pixel is the byte's highest bit: column 10 reads byte 1 shifted right by 5.
        // Even columns take the high nibble at 4 bits.
        case 1: return (line[col >> 3] >> (7 - (col & 7))) & 1;
        case 4: return (col & 1) ? line[col >> 1] & 0x0F : line[col >> 1] >> 4;
        case 8: return line[col];
        // Direct-colour depths have no index and answer 0.
        default: return 0;
    }
}

void TQxDIB::SetPixelIndex(int32_t row, int32_t col, uint8_t index) {
    uint8_t* line = Scanlines[row];
    switch (BitCount()) {
        case 1: {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (col & 7));
            // Only the low bit of the index is used at 1 bit and the low nibble at 4 bits;
            // neighbouring pixels in the byte keep their values.
            line[col >> 3] = static_cast<uint8_t>((index & 1) ? line[col >> 3] | bit
                                                              : line[col >> 3] & ~bit);
            break;
        }
        case 4:
            line[col >> 1] = (col & 1)
                                 ? static_cast<uint8_t>((line[col >> 1] & 0xF0) | (index & 0x0F))
                                 : static_cast<uint8_t>((line[col >> 1] & 0x0F) | (index << 4));
            break;
        case 8: line[col] = index; break;
        // Direct-colour depths are left untouched.
        default: break;
    }
}

void TQxDIB::GetPixelColor(int32_t row, int32_t col, TRGBTriple& color) const {
    // Each channel is isolated by its mask, shifted down to bit 0 and widened to 8 bits by
    // ExpandChannel.
    auto fromWord = [this, &color](uint32_t value) {
        color.rgbtBlue = static_cast<uint8_t>(ExpandChannel(value & ChannelMask(2), BlueBits));
        color.rgbtGreen = static_cast<uint8_t>(
            ExpandChannel((value & ChannelMask(1)) >> GreenShl, GreenBits));
        color.rgbtRed = static_cast<uint8_t>(
            ExpandChannel((value & ChannelMask(0)) >> RedShl, RedBits));
    };
    switch (BitCount()) {
        case 1:
        case 4:
        case 8: {
            const RGBQUAD& entry = Colors()[GetPixelIndex(row, col)];
            color = TRGBTriple{entry.rgbBlue, entry.rgbGreen, entry.rgbRed};
            break;
        }
        case 16: fromWord(Pixels16(row)[col]); break;
        case 24: color = Pixels24(row)[col]; break;
        case 32:
            if (Info.bmiHeader.biCompression == BI_BITFIELDS) {
                fromWord(Pixels32(row)[col]);
            } else {
                const uint8_t* pixel = Scanlines[row] + 4 * col;
                // A plain 32-bit pixel is blue, green, red in bytes 0 to 2; byte 3 is ignored.
                color = TRGBTriple{pixel[0], pixel[1], pixel[2]};
            }
            break;
        default: break;
    }
}

void TQxDIB::SetPixelColor(int32_t row, int32_t col, PixelColor color) {
    const TRGBTriple bgr = ToTriple(color);
    // Channels are narrowed by truncation: in plain 5-5-5, red 200 becomes 200 >> 3 = 25, placed
    // at bit 10.
    const uint32_t packed = (uint32_t{bgr.rgbtRed} >> RedShr) << RedShl |
                            (uint32_t{bgr.rgbtGreen} >> GreenShr) << GreenShl |
                            (uint32_t{bgr.rgbtBlue} >> BlueShr);
    switch (BitCount()) {
        case 1:
        case 4:
        case 8:
            // Palette depths pass the last table index and the colour without its top byte.
            SetPixelIndex(row, col, static_cast<uint8_t>(NearestPaletteIndex(
                                        Colors(), (1 << BitCount()) - 1, color & 0xFFFFFF)));
            break;
        case 16: Pixels16(row)[col] = static_cast<uint16_t>(packed); break;
        case 24: Pixels24(row)[col] = bgr; break;
        case 32:
            if (Info.bmiHeader.biCompression == BI_BITFIELDS) {
                Pixels32(row)[col] = packed;
            } else {
                // Only bytes 0 to 2 are written, so byte 3 keeps its value.
                std::memcpy(Scanlines[row] + 4 * col, &bgr, 3);
            }
            break;
        default: break;
    }
}

TCnFont& TQxDIB::GetFont() {
    // The font is created again when it has been released, for example by the destructor.
    if (!Font) Font = std::make_unique<TCnFont>();
    return *Font;
}

}  // namespace vantrel
