#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "coding/little_endian.h"
#include "coding/pcx_run_length.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_pcx_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteSize = 768;
constexpr uint8_t kManufacturer = 10;

struct TPcxHeader {
    uint8_t version = 0;
    uint8_t encoding = 0;
    uint8_t bitsPerPixel = 0;
    int width = 0;
    int height = 0;
    int dpiX = 0;
    int dpiY = 0;
    std::array<TBGRPixel, 16> palette{};
    int planes = 0;
    int bytesPerLine = 0;
};

TBGRPixel FromRGB(const uint8_t* rgb) { return {rgb[2], rgb[1], rgb[0]}; }

// Parses and checks the header; false for one the reader refuses.
bool ParseHeader(std::span<const uint8_t> data, TPcxHeader& header) {
    if (data.size() < kHeaderSize || data[0] != kManufacturer) return false;
    header.version = data[1];
    header.encoding = data[2];
    header.bitsPerPixel = data[3];
    const int xMin = GetLE16(&data[4]), yMin = GetLE16(&data[6]);
    const int xMax = GetLE16(&data[8]), yMax = GetLE16(&data[10]);
    header.dpiX = GetLE16(&data[12]);
    header.dpiY = GetLE16(&data[14]);
    for (size_t i = 0; i < header.palette.size(); ++i) header.palette[i] = FromRGB(&data[16 + 3 * i]);
    header.planes = data[65];
    header.bytesPerLine = GetLE16(&data[66]);
    if (header.encoding > 1 || xMax < xMin || yMax < yMin || header.planes < 1 || header.planes > 4) return false;
    const int bits = header.bitsPerPixel;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
    header.width = xMax - xMin + 1;
    header.height = yMax - yMin + 1;
    return int64_t{header.bytesPerLine} * 8 >= int64_t{header.width} * bits;
}

// The colour map: the 256-entry palette at the end of an 8-bit file, else the header's.
std::vector<TBGRPixel> ColorMapOf(const TPcxHeader& header, std::span<const uint8_t> data) {
    if (header.bitsPerPixel == 8 && header.planes == 1) {
        std::vector<TBGRPixel> colors(256);
        if (data.size() >= kHeaderSize + kPaletteSize) {
            const uint8_t* table = data.data() + data.size() - kPaletteSize;
            for (size_t i = 0; i < colors.size(); ++i) colors[i] = FromRGB(table + 3 * i);
        }
        return colors;
    }
    const int bits = header.planes == 4 && header.bitsPerPixel == 1 ? 4 : header.bitsPerPixel * header.planes;
    if (bits > 4) return {};
    return {header.palette.begin(), header.palette.begin() + (1 << bits)};
}

class TPcxRowReader {
public:
    TPcxRowReader(const TPcxHeader& header, std::span<const uint8_t> pixels, const std::vector<TBGRPixel>& colors)
        : header_(header), decoder_(pixels, header.encoding == 1), colors_(colors),
          planes_(static_cast<size_t>(header.planes) * header.bytesPerLine) {}

    void ReadRow(uint8_t* row) {
        decoder_.DecodePlaneRows(planes_, header_.bytesPerLine);
        const int bits = header_.bitsPerPixel;
        if (bits == 1 && header_.planes == 1) {
            std::memcpy(row, planes_.data(), static_cast<size_t>((header_.width + 7) / 8));
            return;
        }
        auto* pixels = reinterpret_cast<TBGRPixel*>(row);
        for (int x = 0; x < header_.width; ++x) pixels[x] = PixelAt(x);
    }

private:
    int Bits(int plane, int x) const {
        const uint8_t* line = planes_.data() + static_cast<size_t>(plane) * header_.bytesPerLine;
        const int bits = header_.bitsPerPixel;
        if (bits == 8) return line[x];
        const int perByte = 8 / bits;
        const int shift = 8 - bits * (x % perByte + 1);
        return (line[x / perByte] >> shift) & ((1 << bits) - 1);
    }

    TBGRPixel PixelAt(int x) const {
        if (header_.planes >= 3 && header_.bitsPerPixel == 8) {
            return {static_cast<uint8_t>(Bits(2, x)), static_cast<uint8_t>(Bits(1, x)), static_cast<uint8_t>(Bits(0, x))};
        }
        int index = 0;
        for (int p = header_.planes - 1; p >= 0; --p) index = index << header_.bitsPerPixel | Bits(p, x);
        return IEColorOf(colors_, index);
    }

    const TPcxHeader& header_;
    TPcxRowDecoder decoder_;
    const std::vector<TBGRPixel>& colors_;
    std::vector<uint8_t> planes_;
};

void SetSampleLayout(TIOParamsVals& params, const TPcxHeader& header) {
    params.BitsPerSample = header.bitsPerPixel;
    params.SamplesPerPixel = header.planes;
    if (header.bitsPerPixel == 1 && header.planes == 4) {
        params.BitsPerSample = 4;
        params.SamplesPerPixel = 1;
    }
}

}  // namespace

void IEReadPCXStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, int64_t size,
                     TIECodecProgress& progress, bool preview) {
    const std::vector<uint8_t> data = IEReadStreamBytes(stream, size);
    TPcxHeader header;
    if (!ParseHeader(data, header)) {
        progress.Abort();
        return;
    }
    const bool bilevel = header.bitsPerPixel == 1 && header.planes == 1;
    if (!PictureBytes(header.width, header.height, bilevel ? 1 : 24)) {
        progress.Abort();
        return;
    }
    params.SetDpiX(header.dpiX != 0 && header.dpiY != 0 ? header.dpiX : 0);
    params.SetDpiY(header.dpiX != 0 && header.dpiY != 0 ? header.dpiY : 0);
    params.Width = header.width;
    params.Height = header.height;
    params.PcxVersion = header.version;
    SetSampleLayout(params, header);
    IESetColorMap(params, ColorMapOf(header, data));
    if (preview) return;
    bitmap.Allocate(header.width, header.height, bilevel ? ie1g : ie24RGB);
    bitmap.Fill(0);
    TPcxRowReader rows(header, std::span(data).subspan(kHeaderSize), params.ColorMap);
    IEForEachRow(header.height, progress, [&](int y) { rows.ReadRow(bitmap.GetScanLine(y)); });
}

void IEPCXCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    IEReadPCXStream(stream, bitmap, params, 0, progress, preview);
    extras.ImageCount = 1;
}

}  // namespace vantrel
