#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "imaging/io/tiff/tiff_test_bytes.h"

namespace vantrel::testing {

// An 8-bit grey TIFF whose strips follow its directory; the pixels of row y are y % 250 + 1.
// PackBits rows are written as literal runs of up to 128 bytes.
struct TGreyStrips {
    uint32_t width = 1024;
    uint32_t height = 1088;  // 1024 x 1088 is just over 1 MB
    uint32_t rowsPerStrip = 136;
    bool packBits = false;

    uint32_t RowBytes() const { return packBits ? width + (width + 127) / 128 : width; }
    uint32_t StripBytes() const { return rowsPerStrip * RowBytes(); }
    uint32_t Strips() const { return (height + rowsPerStrip - 1) / rowsPerStrip; }
};

inline void AppendRow(std::string& file, const TGreyStrips& layout, uint32_t y) {
    const char pixel = static_cast<char>(y % 250 + 1);
    if (!layout.packBits) {
        file.append(layout.width, pixel);
        return;
    }
    for (uint32_t x = 0; x < layout.width; x += 128) {
        const uint32_t run = std::min<uint32_t>(128, layout.width - x);
        file.push_back(static_cast<char>(run - 1));
        file.append(run, pixel);
    }
}

// The file cut after dataKept bytes of its strips; every strip's byte count is whole.
inline std::string CutGreyTiff(const TGreyStrips& layout, uint64_t dataKept) {
    const uint32_t strips = layout.Strips();
    constexpr uint32_t kOffsetsAt = 8 + 2 + 9 * 12 + 4;
    const uint32_t countsAt = kOffsetsAt + 4 * strips;
    const uint32_t dataAt = countsAt + 4 * strips;
    TiffBytes tiff(true);
    tiff.AddDirectory({{256, 4, 1, layout.width}, {257, 4, 1, layout.height}, {258, 3, 1, 8},
                       {259, 3, 1, layout.packBits ? 32773u : 1u}, {262, 3, 1, 1}, {273, 4, strips, kOffsetsAt},
                       {277, 3, 1, 1}, {278, 4, 1, layout.rowsPerStrip}, {279, 4, strips, countsAt}});
    for (uint32_t strip = 0; strip < strips; ++strip) tiff.Put32(dataAt + strip * layout.StripBytes());
    for (uint32_t strip = 0; strip < strips; ++strip) {
        tiff.Put32(std::min(layout.rowsPerStrip, layout.height - strip * layout.rowsPerStrip) * layout.RowBytes());
    }
    std::string file(tiff.Bytes().begin(), tiff.Bytes().end());
    for (uint32_t y = 0; y < layout.height && file.size() < dataAt + dataKept; ++y) AppendRow(file, layout, y);
    file.resize(std::min<uint64_t>(file.size(), dataAt + dataKept));
    return file;
}

}  // namespace vantrel::testing
