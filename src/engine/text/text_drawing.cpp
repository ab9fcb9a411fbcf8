/*
 * Draws text into a 24-bit DIB in stages. MeasureText sizes the mask in output pixels.
 * RenderTextMask rasterises the glyphs, and their outline layer, at Font->Scale times that size,
 * and ReduceInto averages each scale x scale block into the dib's shared TextMask. DrawText may
 * outline the mask and fill the background, blends a blurred copy as the shadow, then blends the
 * text. Shadow lead and trail move the shadow and the text apart, so that both lie inside the
 * measured box.
 */
#include "engine/text/text_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/ops/overlay_blend.h"
#include "engine/text/text_raster.h"
#include "platform/gdi/gdi_objects.h"

namespace vantrel {
namespace {

int32_t CountCodePoints(std::string_view text) {
    return static_cast<int32_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per code
        // point; for example, two ASCII letters plus one three-byte character give 3.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Mask pixel (r, c) from the scale x scale block of the work canvas at (c * scale, r * scale).
uint8_t ReduceBlock(const TGreyCanvas& canvas, int32_t r, int32_t c, int32_t scale) {
    const int32_t top = r * scale, left = c * scale;
    auto at = [&](int32_t dy, int32_t dx) -> int32_t { return canvas.Row(top + dy)[left + dx]; };
    switch (scale) {
        case 3:
            // The top-right and bottom-left taps are halved, so the nine weights sum to 8 and >>3
            // divides by it. All taps at 255 give 1785 + 127 + 127 = 2039, which becomes 254.
            return static_cast<uint8_t>((at(0, 0) + at(0, 1) + at(0, 2) / 2 + at(1, 0) + at(1, 1) + at(1, 2) +
                                         at(2, 0) / 2 + at(2, 1) + at(2, 2)) >> 3);
        case 1:
            return static_cast<uint8_t>(at(0, 0));
        default: {
            int32_t sum = 0;
            for (int32_t dy = 0; dy < scale; ++dy) {
                for (int32_t dx = 0; dx < scale; ++dx) sum += at(dy, dx);
            }
            // Any other scale, for example 2 or 4, takes the plain mean of its block.
            return static_cast<uint8_t>(sum / (scale * scale));
        }
    }
}

void ReduceInto(const TGreyCanvas& canvas, int32_t scale, TCnFontMask& mask, bool pathPlane) {
    for (int32_t r = 0; r < mask.Height; ++r) {
        uint8_t* row = pathPlane ? mask.GetPathScanline(r) : mask.GetScanline(r);
        for (int32_t c = 0; c < mask.Width; ++c) row[c] = ReduceBlock(canvas, r, c, scale);
    }
}

void BlendPlane(TQxDIB& dib, const TBlendClip& clip, int32_t y, const TCnFontMask& mask, bool pathPlane,
                PlatformColor colorPlatform, int32_t weight) {
    const uint8_t red = GetRValue(colorPlatform), green = GetGValue(colorPlatform), blue = GetBValue(colorPlatform);
    // A positive biHeight means rows are stored bottom-up, so top-down row y + m lives at memory
    // row Rows - 1 - (y + m).
    const bool bottomUp = dib.Info.bmiHeader.biHeight > 0;
    for (int32_t r = 0; r < clip.Height; ++r) {
        const int32_t m = clip.SrcTop + r;
        const int32_t topDownRow = y + m;
        const int32_t memoryRow = bottomUp ? dib.Rows - 1 - topDownRow : topDownRow;
        const uint8_t* coverage = (pathPlane ? mask.GetPathScanline(m) : mask.GetScanline(m)) + clip.SrcLeft;
        TRGBTriple* pixels = dib.Pixels24(memoryRow) + clip.DstX;
        for (int32_t c = 0; c < clip.Width; ++c) {
            // Coverage 0..255 times weight 0..256 lies in 0..65280. Below 256 the alpha would be
            // 0, so the pixel is skipped; at 65280, meaning full coverage at full weight, the
            // colour is copied. For example, coverage 128 at weight 256 gives 32768, which is
            // alpha 128.
            const int32_t v = (coverage[c] * weight) & 0xFFFF;
            if (v < 256) continue;
            TRGBTriple& pixel = pixels[c];
            if (v >= 65280) {
                pixel = TRGBTriple{blue, green, red};
                continue;
            }
            const int32_t a = v >> 8;
            pixel = TRGBTriple{BlendToward(pixel.rgbtBlue, blue, a), BlendToward(pixel.rgbtGreen, green, a),
                               BlendToward(pixel.rgbtRed, red, a)};
        }
    }
}

}  // namespace

TSize MeasureText(const TQxDIB& dib, std::string_view text) {
    if (text.empty()) return {};
    const TCnFont& font = *dib.Font;
    const int32_t scale = std::max(font.Scale, 1);
    const TSize extent = TextExtent(font, scale, text);
    // Rounds up to output pixels; for example, 100 canvas pixels at scale 3 give 34.
    TSize size{(extent.cx + scale - 1) / scale, (extent.cy + scale - 1) / scale};
    if ((font.StyleEx & fsShadow) != 0) {
        // The shadow widens the box by the absolute size of its offset in each direction.
        size.cx += std::abs(font.Shadow.OffsetX);
        size.cy += std::abs(font.Shadow.OffsetY);
    }
    if ((font.Style & fsItalic) != 0) {
        // Adds 30% of the average width per code point for the italic slant; for example, 100 px
        // over 10 code points adds 3.
        size.cx += static_cast<int32_t>(std::nearbyint(static_cast<double>(size.cx) / CountCodePoints(text) * 0.3));
    }
    return size;
}

// Lead is how far right or down the shadow sits from the box corner, and trail is how far the text
// does. For example, OffsetX -3 gives lead 0 and trail 3, so the shadow is drawn at x and the text
// at x + 3.
TPoint GetShadowLead(const TCnFont& font) {
    if ((font.StyleEx & fsShadow) == 0) return {};
    return TPoint{std::max<int32_t>(font.Shadow.OffsetX, 0), std::max<int32_t>(font.Shadow.OffsetY, 0)};
}

TPoint GetShadowTrail(const TCnFont& font) {
    if ((font.StyleEx & fsShadow) == 0) return {};
    return TPoint{std::max<int32_t>(-font.Shadow.OffsetX, 0), std::max<int32_t>(-font.Shadow.OffsetY, 0)};
}

void RenderTextMask(TQxDIB& dib, std::string_view text, TSize size, TPoint origin) {
    const TCnFont& font = *dib.Font;
    const int32_t scale = std::max(font.Scale, 1);
    const int32_t pathSize = std::max(font.PathSize, 0);
    // The origin is in canvas pixels; for example, PathSize 3 at scale 3 grows the mask by 3 and
    // moves the origin by 9 / 2 = 4.
    if (font.Path) {
        // The outline reaches half its width beyond the glyphs on every side.
        size.cx += pathSize;
        size.cy += pathSize;
        origin.X += pathSize * scale / 2;
        origin.Y += pathSize * scale / 2;
    }
    TCnFontMask& mask = *dib.TextMask;
    // SetSize keeps the planes when the size is unchanged. ReduceInto overwrites every text pixel
    // either way, but the path plane is cleared explicitly below because it may still hold an
    // earlier text's outline.
    mask.SetSize(size.cx, size.cy);
    TGreyCanvas canvas;
    canvas.Reset(mask.Width * scale, mask.Height * scale);
    RasterizeText(font, scale, text, origin, 0, canvas);
    ReduceInto(canvas, scale, mask, false);
    if (font.Path) {
        canvas.Reset(mask.Width * scale, mask.Height * scale);
        // The outline pass differs from the text pass only in this argument: pathSize in canvas
        // pixels, at least 1.
        RasterizeText(font, scale, text, origin, std::max(pathSize * scale, 1), canvas);
        ReduceInto(canvas, scale, mask, true);
    } else {
        std::fill(mask.PathPlane.begin(), mask.PathPlane.end(), 0);
    }
}

void BuildTextMask(TQxDIB& dib, std::string_view text) { RenderTextMask(dib, text, MeasureText(dib, text), {}); }

void BlendTextMask(TQxDIB& dib, int32_t x, int32_t y, PlatformColor colorPlatform, int32_t alphaPercent,
                   const TCnFontMask& mask, bool withPath) {
    if (dib.BitCount() != 24 || dib.Scanlines.empty()) return;
    TBlendClip clip;
    if (!ClipBlendRect(x, y, dib.Width(), dib.Rows, TRect{0, 0, mask.Width, mask.Height}, clip)) return;
    // Converts percent to a weight of 0..256; for example, 50 gives 128 and 100 gives 256.
    const int32_t textWeight = std::clamp(alphaPercent, 0, 100) * 256 / 100;
    if (textWeight == 0) return;
    const int32_t pathWeight = std::clamp<int32_t>(dib.Font->PathAlpha, 0, 100) * 256 / 100;
    // The path plane is blended first so that the text plane is laid over the outline.
    if (withPath && pathWeight > 0) BlendPlane(dib, clip, y, mask, true, dib.Font->PathColor, pathWeight);
    BlendPlane(dib, clip, y, mask, false, colorPlatform, textWeight);
}

void DrawText(TQxDIB& dib, int32_t x, int32_t y, std::string_view text) {
    if (text.empty()) return;
    const TCnFont& font = *dib.Font;
    const TPoint trail = GetShadowTrail(font), lead = GetShadowLead(font);
    const TPoint textAt{x + trail.X, y + trail.Y};
    // BuildTextMask overwrites dib.TextMask, which the optional Outline then filters in place.
    BuildTextMask(dib, text);
    TCnFontMask& mask = *dib.TextMask;
    if ((font.StyleEx & fsOutline) != 0) mask.Outline();
    if (!dib.TextTransparent) {
        dib.SetBrush(BS_SOLID, 0, dib.BackColor);
        dib.FillRect(TRect{x, y, x + mask.Width, y + mask.Height});
    }
    if ((font.StyleEx & fsShadow) != 0) {
        // The shadow works on a copy, so blurring it leaves the text mask sharp; blur is capped at
        // 10 passes.
        TCnFontMask shadow = mask;
        if (font.Shadow.Blur > 0) shadow.Blur(std::min<int32_t>(font.Shadow.Blur, 10));
        // The shadow's alpha is scaled by the font's alpha, for example 50% and 80% give 40%. Only
        // the text plane casts the shadow.
        BlendTextMask(dib, x + lead.X, y + lead.Y, font.Shadow.Color,
                      std::clamp<int32_t>(font.Shadow.Alpha, 0, 100) * std::clamp<int32_t>(font.Alpha, 0, 100) / 100,
                      shadow, false);
    }
    // The text goes at the trail offset, with its outline plane when Path is set.
    BlendTextMask(dib, textAt.X, textAt.Y, font.Color, font.Alpha, mask, font.Path);
}

}  // namespace vantrel
