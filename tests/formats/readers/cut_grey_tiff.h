#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

// A cut of a grey TIFF and what each TIFF road makes of it.
struct TGreyTiffCut {
    const char* Name;
    TGreyStrips Layout;
    uint64_t DataKept;
    const char* ClassRefusal;    // the picture format class's reason; null: converts cut short
    const char* ImagingRefusal;  // the imaging library's reason; null: keeps the rows it reads
    int RowHeld;                 // a row whose bytes the file holds
    int RowOfWholeStrip;         // a row of a strip the file holds whole, or -1
};

// Cuts on both sides of a sixteenth of a picture just over 1 MB (uncompressed strips counted by
// their bytes, coded ones by the rows of the strips with data), and a huge picture over 100 bytes.
inline std::vector<TGreyTiffCut> GreyTiffCutsAroundASixteenth() {
    const TGreyStrips eight{};
    const TGreyStrips eightPacked{.packBits = true};
    const TGreyStrips thirtyTwoPacked{.rowsPerStrip = 34, .packBits = true};
    const TGreyStrips huge{.width = 16384, .height = 16384, .rowsPerStrip = 1024};
    const uint64_t sixteenth = uint64_t{eight.width} * eight.height / 16;
    return {
        {"uncompressed, cut in the fifth of 8 strips", eight, 4 * eight.StripBytes() + 1000, nullptr, nullptr, 544,
         543},
        {"uncompressed, a sixteenth left", eight, sixteenth, nullptr, nullptr, 67, -1},
        {"uncompressed, a byte less than a sixteenth left", eight, sixteenth - 1,
         "hold 69631 bytes of data, far from the 1114112 its rows need",
         "could fill 69631 bytes of the 1114112 the picture needs", 0, -1},
        {"PackBits, cut in the fifth of 8 strips", eightPacked, 4 * eightPacked.StripBytes() + 1000, nullptr, nullptr,
         544, 543},
        {"PackBits, cut in the second of 32 strips", thirtyTwoPacked, thirtyTwoPacked.StripBytes() + 1, nullptr,
         nullptr, 33, 33},
        {"PackBits, cut where the second of 32 strips starts", thirtyTwoPacked, thirtyTwoPacked.StripBytes(),
         "hold data for only 34 of its 1088 rows", "could fill 34816 bytes of the 1114112 the picture needs", 0, -1},
        {"16384 x 16384 over 100 bytes", huge, 100, "hold 100 bytes of data, far from the 268435456 its rows need",
         "could fill 100 bytes of the 268435456 the picture needs", 0, -1},
    };
}

}  // namespace vantrel::testing
