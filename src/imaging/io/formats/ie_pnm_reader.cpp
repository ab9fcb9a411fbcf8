/*
 * Reads a portable anymap into a bitmap. The header is parsed through the token reader, and its
 * comments are kept in PnmComments. The pixel format and byte size are then settled, and the size
 * and sample layout go into the parameters before any pixel is read. A row reader turns plain-text
 * tokens, raw 8- or 16-bit samples or packed bit rows into ie1g, ie24RGB or ieRGB48 scan lines.
 * The bitmap is zero-filled first, so data that was never reached stays 0, and a row cut short
 * aborts the progress.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "coding/picture_data_worth.h"
#include "coding/pnm_token_reader.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_pnm_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"
#include "platform/read_warnings.h"

namespace vantrel {
namespace {

// Reads the header, keeping its comments; false for a header the reader refuses.
bool ReadHeader(TPnmTokenReader& reader, PnmHeader& header, TStringList& comments) {
    // Comments go into the list even when the header is refused, so PnmComments shows what was
    // read before the failure.
    std::vector<std::string> texts;
    const bool valid = ReadPnmHeader(reader, header, &texts);
    for (const std::string& text : texts) comments.Add(text);
    return valid && header.MaximumValid();
}

int64_t Clamped(int64_t value, int64_t maximum) { return std::clamp<int64_t>(value, 0, maximum); }
// Scales a sample, clamped to 0..maximum, onto 0..kPnmLargestMaximum, rounding down: with maximum
// 1000, 500 gives half of kPnmLargestMaximum and 1200 is taken as 1000. maximum must not be 0; the
// header check refuses that.
uint16_t To16(int64_t value, int64_t maximum) {
    return static_cast<uint16_t>(Clamped(value, maximum) * kPnmLargestMaximum / maximum);
}

class TPnmPixelReader {
public:
    TPnmPixelReader(TPnmTokenReader& reader, const PnmHeader& header) : reader_(reader), header_(header) {}

    // The row readers answer false when the data ends within the row; what it delivered is
    // kept and the rest of the row is 0.

    // The samples of one row, as the file's numbers.
    bool ReadSamples(std::vector<int64_t>& samples) {
        if (!header_.Binary()) {
            // Zeroing first means a row whose tokens run out midway keeps the delivered samples
            // and 0 for the rest.
            std::fill(samples.begin(), samples.end(), 0);
            for (int64_t& s : samples) {
                const std::string token = reader_.NextToken();
                // An empty token marks the end of the data.
                if (token.empty()) return false;
                // A token that is no number, a comment included, counts as 0.
                s = std::max<int64_t>(0, PnmNumber(token));
            }
            return true;
        }
        const int bytes = header_.BytesPerSample();
        raw_.resize(samples.size() * static_cast<size_t>(bytes));
        // The missing tail of a short read is left as 0, and CameShort then reports the row as
        // cut.
        reader_.ReadOrZero(raw_.data(), static_cast<int64_t>(raw_.size()));
        for (size_t i = 0; i < samples.size(); ++i) {
            // Two-byte samples are most significant byte first, so bytes 0x01 0x02 give 258.
            samples[i] = bytes == 2 ? raw_[2 * i] << 8 | raw_[2 * i + 1] : raw_[i];
        }
        return !reader_.CameShort();
    }

    // "P1": '0' is white, '1' black, anything else is skipped.
    bool ReadAsciiBits(uint8_t* row, int width) {
        for (int x = 0; x < width;) {
            const int c = reader_.NextByte();
            if (c < 0) return false;
            if (c != '0' && c != '1') continue;
            // The row arrives zeroed from ReadPixels, so only white pixels need a bit. Bits go
            // most significant first, so x = 9 sets 0x40 in byte 1.
            if (c == '0') row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
            ++x;
        }
        return true;
    }

    // "P4": 1 is black in the file, white in ie1g.
    bool ReadPackedBits(uint8_t* row, int width) {
        // Width 10 needs 2 bytes; the padding bits of the last byte are inverted along with the
        // rest.
        const int64_t bytes = (width + 7) / 8;
        const int64_t delivered = reader_.ReadBytes(row, bytes);
        // Bytes never delivered keep the 0, which is black in ie1g, from the fill.
        for (int64_t i = 0; i < delivered; ++i) row[i] = static_cast<uint8_t>(~row[i]);
        return delivered == bytes;
    }

private:
    TPnmTokenReader& reader_;
    const PnmHeader& header_;
    std::vector<uint8_t> raw_;
};

void SetSampleLayout(TIOParamsVals& params, const PnmHeader& header) {
    params.SamplesPerPixel = header.Samples();
    // 16 bits are reported only for a P6 pixmap with a maximum above 255; a P5 greymap with such a
    // maximum still reports 8.
    params.BitsPerSample = header.Bitmap() ? 1 : header.kind == '6' && header.maximum > 255 ? 16 : 8;
}

// Ends the reading of rows once the data has run out, reporting the load as cut short.
void StopWhenCutShort(bool rowWhole, TIECodecProgress& progress) {
    if (rowWhole) return;
    NoteReadCutShort();
    progress.Abort();
}

void ReadPixels(TPnmTokenReader& reader, const PnmHeader& header, TIEBitmap& bitmap, TIEPixelFormat format,
                TIECodecProgress& progress) {
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    TPnmPixelReader pixels(reader, header);
    bitmap.Allocate(width, height, format);
    // The fill is needed because the ASCII bit reader only sets bits and rows left unread after a
    // cut must stay black.
    bitmap.Fill(0);
    if (header.Bitmap()) {
        IEForEachRow(height, progress, [&](int y) {
            uint8_t* row = bitmap.GetScanLine(y);
            StopWhenCutShort(header.kind == '1' ? pixels.ReadAsciiBits(row, width) : pixels.ReadPackedBits(row, width),
                             progress);
        });
        return;
    }
    const bool deep = format == ieRGB48;
    // One sample per value in the row, width times samples per pixel.
    std::vector<int64_t> samples(static_cast<size_t>(header.width * header.Samples()));
    const int step = header.Samples();
    IEForEachRow(height, progress, [&](int y) {
        StopWhenCutShort(pixels.ReadSamples(samples), progress);
        uint8_t* row = bitmap.GetScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int64_t* s = samples.data() + static_cast<size_t>(x) * step;
            // A greymap has step 1, so r, g and b all take the pixel's only sample.
            const int64_t r = s[0], g = s[step == 3 ? 1 : 0], b = s[step == 3 ? 2 : 0];
            if (deep) {
                // TRGB48 is filled red first, while TBGRPixel below is filled blue first.
                reinterpret_cast<TRGB48*>(row)[x] = {To16(r, header.maximum), To16(g, header.maximum), To16(b, header.maximum)};
            } else {
                const int64_t maximum = header.maximum;
                reinterpret_cast<TBGRPixel*>(row)[x] = {PnmSampleTo8(b, maximum), PnmSampleTo8(g, maximum),
                                                        PnmSampleTo8(r, maximum)};
            }
        }
    });
}

TIEPixelFormat PictureFormat(const PnmHeader& header, const TIOParamsVals& params) {
    if (header.Bitmap()) return ie1g;
    // ieRGB48 only for P6 with a maximum above 255 and NativePixelFormat; a 16-bit greymap still
    // ends as ie24RGB.
    return params.NativePixelFormat && header.kind == '6' && header.maximum > 255 ? ieRGB48 : ie24RGB;
}

}  // namespace

void IEReadPNMStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview) {
    // Cleared first so comments from an earlier load do not remain.
    params.PnmComments.Clear();
    TPnmTokenReader reader(stream);
    PnmHeader header;
    const bool valid = ReadHeader(reader, header, params.PnmComments);
    const TIEPixelFormat format = valid ? PictureFormat(header, params) : ieNull;
    const std::optional<int64_t> pictureBytes =
        valid ? PictureBytes(header.width, header.height, IEBitCountOf(format)) : std::nullopt;
    // An invalid header, or a size PictureBytes cannot give, ends the load with only the comments
    // set.
    if (!pictureBytes) {
        reader.Sync();
        progress.Abort();
        return;
    }
    IESetColorMap(params, {});
    // Size and layout are set before the preview check, so a preview returns them without reading
    // pixels.
    params.Width = static_cast<int32_t>(header.width);
    params.Height = static_cast<int32_t>(header.height);
    // Anymaps carry no resolution, so both are set to 0.
    params.SetDpiX(0);
    params.SetDpiY(0);
    SetSampleLayout(params, header);
    if (!preview) {
        // Weighs the bytes left against the least data this header needs and the picture's size,
        // so a huge picture promised by a tiny stream is refused before Allocate.
        if (DataWorthThePicture(reader.BytesLeft(), PnmLeastDataBytes(header), *pictureBytes)) {
            ReadPixels(reader, header, bitmap, format, progress);
        } else {
            NoteReadRefusal(PnmDataFarTooShortReason(reader.BytesLeft(), header));
            progress.Abort();
        }
    }
    reader.Sync();
}

void IEPNMCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    IEReadPNMStream(stream, bitmap, params, progress, preview);
    // An anymap stream holds one picture.
    extras.ImageCount = 1;
}

}  // namespace vantrel
