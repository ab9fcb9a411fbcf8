/*
 * Draws a text watermark. ApplyFontRecord copies a settings record into the DIB's font inside one
 * BeginUpdate/EndUpdate bracket, holding sizes, offsets and percents to ranges. PlaceAndDraw
 * measures the text with that font, places it by anchor and offset or at random, and draws it. The
 * scaled form opens its own bracket around applying the record and replacing the height with one
 * scaled from FontEmPixels, and scales the offsets by the same factor.
 */
#include "engine/ops/watermark.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ops/overlay_anchor.h"
#include "engine/text/text_drawing.h"
#include "engine/text/text_raster.h"

namespace vantrel {
namespace {

constexpr int32_t kMaxFontPoints = 1000;
constexpr int32_t kMaxFontPixels = 4096;
constexpr int32_t kMaxPathSize = 50;
// ±50 stays within int8_t and blur 10 within uint8_t, so the narrowing casts below keep their
// values.
constexpr int32_t kMaxShadowOffset = 50;
constexpr int32_t kMaxShadowBlur = 10;

// Clamped to 0..100, so the byte cast keeps the value.
uint8_t Percent(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 100)); }

void SetBit(uint8_t& bits, uint8_t bit, bool on) { bits = on ? (bits | bit) : (bits & ~bit); }

// Sets the DIB's font from the record in one update bracket: its listener hears of one change.
void ApplyFontRecord(TQxDIB& dib, const TQXFont& record) {
    TCnFont& font = dib.GetFont();
    font.BeginUpdate();
    font.Name = record.FontName;
    font.Color = record.Color;
    font.Size = std::clamp(record.Size, -kMaxFontPoints, kMaxFontPoints);
    font.Height = 0;  // setting the size sets the height
    font.Path = record.Path != 0;
    font.PathColor = record.PathColor;
    font.PathSize = std::clamp(record.PathSize, 0, kMaxPathSize);
    font.PathAlpha = Percent(record.PathAlpha);
    SetBit(font.Style, fsBold, record.Bold != 0);
    SetBit(font.Style, fsItalic, record.Italic != 0);
    SetBit(font.Style, fsStrikeOut, record.StrikeOut != 0);
    SetBit(font.Style, fsUnderline, record.Underline != 0);
    // Quality values other than 0 and 1 leave the font's quality as it was.
    if (record.Quality == 0) font.SetQuality(TFontQuality::fqNone);
    if (record.Quality == 1) font.SetQuality(TFontQuality::fqHigh);
    // Transparency and back colour are set on the DIB, not on the font.
    dib.TextTransparent = record.Transparent != 0;
    dib.BackColor = record.BackColor;
    SetBit(font.StyleEx, fsOutline, record.Outline != 0);
    SetBit(font.StyleEx, fsShadow, record.Shadow != 0);
    font.Alpha = Percent(record.Alpha);
    font.Shadow.Color = record.ShadowColor;
    font.Shadow.Alpha = Percent(record.ShadowAlpha);
    font.Shadow.OffsetX = static_cast<int8_t>(std::clamp(record.ShadowOffsetX, -kMaxShadowOffset, kMaxShadowOffset));
    font.Shadow.OffsetY = static_cast<int8_t>(std::clamp(record.ShadowOffsetY, -kMaxShadowOffset, kMaxShadowOffset));
    font.Shadow.Blur = static_cast<uint8_t>(std::clamp(record.ShadowBlur, 0, kMaxShadowBlur));
    font.EndUpdate();
}

void PlaceAndDraw(TQxDIB& dib, const TQXFont& record, int32_t offsetX, int32_t offsetY, TRandomSequence& random) {
    const TSize size = MeasureText(dib, record.Text);
    int32_t x = AnchorLeft(record.Position, dib.Width(), size.cx, offsetX);
    int32_t y = AnchorTop(record.Position, dib.Rows, size.cy, offsetY);
    // A random flag replaces that axis's anchored place; draws are taken only for flagged axes, X
    // before Y.
    if (record.RandomX != 0) x = RandomPlace(dib.Width(), size.cx, random);
    if (record.RandomY != 0) y = RandomPlace(dib.Rows, size.cy, random);
    DrawText(dib, x, y, record.Text);
}

}  // namespace

void DrawWatermark(TQxDIB& dib, const TQXFont& font, TRandomSequence& random) {
    ApplyFontRecord(dib, font);
    PlaceAndDraw(dib, font, font.OffsetX, font.OffsetY, random);
}

void DrawWatermarkScaled(TQxDIB& dib, const TQXFont& font, double scale, TRandomSequence& random) {
    TCnFont& cnFont = dib.GetFont();
    cnFont.BeginUpdate();
    ApplyFontRecord(dib, font);
    // The absolute value keeps a negative size from giving a negative height; a result of 0
    // becomes 1, and heights past 4096 stop there.
    const int64_t height = std::llabs(int64_t{ScaleRound(scale, FontEmPixels(cnFont, 1))});
    // Set after ApplyFontRecord, which resets Height to 0.
    cnFont.Height = static_cast<int32_t>(std::clamp<int64_t>(height, 1, kMaxFontPixels));
    cnFont.EndUpdate();
    PlaceAndDraw(dib, font, ScaleRound(scale, font.OffsetX), ScaleRound(scale, font.OffsetY), random);
}

}  // namespace vantrel
