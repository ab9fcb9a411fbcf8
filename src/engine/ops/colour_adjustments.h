#pragma once
#include <cstdint>

#include "engine/fast_dib.h"
#include "engine/ops/channel_tables.h"
#include "engine/ops/random_generator.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// Operations that change pixel values without moving pixels. Those built on channel tables
// work at every depth ApplyChannelTables handles; the others work on 24-bit bitmaps and
// leave other depths unchanged. The grey value of a pixel is blue div 3 + green div 3 +
// red div 3.

// Adds an offset per channel, clamped.
void AdjustRGB(TQxDIB& dib, int32_t red, int32_t green, int32_t blue);
// Contrast around 128 (the command offers -255 to 255).
void AdjustContrast(TQxDIB& dib, int32_t amount);
// Moves channels away from (positive) or towards (negative) the pixel's grey; -255 and below
// give grey.
void AdjustSaturation(TQxDIB& dib, int32_t amount);
// Towards white (positive) or black (negative).
void AdjustBrightness(TQxDIB& dib, int32_t amount);
// 255 x (i / 255)^(1 / gamma) on the three channels; a gamma at or below 0 leaves the bitmap.
void ApplyGamma(TQxDIB& dib, double gamma);
// The gamma curve as a table; nothing is written for a gamma at or below 0.
void BuildGammaTable(ChannelTable& table, double gamma);
// Warmer (positive) or cooler (negative): red rises and blue falls by amount x 128 / 100.
void AdjustColorTemperature(TQxDIB& dib, int32_t amount);
// Every channel becomes the pixel's grey value.
void MakeGrayscale(TQxDIB& dib);
// White where grey - level is above 127, else black.
void ThresholdImage(TQxDIB& dib, int32_t level);
// Every channel b becomes 255 - b.
void InvertImage(TQxDIB& dib);
// Pixels whose channels lie within tolerance percent of oldColor's, towards 0 below and 255
// above, become newColor.
void ReplaceColor(TQxDIB& dib, PlatformColor oldColor, PlatformColor newColor, int32_t tolerancePercent);
// Random offsets from -(amount shr 1) up to amount - 1 - (amount shr 1): one per channel, or
// one per pixel for mono noise, drawn from the job's sequence. Amounts below 0 count as 0.
void AddColorNoise(TQxDIB& dib, int32_t amount, TRandomSequence& random);
void AddMonoNoise(TQxDIB& dib, int32_t amount, TRandomSequence& random);

}  // namespace vantrel
