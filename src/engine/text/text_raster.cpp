/*
 * Measures and rasterizes one line of UTF-8 text with FreeType into an 8-bit coverage canvas, in a
 * font drawn at a whole multiple of its size. Each public call takes one process-wide lock, opens
 * the font's face at its em size, and frees the face, glyphs and stroker through unique_ptr
 * deleters on every return path. RasterizeText decodes the text to code points and loads each
 * glyph as an unhinted outline. It strokes the glyph when a pen width is given, renders it at the
 * pen's subpixel position and max-blends it into the canvas. Underline and strikeout bars are then
 * drawn across the advanced width.
 */
#include "engine/text/text_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "engine/text/font_face.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

// The largest em size in device pixels; bigger requests draw at this size.
constexpr int32_t kMaxEmPixels = 4096;
// Together with kPointsPerInch, converts a point Size to pixels; for example, 12 pt at scale 1
// gives (1152 + 36) / 72 = 16 pixels.
constexpr int32_t kScreenDpi = 96;
constexpr int32_t kPointsPerInch = 72;

// Every public entry point locks this mutex before it touches the one shared FreeType library, its
// faces or a stroker.
std::mutex& FreeTypeGuard() {
    static std::mutex guard;
    return guard;
}

// Created once, on first use, through a static initializer. A failed init stays nullptr for the
// rest of the process and is never retried, and the library is never released.
FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) created = nullptr;
        return created;
    }();
    return library;
}

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

struct GlyphCloser {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using GlyphPtr = std::unique_ptr<FT_GlyphRec_, GlyphCloser>;

struct StrokerCloser {
    void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
using StrokerPtr = std::unique_ptr<FT_StrokerRec_, StrokerCloser>;

// The font's face at its size, or none when no face can be opened.
FacePtr OpenFace(const TCnFont& font, int32_t scale) {
    FT_Library library = FreeTypeLibrary();
    if (library == nullptr) return {};
    const TFontFile file = FindFontFile(font.Name, (font.Style & fsBold) != 0, (font.Style & fsItalic) != 0);
    if (file.Path.empty()) return {};
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.Path.c_str(), file.Index, &face) != 0) return {};
    // The face is owned before sizing, so a face that fails FT_Set_Pixel_Sizes is still closed.
    FacePtr owned(face);
    // A pixel width of 0 makes FreeType take the width from the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(FontEmPixels(font, scale))) != 0) return {};
    return owned;
}

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codes;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte's high bits (0xxxxxxx, 110xxxxx, 1110xxxx,
        // 11110xxx); a continuation byte or 0xF8 and above gives 0, which is invalid.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        // Keeps only the lead byte's payload bits. For example, for "é" (C3 A9) the mask 0x7F >> 2
        // = 0x1F gives 0x03, and then (0x03 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(valid ? code : U'\uFFFD');
        // A bad sequence consumes only its lead byte, so the bytes after it are decoded again on
        // their own.
        i += valid ? length : 1;
    }
    return codes;
}

// Rounds a 26.6 fixed-point value up to whole pixels: 64 gives 1, and 65 gives 2.
int32_t Ceil26(FT_Pos value) { return static_cast<int32_t>((value + 63) >> 6); }

int32_t LineHeight(FT_Face face) { return Ceil26(face->size->metrics.ascender - face->size->metrics.descender); }

// The advance of the whole line in 26.6 pixels.
FT_Pos LineAdvance(FT_Face face, const std::vector<char32_t>& codes) {
    FT_Pos advance = 0;
    for (char32_t code : codes) {
        // Uses the same load flags as RasterizeText, so the measured width matches the pen's final
        // advance; a glyph that fails to load adds nothing.
        if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0) advance += face->glyph->advance.x;
    }
    return advance;
}

// Lightens the canvas with a bitmap glyph whose top-left lands at (left, top).
void BlitCoverage(const FT_Bitmap& bitmap, int32_t left, int32_t top, TGreyCanvas& canvas) {
    for (int32_t r = 0; r < static_cast<int32_t>(bitmap.rows); ++r) {
        const int64_t y = static_cast<int64_t>(top) + r;
        // The row is computed in 64 bits so that top + r cannot overflow; rows off the canvas are
        // skipped.
        if (y < 0 || y >= canvas.Height) continue;
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
        uint8_t* target = canvas.Row(static_cast<int32_t>(y));
        for (int32_t c = 0; c < static_cast<int32_t>(bitmap.width); ++c) {
            const int64_t x = static_cast<int64_t>(left) + c;
            // Taking the maximum keeps overlapping glyphs and strokes from adding up, so coverage
            // never decreases.
            if (x >= 0 && x < canvas.Width) target[x] = std::max(target[x], source[c]);
        }
    }
}

// Fills the rows [top, top + thickness) from column left for width pixels with full coverage.
void FillBar(int32_t left, int32_t top, int32_t width, int32_t thickness, TGreyCanvas& canvas) {
    const int32_t firstRow = std::max(top, 0);
    // A thickness below 1 still fills one row.
    const int32_t endRow = std::min(top + std::max(thickness, 1), canvas.Height);
    const int32_t firstCol = std::max(left, 0);
    const int32_t endCol = std::min(left + width, canvas.Width);
    for (int32_t y = firstRow; y < endRow; ++y) {
        for (int32_t x = firstCol; x < endCol; ++x) canvas.Row(y)[x] = 255;
    }
}

void DrawGlyph(FT_Face face, FT_Stroker stroker, FT_Vector pen, int32_t baseline, TGreyCanvas& canvas) {
    FT_Glyph raw = nullptr;
    if (FT_Get_Glyph(face->glyph, &raw) != 0) return;
    GlyphPtr glyph(raw);
    // With destroy set, FreeType frees the filled glyph and returns the stroked border in raw, so
    // ownership moves to the new pointer without a double free. If stroking fails, the filled
    // glyph is drawn.
    if (stroker != nullptr && FT_Glyph_Stroke(&raw, stroker, 1) == 0) {
        glyph.release();
        glyph.reset(raw);
    }
    // Only the pen's fractional part (pen.x & 63) shifts the rendering; the integer part is added
    // at the blit. For example, pen.x = 200 renders at 8/64 px and blits from column 3.
    FT_Vector subpixel{pen.x & 63, 0};
    // On failure the glyph still owns raw and frees it; on success the outline glyph has already
    // been replaced and freed.
    if (FT_Glyph_To_Bitmap(&raw, FT_RENDER_MODE_NORMAL, &subpixel, 1) != 0) return;
    glyph.release();
    glyph.reset(raw);
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(raw);
    // The bitmap's top is its height above the baseline, so in top-down rows it starts at baseline
    // - top.
    BlitCoverage(bitmapGlyph->bitmap, static_cast<int32_t>(pen.x >> 6) + bitmapGlyph->left,
                 baseline - bitmapGlyph->top, canvas);
}

void DrawDecorations(const TCnFont& font, FT_Face face, int32_t left, int32_t width, int32_t baseline,
                     TGreyCanvas& canvas) {
    const FT_Fixed yScale = face->size->metrics.y_scale;
    // The face's underline thickness, at least 1 font unit, is scaled by y_scale into 26.6 and
    // rounded up.
    const int32_t thickness = Ceil26(FT_MulFix(std::max<FT_Short>(face->underline_thickness, 1), yScale));
    if ((font.Style & fsUnderline) != 0) {
        // underline_position is negative below the baseline in font units; negating it gives a
        // downward offset in top-down rows.
        const int32_t below = Ceil26(FT_MulFix(-face->underline_position, yScale));
        FillBar(left, baseline + below, width, thickness, canvas);
    }
    if ((font.Style & fsStrikeOut) != 0) {
        // The strike bar sits a third of the rounded ascender above the baseline; for example, an
        // ascender of 30 px puts it 10 px up.
        FillBar(left, baseline - Ceil26(face->size->metrics.ascender) / 3, width, thickness, canvas);
    }
}

}  // namespace

int32_t FontEmPixels(const TCnFont& font, int32_t scale) {
    const int64_t times = std::max(scale, 1);
    // A nonzero Height wins and its sign is ignored; the 64-bit math cannot overflow before the
    // clamp. For example, Size 12 at scale 4 gives (4608 + 36) / 72 = 64 pixels.
    const int64_t pixels =
        font.Height != 0
            ? std::abs(static_cast<int64_t>(font.Height)) * times
            : (std::abs(static_cast<int64_t>(font.Size)) * times * kScreenDpi + kPointsPerInch / 2) / kPointsPerInch;
    return static_cast<int32_t>(std::clamp<int64_t>(pixels, 1, kMaxEmPixels));
}

void TGreyCanvas::Reset(int32_t width, int32_t height) {
    Width = std::max(width, 0);
    Height = std::max(height, 0);
    if (Width == 0 || Height == 0) {
        Pixels.clear();
        return;
    }
    // The size is checked against the picture limits before any bytes are allocated.
    RequirePictureBytes(Width, Height, 8);
    Pixels.assign(static_cast<size_t>(Width) * Height, 0);
}

int32_t TextAscent(const TCnFont& font, int32_t scale) {
    const std::lock_guard lock(FreeTypeGuard());
    FacePtr face = OpenFace(font, scale);
    return face ? Ceil26(face->size->metrics.ascender) : 0;
}

TSize TextExtent(const TCnFont& font, int32_t scale, std::string_view utf8) {
    if (utf8.empty()) return {};
    const std::lock_guard lock(FreeTypeGuard());
    FacePtr face = OpenFace(font, scale);
    if (!face) return {};
    // The width is the rounded-up sum of advances, so ink beyond the advances, such as stroke
    // width or italic overhang, is not counted.
    return TSize{Ceil26(LineAdvance(face.get(), DecodeUtf8(utf8))), LineHeight(face.get())};
}

void RasterizeText(const TCnFont& font, int32_t scale, std::string_view utf8, TPoint origin, int32_t strokeWidth,
                   TGreyCanvas& canvas) {
    if (utf8.empty()) return;
    const std::lock_guard lock(FreeTypeGuard());
    FacePtr face = OpenFace(font, scale);
    if (!face) return;
    StrokerPtr stroker;
    if (strokeWidth > 0) {
        FT_Stroker created = nullptr;
        // If no stroker can be created, nothing is drawn at all.
        if (FT_Stroker_New(FreeTypeLibrary(), &created) != 0) return;
        stroker.reset(created);
        // The stroker radius is in 26.6 pixels, so strokeWidth * 32 is half the pen width; for
        // example, a width of 4 gives a radius of 128 (2 px).
        FT_Stroker_Set(created, static_cast<FT_Fixed>(strokeWidth) * 32, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
    // The baseline lies the rounded-up ascender below the top of the line cell, which matches
    // TextAscent.
    const int32_t baseline = origin.Y + Ceil26(face->size->metrics.ascender);
    FT_Vector pen{static_cast<FT_Pos>(origin.X) * 64, 0};
    for (char32_t code : DecodeUtf8(utf8)) {
        // A code point that does not load is skipped without advancing the pen.
        if (FT_Load_Char(face.get(), code, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) continue;
        DrawGlyph(face.get(), stroker.get(), pen, baseline, canvas);
        pen.x += face->glyph->advance.x;
    }
    // The bars run from origin.X to the rounded-up final pen position, which is the whole advance
    // of the line.
    DrawDecorations(font, face.get(), origin.X, Ceil26(pen.x) - origin.X, baseline, canvas);
}

}  // namespace vantrel
