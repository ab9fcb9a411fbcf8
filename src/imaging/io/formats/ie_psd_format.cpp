/*
 * Moves single channels between Photoshop's planar channel rows and the bitmap's interleaved scan
 * lines, in both directions. A colour mode and depth are first mapped to a pixel format and a
 * colour channel count, and that count fixes which channel index is alpha. Each row copy then
 * writes or reads one channel of one row. 16-bit samples are high byte first. Formats with 8-bit
 * samples keep only the high byte on reading and get a 0 low byte on writing. Lab a and b are
 * shifted by 128 each way, and bitmap rows are inverted.
 */
#include "imaging/io/formats/ie_psd_format.h"

#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr int kLabOffset = 128;  // a and b are stored plus 128, held signed in ieCIELab

// Where the bytes of channel c sit in a pixel of the format, and how wide a pixel is.
int BytesPerPixel(TIEPixelFormat format) { return IEBitCountOf(format) / 8; }

// ie24RGB keeps blue first, so red (channel 0) is byte 2; other formats keep channels in file
// order.
int ByteOfChannel(TIEPixelFormat format, int channel) { return format == ie24RGB ? 2 - channel : channel; }

}  // namespace

TIEPixelFormat PsdPixelFormat(uint16_t mode, uint16_t depth) {
    // 1-bit data exists only in bitmap mode; 16-bit indexed data and depths other than 1, 8 and 16
    // give ieNull.
    if (depth == 1) return mode == kPsdBitmap ? ie1g : ieNull;
    if (depth != 8 && depth != 16) return ieNull;
    switch (mode) {
        case kPsdGray:
        case kPsdDuotone: return depth == 8 ? ie8g : ie16g;
        case kPsdIndexed: return depth == 8 ? ie8p : ieNull;
        case kPsdRGB: return depth == 8 ? ie24RGB : ieRGB48;
        // CMYK and Lab use the 8-bit formats at depth 16 too; the row copies then take only the
        // high byte of each sample.
        case kPsdCMYK: return ieCMYK;
        case kPsdLab: return ieCIELab;
        default: return ieNull;
    }
}

int PsdColorChannels(uint16_t mode) {
    switch (mode) {
        case kPsdRGB:
        case kPsdLab: return 3;
        case kPsdCMYK: return 4;
        default: return 1;
    }
}

// Width 10 gives 2 bytes at depth 1, 10 at depth 8 and 20 at depth 16.
int64_t PsdRowLength(int64_t width, uint16_t depth) { return (width * depth + 7) / 8; }

void PsdPutChannelRow(TIEBitmap& bitmap, uint16_t mode, uint16_t depth, int channel, int y, const uint8_t* row) {
    const int width = bitmap.GetWidth();
    const int colors = PsdColorChannels(mode);
    const int step = depth == 16 ? 2 : 1;  // the high byte of a 16-bit sample comes first
    // The channel after the colour channels is alpha; at depth 16 only the high byte of each
    // sample is kept.
    if (channel == colors) {
        if (depth == 1) return;  // a 1-bit row holds no alpha
        uint8_t* alpha = bitmap.GetAlphaChannel()->GetScanLine(y);
        for (int x = 0; x < width; ++x) alpha[x] = row[x * step];
        bitmap.GetAlphaChannel()->SetFull(false);
        return;
    }
    // Negative channels and channels past alpha are ignored.
    if (channel < 0 || channel > colors) return;
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    uint8_t* target = bitmap.GetScanLine(y);
    if (format == ie1g) {
        // Photoshop bitmap mode uses 1 for black and ie1g uses 1 for white, so bytes are inverted.
        for (int64_t i = 0; i < PsdRowLength(width, 1); ++i) target[i] = static_cast<uint8_t>(~row[i]);
        return;
    }
    if (format == ie16g || format == ieRGB48) {
        auto* words = reinterpret_cast<uint16_t*>(target);
        const int stride = format == ie16g ? 1 : 3;
        for (int x = 0; x < width; ++x)
            words[x * stride + channel] = static_cast<uint16_t>(row[x * 2] << 8 | row[x * 2 + 1]);
        return;
    }
    const int bytes = BytesPerPixel(format);
    const int at = ByteOfChannel(format, channel);
    // Lab a and b are stored plus 128 and held signed, so 128 becomes 0 and 100 becomes -28, the
    // byte 228.
    const int offset = format == ieCIELab && channel > 0 ? kLabOffset : 0;
    for (int x = 0; x < width; ++x) target[x * bytes + at] = static_cast<uint8_t>(row[x * step] - offset);
}

void PsdGetChannelRow(TIEBitmap& bitmap, uint16_t mode, uint16_t depth, int channel, int y, uint8_t* row) {
    const int width = bitmap.GetWidth();
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    // At depth 16 the alpha byte becomes the high byte and the low byte is 0, so 200 is written as
    // 51200.
    if (channel == PsdColorChannels(mode)) {
        const uint8_t* alpha = bitmap.GetAlphaChannel()->GetScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (depth == 16) {
                row[x * 2] = alpha[x];
                row[x * 2 + 1] = 0;
            } else {
                row[x] = alpha[x];
            }
        }
        return;
    }
    const uint8_t* source = bitmap.GetScanLine(y);
    if (format == ie1g) {
        // Inverted back to Photoshop's black-is-1 bits.
        for (int64_t i = 0; i < PsdRowLength(width, 1); ++i) row[i] = static_cast<uint8_t>(~source[i]);
        return;
    }
    if (format == ie16g || format == ieRGB48) {
        const auto* words = reinterpret_cast<const uint16_t*>(source);
        const int stride = format == ie16g ? 1 : 3;
        for (int x = 0; x < width; ++x) {
            const uint16_t value = words[x * stride + channel];
            row[x * 2] = static_cast<uint8_t>(value >> 8);
            row[x * 2 + 1] = static_cast<uint8_t>(value);
        }
        return;
    }
    const int bytes = BytesPerPixel(format);
    const int at = ByteOfChannel(format, channel);
    const int offset = format == ieCIELab && channel > 0 ? kLabOffset : 0;
    const int step = depth == 16 ? 2 : 1;
    for (int x = 0; x < width; ++x) {
        // Adding 128 undoes the Lab shift, so -28 is written as 100; at depth 16 the low byte is
        // 0.
        row[x * step] = static_cast<uint8_t>(source[x * bytes + at] + offset);
        if (step == 2) row[x * step + 1] = 0;
    }
}

}  // namespace vantrel
