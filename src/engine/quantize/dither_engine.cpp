/*
 * Holds the row walk shared by all dithering engines, and the Floyd-Steinberg engine built on it.
 * The base DitherPixel maps the colour through the lookup and steps Column. StartNextRow reverses
 * Direction and moves Column to the new row's first pixel, so each override calls the base methods
 * to keep the walk in step.
 */
#include "engine/quantize/dither_engine.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

uint8_t TDitherEngine::DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b, int32_t) {
    const uint8_t index = Lookup.MapColor(red, green, blue, r, g, b);
    Column += Direction;
    return index;
}

void TDitherEngine::StartNextRow() {
    Direction = -Direction;
    // A left-to-right row starts at 0, a right-to-left one at Width - 1.
    Column = Direction > 0 ? 0 : Width - 1;
}

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int32_t width, TColorLookup& lookup) : TDitherEngine(width, lookup) {
    for (auto& channel : channels_) channel.Row.assign(static_cast<size_t>(std::max(width, 0)) + 2, 0);
}

uint8_t TFloydSteinbergDitherer::DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b,
                                             int32_t strength) {
    strength = std::clamp(strength, 0, 100);
    const uint8_t input[3] = {red, green, blue};
    uint8_t value[3];
    for (int c = 0; c < 3; ++c) {
        const ChannelErrors& channel = channels_[c];
        // Errors are kept in sixteenths: the share from the row above plus the share from the
        // previous pixel, rounded.
        value[c] = static_cast<uint8_t>(std::clamp(input[c] + (channel.Row[entry_] + channel.Current + 8) / 16, 0, 255));
    }
    const uint8_t index = TDitherEngine::DitherPixel(value[0], value[1], value[2], r, g, b, strength);
    const uint8_t mapped[3] = {r, g, b};
    for (int c = 0; c < 3; ++c) {
        ChannelErrors& channel = channels_[c];
        // Strength scales the error. At strength 100, a value of 200 mapped to 190 carries
        // nearbyint(10 x 0.8) = 8.
        const int32_t error = static_cast<int32_t>(std::nearbyint((value[c] - mapped[c]) * (strength * 0.8 / 100)));
        if (error == 0) {
            channel.Current = 0;
            continue;
        }
        // Weights 3, 5, 1 and 7 of 16 go to below-behind, below, below-ahead and ahead. Below and
        // BelowBehind hold running partial sums, so each Row slot is written only once its three
        // shares are known.
        channel.Row[entry_] = channel.BelowBehind + 3 * error;
        channel.BelowBehind = channel.Below + 5 * error;
        channel.Below = error;
        channel.Current = 7 * error;
    }
    entry_ += Direction;
    return index;
}

void TFloydSteinbergDitherer::StartNextRow() {
    for (auto& channel : channels_) {
        // The pending sum for the slot below the row's last pixel is stored before the sums are
        // cleared.
        channel.Row[entry_] = channel.BelowBehind;
        channel.Current = channel.Below = channel.BelowBehind = 0;
    }
    TDitherEngine::StartNextRow();
    // The row's slots run from 0 to Width + 1, so a right-to-left row starts at the far end.
    entry_ = Direction > 0 ? 0 : Width + 1;
}

}  // namespace vantrel
