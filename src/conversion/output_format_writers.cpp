/*
 * Implements one file writer per output format. Each writer adjusts the bitmap's pixel format
 * where its format needs it, then passes WriteThroughMemory a lambda that encodes into a stream.
 * WriteThroughMemory rejects an empty bitmap and otherwise hands the lambda to WriteEncodedFile.
 * The BMP writer alone takes its depth from BitmapColors and BitmapDither, and it may write a
 * reduced copy instead of the bitmap itself. Several writers change the caller's bitmap in place,
 * so the bitmap keeps its converted pixel format after the call.
 */
#include "conversion/output_format_writers.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "conversion/codecs/encoded_file.h"
#include "conversion/codecs/gif_codec.h"
#include "conversion/codecs/jpeg_codec.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/tga_codec.h"
#include "conversion/codecs/tiff_writer.h"
#include "conversion/codecs/wbmp_codec.h"
#include "conversion/icon_file.h"
#include "conversion/iparams.h"
#include "conversion/output_palette.h"
#include "engine/quantize/reduce_bitmap_colors.h"
#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/stream.h"

namespace vantrel {

namespace {

using StreamWriter = std::function<bool(TStream&)>;

// Encodes into memory and replaces the file only when encoding succeeded, through a
// temporary file in the target's folder.
bool WriteThroughMemory(const TBitmap& bitmap, const std::string& fileName, const StreamWriter& write) {
    // An empty bitmap returns false before WriteEncodedFile is called, so the file is never
    // touched.
    return !bitmap.Empty() && WriteEncodedFile(fileName, write);
}

// The depth rule of the JPEG, TIFF, PCX and TGA writers: 1-bit pictures stay, all else is 24-bit.
void KeepMonoElseTrueColor(TBitmap& bitmap) {
    // Example: an 8-bit or 32-bit bitmap becomes 24-bit, while a 1-bit one stays as it is.
    if (bitmap.PixelFormat() != pf24bit && bitmap.PixelFormat() != pf1bit) bitmap.SetPixelFormat(pf24bit);
}

std::unique_ptr<TBitmap> ReduceToBlackAndWhite(TBitmap& bitmap, int32_t ditherStrength) {
    return ReduceBitmapColors(bitmap, kReduceBlackWhite, ditherStrength, 1, nullptr);
}

// The median-cut palette of at most maxColors colours of a copy of the bitmap.
TLogicalPalette OptimalPaletteOf(const TBitmap& bitmap, int32_t maxColors) {
    TBitmap copy;
    copy.Assign(bitmap);
    // count is passed by non-const reference, and the value it holds afterwards sizes the palette.
    // The copy keeps the caller's bitmap out of BuildOptimalPalette.
    int32_t count = maxColors;
    std::vector<TBgrTriple> colors;
    BuildOptimalPalette(copy, count, colors);
    return CreateAdaptivePalette(colors, count);
}

std::vector<RGBQUAD> ColorTableOf(const TLogicalPalette& palette) {
    std::vector<RGBQUAD> table;
    // PALETTEENTRY holds red, green, blue, while RGBQUAD wants blue, green, red and a zero
    // reserved byte.
    for (const PALETTEENTRY& entry : palette.Entries) table.push_back(RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0});
    return table;
}

// 16 colours dithered into the bitmap's own optimal palette.
void DitherTo16Colors(TBitmap& bitmap, int32_t ditherStrength) {
    TBitmap copy;
    copy.Assign(bitmap);
    // The 24-bit copy is taken before the bitmap drops to 4 bits, so the palette and the dithering
    // work from the full colours.
    copy.SetPixelFormat(pf24bit);
    const TLogicalPalette palette = OptimalPaletteOf(copy, 16);
    bitmap.SetPixelFormat(pf4bit);
    bitmap.SetColors(ColorTableOf(palette));
    ErrorDiffuseToPalette(copy, bitmap, ditherStrength);
}

// The bitmap to write at the depth of BitmapColors: the bitmap itself, converted in place, or
// a reduced copy kept in `reduced`.
TBitmap& BmpAtConfiguredDepth(TBitmap& bitmap, const TIParams& params, std::unique_ptr<TBitmap>& reduced) {
    // Dithering is on for any positive BitmapDither, and that same value is passed as the
    // strength.
    const bool dither = params.BitmapDither > 0;
    switch (params.BitmapColors) {
    case 1:
        // Black and white always goes through a reduced copy, dithered or not, which is then set
        // to 1-bit.
        reduced = ReduceToBlackAndWhite(bitmap, params.BitmapDither);
        reduced->SetPixelFormat(pf1bit);
        return *reduced;
    case 4:
        if (dither) DitherTo16Colors(bitmap, params.BitmapDither);
        else bitmap.SetPixelFormat(pf4bit);
        return bitmap;
    case 8:
        if (!dither) {
            bitmap.SetPixelFormat(pf8bit);
            return bitmap;
        } else {
            // With dithering, 256 colours are chosen from the bitmap and a reduced copy is mapped
            // onto them. Without dithering, the bitmap is only set to 8-bit.
            const TLogicalPalette palette = OptimalPaletteOf(bitmap, 256);
            reduced = ReduceBitmapColors(bitmap, kReduceGivenPalette, params.BitmapDither, 8, &palette);
            return *reduced;
        }
    case 16: bitmap.SetPixelFormat(pf16bit); return bitmap;
    case 32: bitmap.SetPixelFormat(pf32bit); return bitmap;
    // Any other value, 24 or an unlisted one such as 2, writes 24-bit.
    default: bitmap.SetPixelFormat(pf24bit); return bitmap;
    }
}

}  // namespace

bool WriteBmpFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    if (bitmap.Empty()) return false;
    // Declared before the call so that a reduced copy lives until the write ends. written then
    // names either the bitmap or that copy.
    std::unique_ptr<TBitmap> reduced;
    const TBitmap& written = BmpAtConfiguredDepth(bitmap, params, reduced);
    return WriteThroughMemory(written, fileName, [&](TStream& stream) {
        written.SaveToStream(stream);
        return true;
    });
}

bool WriteJpegFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    KeepMonoElseTrueColor(bitmap);
    return WriteThroughMemory(bitmap, fileName, [&](TStream& stream) { return WriteJpegStream(stream, bitmap, params); });
}

bool WriteGifFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    return WriteThroughMemory(bitmap, fileName, [&](TStream& stream) { return WriteGifStream(stream, bitmap, params); });
}

bool WritePngFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    return WriteThroughMemory(bitmap, fileName, [&](TStream& stream) { return WritePngStream(stream, bitmap, params); });
}

bool WriteTiffFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    KeepMonoElseTrueColor(bitmap);
    // WriteTiffStream reports success as a non-zero value.
    return WriteThroughMemory(bitmap, fileName,
                              [&](TStream& stream) { return WriteTiffStream(stream, false, bitmap, params) != 0; });
}

bool WritePcxFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    KeepMonoElseTrueColor(bitmap);
    return WriteThroughMemory(bitmap, fileName, [&](TStream& stream) { return WritePcxStream(stream, bitmap, params); });
}

bool WriteTgaFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    KeepMonoElseTrueColor(bitmap);
    return WriteThroughMemory(bitmap, fileName, [&](TStream& stream) { return WriteTgaStream(stream, bitmap, params); });
}

// params is unused: the metafile takes the bitmap's size, and the bitmap is drawn at its origin.
bool WriteMetafileFile(TBitmap& bitmap, const std::string& fileName, TIParams&, bool enhanced) {
    return WriteThroughMemory(bitmap, fileName, [&](TStream& stream) {
        TMetafile metafile;
        metafile.SetEnhanced(enhanced);
        metafile.SetSize(bitmap.Width(), bitmap.Height());
        TMetafileCanvas(metafile).Draw(0, 0, bitmap);
        metafile.SaveToStream(stream);
        return true;
    });
}

bool WriteIcoFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    return WriteThroughMemory(bitmap, fileName, [&](TStream& stream) {
        try {
            const std::unique_ptr<TIcon> icon = CreateIconFromBitmap(bitmap, params);
            return WriteIconToStream(stream, icon->Handle(), false, params.IconColors);
        } catch (const std::exception&) {
            return false;
        }
    });
}

bool WriteWbmpFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    return WriteThroughMemory(bitmap, fileName, [&](TStream& stream) {
        // The black-and-white copy is what gets written, and it is made only inside the encoding,
        // after the empty check.
        const std::unique_ptr<TBitmap> reduced = ReduceToBlackAndWhite(bitmap, params.WbmpDither);
        return WriteWbmpStream(stream, *reduced);
    });
}

}  // namespace vantrel
