#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/fast_dib.h"

namespace vantrel {

// Reads and writes the pixels of one depth as channel values 0..255, so that a filter is
// written once for 8, 16, 24 and 32 bits per pixel. At 8 bits the index byte is the one
// channel; at 16 bits the word's fields are widened to bytes through a table built once and
// narrowed again on writing; at 32 bits byte 3 keeps its value.
using Channels = std::array<int, 3>;

class Index8Pixels {
public:
    static constexpr int kChannels = 1;
    explicit Index8Pixels(const TQxDIB& dib) : dib_(dib) {}
    Channels Read(int32_t row, int32_t col) const { return {dib_.Pixels8(row)[col], 0, 0}; }
    void Write(int32_t row, int32_t col, const Channels& c) const {
        dib_.Pixels8(row)[col] = static_cast<uint8_t>(c[0]);
    }

private:
    const TQxDIB& dib_;
};

class Bgr24Pixels {
public:
    static constexpr int kChannels = 3;
    explicit Bgr24Pixels(const TQxDIB& dib) : dib_(dib) {}
    Channels Read(int32_t row, int32_t col) const {
        const TRGBTriple& p = dib_.Pixels24(row)[col];
        return {p.rgbtBlue, p.rgbtGreen, p.rgbtRed};
    }
    void Write(int32_t row, int32_t col, const Channels& c) const {
        dib_.Pixels24(row)[col] =
            TRGBTriple{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])};
    }

private:
    const TQxDIB& dib_;
};

class Bgrx32Pixels {
public:
    static constexpr int kChannels = 3;
    explicit Bgrx32Pixels(const TQxDIB& dib) : dib_(dib) {}
    Channels Read(int32_t row, int32_t col) const {
        const uint8_t* p = dib_.Scanlines[row] + 4 * static_cast<size_t>(col);
        return {p[0], p[1], p[2]};
    }
    void Write(int32_t row, int32_t col, const Channels& c) const {
        uint8_t* p = dib_.Scanlines[row] + 4 * static_cast<size_t>(col);
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(c[k]);
    }

private:
    const TQxDIB& dib_;
};

class Word16Pixels {
public:
    static constexpr int kChannels = 3;
    explicit Word16Pixels(const TQxDIB& dib);
    Channels Widen(uint16_t word) const {
        const std::array<uint8_t, 3>& c = widened_[word];
        return {c[0], c[1], c[2]};
    }
    uint16_t Narrow(const Channels& c) const {
        return static_cast<uint16_t>(narrowBlue_[c[0]] | narrowGreen_[c[1]] | narrowRed_[c[2]]);
    }
    Channels Read(int32_t row, int32_t col) const { return Widen(dib_.Pixels16(row)[col]); }
    void Write(int32_t row, int32_t col, const Channels& c) const { dib_.Pixels16(row)[col] = Narrow(c); }

private:
    const TQxDIB& dib_;
    std::vector<std::array<uint8_t, 3>> widened_;  // blue, green, red of every pixel word
    std::array<uint16_t, 256> narrowBlue_{}, narrowGreen_{}, narrowRed_{};
};

// The three channel masks of a 16- or 32-bit bitmap (colour slots 0 to 2 hold red, green, blue).
struct ChannelMasks {
    uint32_t Red = 0, Green = 0, Blue = 0;
};
ChannelMasks DibChannelMasks(const TQxDIB& dib);

// Calls filter(pixels) with the accessor of the bitmap's depth; answers false, doing nothing,
// for a depth without one.
template <class Filter>
bool WithChannelPixels(TQxDIB& dib, Filter&& filter) {
    switch (dib.BitCount()) {
        case 8:
            filter(Index8Pixels(dib));
            return true;
        case 16:
            filter(Word16Pixels(dib));
            return true;
        case 24:
            filter(Bgr24Pixels(dib));
            return true;
        case 32:
            filter(Bgrx32Pixels(dib));
            return true;
        default:
            return false;
    }
}

}  // namespace vantrel
