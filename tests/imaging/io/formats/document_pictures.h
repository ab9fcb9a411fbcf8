#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/stream.h"

namespace vantrel::testing {

// A colour gradient with a few sharp edges, width x height.
inline void FillColourPicture(TIEBitmap& picture, int width, int height) {
    picture.Allocate(width, height, ie24RGB);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.GetScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<uint8_t>(x * 7 + y);
            row[3 * x + 1] = static_cast<uint8_t>((x / 5 + y / 3) % 2 ? 200 : 30);
            row[3 * x + 2] = static_cast<uint8_t>(y * 11);
        }
    }
}

// A bilevel page: frames, bars and a diagonal, so that both run lengths and vertical modes occur.
inline void FillBilevelPicture(TIEBitmap& picture, int width, int height) {
    picture.Allocate(width, height, ie1g);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.GetScanLine(y);
        for (int x = 0; x < width; ++x) {
            const bool black = (x / 13 + y / 17) % 3 == 0 || x == y || (y > height / 2 && x % 40 < 3);
            if (!black) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            else row[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
        }
    }
}

// The rows of a colour picture as RGB triples, top row first.
inline std::string RGBRows(TIEBitmap& picture) {
    std::string rgb;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        const uint8_t* row = picture.GetScanLine(y);
        for (int x = 0; x < picture.GetWidth(); ++x) {
            rgb += static_cast<char>(row[3 * x + 2]);
            rgb += static_cast<char>(row[3 * x + 1]);
            rgb += static_cast<char>(row[3 * x]);
        }
    }
    return rgb;
}

// The rows of a bilevel picture as stored, top row first.
inline std::string BilevelRows(TIEBitmap& picture) {
    std::string rows;
    const size_t rowBytes = (static_cast<size_t>(picture.GetWidth()) + 7) / 8;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        rows.append(reinterpret_cast<const char*>(picture.GetScanLine(y)), rowBytes);
    }
    return rows;
}

inline std::string StreamText(const TMemoryStream& stream) {
    return {stream.Data().begin(), stream.Data().end()};
}

}  // namespace vantrel::testing
