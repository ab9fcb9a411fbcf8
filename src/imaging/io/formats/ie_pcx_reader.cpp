/*
 * Reads a PCX picture held entirely in memory. IEReadPCXStream loads the bytes and lets
 * AcceptedHeader vet the header. It reports size, resolution, sample layout and colour map into
 * the parameters, then, unless previewing, decodes rows with TPcxRowReader into a black-filled
 * bitmap. The row reader keeps references to the header and to the colour map stored in the
 * parameters, so both must stay alive while it runs.
 */
#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "coding/pcx_header.h"
#include "coding/pcx_run_length.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_pcx_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

// 256 entries of three bytes: the 8-bit palette taken from the end of the data.
constexpr size_t kPaletteSize = 768;
constexpr uint8_t kManufacturer = 10;

// Palette entries are stored red, green, blue; TBGRPixel takes them in reverse order.
TBGRPixel FromRGB(const uint8_t* rgb) { return {rgb[2], rgb[1], rgb[0]}; }

// The header when this reader takes it.
std::optional<TPcxHeader> AcceptedHeader(std::span<const uint8_t> data) {
    const std::optional<TPcxHeader> header = ParsePcxHeader(data);
    // Encoding 0 is raw and 1 is run-length; any other value is refused.
    if (!header || header->Manufacturer != kManufacturer || header->Encoding > 1) return std::nullopt;
    const int bits = header->BitsPerPlane;
    if (header->Width <= 0 || header->Height <= 0 || header->Planes < 1 || header->Planes > 4) return std::nullopt;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return std::nullopt;
    if (!header->RowHoldsWidth()) return std::nullopt;
    return header;
}

// The colour map: the 256-entry palette at the end of an 8-bit file, else the header's.
std::vector<TBGRPixel> ColorMapOf(const TPcxHeader& header, std::span<const uint8_t> data) {
    // For the Is(1, 8) layout the last 768 bytes of the data are taken as the palette; data too
    // short to hold header and palette keeps 256 default entries.
    if (header.Is(1, 8)) {
        std::vector<TBGRPixel> colors(256);
        if (data.size() >= kPcxHeaderSize + kPaletteSize) {
            const uint8_t* table = data.data() + data.size() - kPaletteSize;
            for (size_t i = 0; i < colors.size(); ++i) colors[i] = FromRGB(table + 3 * i);
        }
        return colors;
    }
    const int bits = header.Is(4, 1) ? 4 : header.BitsPerPlane * header.Planes;
    // More than 4 bits per pixel has no header map: 3 planes of 8 bits give 24 bits and an empty
    // map. Otherwise 2^bits entries are read from Palette16, e.g. 4 for 2 bits in 1 plane and 8
    // for 1 bit in 3 planes.
    if (bits > 4) return {};
    std::vector<TBGRPixel> colors(size_t{1} << bits);
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = FromRGB(&header.Palette16[3 * i]);
    return colors;
}

class TPcxRowReader {
public:
    // planes_ holds one whole decoded row, all planes one after another.
    TPcxRowReader(const TPcxHeader& header, std::span<const uint8_t> pixels, const std::vector<TBGRPixel>& colors)
        : header_(header), decoder_(pixels, header.Encoding == 1), colors_(colors),
          planes_(static_cast<size_t>(header.RowBytes())) {}

    void ReadRow(uint8_t* row) {
        // The decoder is built once over all pixel data, so each call takes the next row; rows
        // must be read top to bottom.
        decoder_.DecodePlaneRows(planes_, header_.BytesPerLine);
        if (header_.Is(1, 1)) {
            // Bilevel rows go straight into the packed 1-bit scan line: a 10-pixel row copies 2
            // bytes.
            std::memcpy(row, planes_.data(), static_cast<size_t>((header_.Width + 7) / 8));
            return;
        }
        auto* pixels = reinterpret_cast<TBGRPixel*>(row);
        for (int x = 0; x < header_.Width; ++x) pixels[x] = PixelAt(x);
    }

private:
    TBGRPixel PixelAt(int x) const {
        // Planes hold red, green and blue at offsets 0, BytesPerLine and 2 × BytesPerLine; a
        // fourth plane is ignored.
        if (header_.Planes >= 3 && header_.BitsPerPlane == 8) {
            const size_t line = header_.BytesPerLine;
            return {planes_[2 * line + x], planes_[line + x], planes_[x]};
        }
        // Every other layout looks up the palette index assembled from the planes.
        return IEColorOf(colors_, PcxPixelIndex(header_, planes_.data(), x));
    }

    const TPcxHeader& header_;
    TPcxRowDecoder decoder_;
    const std::vector<TBGRPixel>& colors_;
    std::vector<uint8_t> planes_;
};

void SetSampleLayout(TIOParamsVals& params, const TPcxHeader& header) {
    params.BitsPerSample = header.BitsPerPlane;
    params.SamplesPerPixel = header.Planes;
    // The Is(4, 1) layout is reported as one 4-bit sample instead of by plane counts.
    if (header.Is(4, 1)) {
        params.BitsPerSample = 4;
        params.SamplesPerPixel = 1;
    }
}

}  // namespace

void IEReadPCXStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, int64_t size,
                     TIECodecProgress& progress, bool preview) {
    const std::vector<uint8_t> data = IEReadStreamBytes(stream, size);
    const std::optional<TPcxHeader> accepted = AcceptedHeader(data);
    if (!accepted) {
        progress.Abort();
        return;
    }
    const TPcxHeader& header = *accepted;
    const bool bilevel = header.Is(1, 1);
    // Refuses sizes that PictureBytes rejects, checked at 1 bit for bilevel and 24 bits otherwise.
    if (!PictureBytes(header.Width, header.Height, bilevel ? 1 : 24)) {
        progress.Abort();
        return;
    }
    // A resolution counts only when both axes have one; otherwise both are reported as 0.
    const bool hasDpi = header.XResolution != 0 && header.YResolution != 0;
    params.SetDpiX(hasDpi ? header.XResolution : 0);
    params.SetDpiY(hasDpi ? header.YResolution : 0);
    params.Width = header.Width;
    params.Height = header.Height;
    params.PcxVersion = header.Version;
    SetSampleLayout(params, header);
    IESetColorMap(params, ColorMapOf(header, data));
    // Previews stop here with the parameters and colour map filled but the bitmap untouched.
    if (preview) return;
    bitmap.Allocate(header.Width, header.Height, bilevel ? ie1g : ie24RGB);
    bitmap.Fill(0);
    // Pixel data starts right after the fixed header; the palette passed in is the copy stored in
    // params, which outlives rows.
    TPcxRowReader rows(header, std::span(data).subspan(kPcxHeaderSize), params.ColorMap);
    IEForEachRow(header.Height, progress, [&](int y) { rows.ReadRow(bitmap.GetScanLine(y)); });
}

void IEPCXCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    // Size 0 reads to the end of the stream; ImageCount is set even when reading aborted.
    IEReadPCXStream(stream, bitmap, params, 0, progress, preview);
    extras.ImageCount = 1;
}

}  // namespace vantrel
