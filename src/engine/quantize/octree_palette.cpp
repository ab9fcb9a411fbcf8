/*
 * Builds an optimised palette from a 24-bit picture view. PictureViewOf wraps a DIB reader, so
 * that rows are fetched on demand through the reader. The quantizer gathers the picture's colours
 * and returns a colour table, and the table's colours fill the palette, in windows mode between
 * the system palette's static entries. The view's lambda holds the reader by reference, so the
 * reader must outlive every use of the view.
 */
#include "engine/quantize/octree_palette.h"

#include <algorithm>

#include "engine/quantize/color_quantizer.h"
#include "engine/quantize/fixed_palettes.h"

namespace vantrel {

TBgrPictureView PictureViewOf(TDIBReader& reader, const TBitmap& bitmap) {
    return TBgrPictureView{bitmap.Width(), bitmap.Height(),
                           [&reader](int32_t row) { return reinterpret_cast<const TRGBTriple*>(reader.RowAddress(row)); }};
}

TLogicalPalette CreateOctreePalette(const TBgrPictureView& picture, int32_t colors, int32_t colorBits, bool windows) {
    constexpr int kStaticHalf = 10;
    colors = std::clamp(colors, 1, TLogicalPalette::kMaxEntries);
    TLogicalPalette palette;
    size_t first = 0;
    if (windows) {
        const TLogicalPalette system = CreateSystemDefaultPalette();
        // In windows mode the requested count is ignored: 256 - 2 * 10 = 236 optimised slots lie
        // between the first ten and the last ten static entries.
        colors = TLogicalPalette::kMaxEntries - 2 * kStaticHalf;
        palette.Entries.resize(TLogicalPalette::kMaxEntries);
        std::copy_n(system.Entries.begin(), kStaticHalf, palette.Entries.begin());
        std::copy_n(system.Entries.begin() + kStaticHalf, kStaticHalf, palette.Entries.end() - kStaticHalf);
        first = kStaticHalf;
    } else {
        palette.Entries.resize(static_cast<size_t>(colors));
    }
    TColorQuantizer quantizer(colors, colorBits);
    quantizer.AddImage(picture);
    const std::vector<RGBQUAD> table = quantizer.FillColorTable();
    // The quantizer may return fewer colours than asked for; the remaining slots keep the value
    // that resize gave them.
    const size_t found = std::min(table.size(), static_cast<size_t>(colors));
    // first shifts the optimised colours past the ten low static entries in windows mode; the
    // flags byte is 0.
    for (size_t i = 0; i < found; ++i) palette.Entries[first + i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    return palette;
}

TLogicalPalette CreateOctreePaletteFromBitmap(TBitmap& bitmap, int32_t colors, int32_t colorBits, bool windows) {
    // The reader converts the bitmap to 24 bits and lives until the palette is returned, as the
    // view built from it requires.
    TDIBReader reader(bitmap, pf24bit);
    return CreateOctreePalette(PictureViewOf(reader, bitmap), colors, colorBits, windows);
}

}  // namespace vantrel
