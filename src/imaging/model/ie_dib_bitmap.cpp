/*
 * Two rasters with bottom-up rows padded to 32-bit rows. TIEDibbitmap keeps its pixels in a DIB
 * section selected into its own memory device context, with the BITMAPINFO header filled in by
 * AllocateBits. TIEWorkBitmap is a plain heap block that is kept while its size and depth stay the
 * same. Both check the picture limits before freeing their old pixels, so a too-large request
 * leaves the previous image in place.
 */
#include "imaging/model/ie_dib_bitmap.h"

#include <cstring>

#include "imaging/model/ie_utils_bits.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {

TIEDibbitmap::TIEDibbitmap() {
    // A 40-byte info header, one plane and no compression. Colours 0 and 1 are black and white,
    // the palette a 1-bit section uses.
    dibHeader_.bmiHeader.biSize = 40;
    dibHeader_.bmiHeader.biPlanes = 1;
    dibHeader_.bmiHeader.biCompression = BI_RGB;
    dibHeader_.bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    dibHeader_.bmiColors[1] = RGBQUAD{255, 255, 255, 0};
}

TIEDibbitmap::~TIEDibbitmap() = default;

void TIEDibbitmap::AllocateBits(int width, int height, int bitCount) {
    if (width <= 0 || height <= 0) return;
    // The limit check comes before FreeDIB so that EPictureTooLarge leaves the old pixels in
    // place.
    RequirePictureBytes(width, height, bitCount);
    FreeDIB();
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    rowLen_ = static_cast<int>(IEComputeRowLen(width, bitCount, 32));
    dibDC_ = CreateCompatibleDC();
    dibHeader_.bmiHeader.biBitCount = static_cast<uint16_t>(bitCount);
    dibHeader_.bmiHeader.biWidth = width;
    dibHeader_.bmiHeader.biHeight = height;
    // The image size is worked out in 64 bits before narrowing to the header's 32-bit field.
    dibHeader_.bmiHeader.biSizeImage = static_cast<uint32_t>(int64_t{rowLen_} * height);
    try {
        dibHandle_ = CreateDIBSection(dibHeader_);
    } catch (const EPictureTooLarge&) {
        throw;
    } catch (const EInvalidGraphic&) {
        return;  // a depth the section cannot take: no pixels
    }
    // Selecting the section into the context is what makes drawing calls on DIBDC write into
    // DIBBits.
    dibDC_->SelectBitmap(dibHandle_);
    DIBBits = dibHandle_->bits.data();
}

void TIEDibbitmap::FreeDIB() {
    dibDC_.reset();
    dibHandle_.reset();
    DIBBits = nullptr;
    width_ = height_ = bitCount_ = rowLen_ = 0;
}

TIEPixelFormat TIEDibbitmap::GetPixelFormat() {
    // Only 1 and 24 bits have an imaging format; an 8-bit section reports ieNull.
    switch (bitCount_) {
        case 1: return ie1g;
        case 24: return ie24RGB;
        default: return ieNull;
    }
}

void TIEDibbitmap::Allocate(int width, int height, TIEPixelFormat format) {
    if (format == ie1g) AllocateBits(width, height, 1);
    if (format == ie24RGB) AllocateBits(width, height, 24);
}

void TIEDibbitmap::Assign(TIEBaseBitmap& base) {
    auto* source = dynamic_cast<TIEDibbitmap*>(&base);
    if (!source || source == this || !source->DIBBits) return;
    // Reallocating to the source's size and depth gives the same row length, so one block copy of
    // rowLen_ × height_ bytes matches the source.
    AllocateBits(source->width_, source->height_, source->bitCount_);
    if (DIBBits) std::memcpy(DIBBits, source->DIBBits, static_cast<size_t>(int64_t{rowLen_} * height_));
}

TIEWorkBitmap::TIEWorkBitmap(int width, int height, int bitCount) {
    if (width > 0 && height > 0) AllocateBits(width, height, bitCount);
}

void TIEWorkBitmap::AllocateBits(int width, int height, int bitCount) {
    // An unchanged size and depth keeps the existing block and its contents.
    if (width == width_ && height == height_ && bitCount == bitCount_) return;
    if (width > 0 && height > 0) RequirePictureBytes(width, height, bitCount);
    FreeBits();
    // Negative sizes become 0, which allocates an empty block.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    bitCount_ = bitCount;
    rowLen_ = static_cast<int>(IEComputeRowLen(width_, bitCount, 32));
    // for_overwrite leaves the bytes uninitialised; callers must write every row before reading
    // it.
    bits_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(int64_t{rowLen_} * height_));
}

void TIEWorkBitmap::FreeBits() {
    bits_.reset();
    width_ = height_ = bitCount_ = rowLen_ = 0;
}

}  // namespace vantrel
