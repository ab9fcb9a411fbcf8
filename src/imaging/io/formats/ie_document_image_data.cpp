/*
 * Builds the encoded image payloads that PostScript and PDF writers embed: raw bilevel rows, RGB
 * rows reordered from the bitmap's blue-green-red storage, CCITT fax data, TIFF LZW data through
 * an encoder hook, and JPEG data from the JPEG writer. The row loops report progress as y × 100 /
 * height.
 */
#include "imaging/io/formats/ie_document_image_data.h"

#include <cstring>

#include "imaging/io/ie_jpeg_writer.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {

namespace {

// Bits rounded up to whole bytes: a width of 10 gives 2.
size_t BilevelRowBytes(TIEBitmap& bitmap) { return (static_cast<size_t>(bitmap.GetWidth()) + 7) / 8; }

// Integer division: with height 3 the reports are 0, 33 and 66; 100 is never reported here. It is
// only called inside row loops, so height is never 0.
void ReportRow(const TIECodecProgress& progress, int y, int height) { progress.Report(y * 100 / height); }

}  // namespace

std::vector<uint8_t> IEBilevelRows(TIEBitmap& bitmap, const TIECodecProgress& progress) {
    const size_t rowBytes = BilevelRowBytes(bitmap);
    const int height = bitmap.GetHeight();
    // Only the first rowBytes of each scan line are taken, packed back to back.
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(rows.data() + rowBytes * static_cast<size_t>(y), bitmap.GetScanLine(y), rowBytes);
        ReportRow(progress, y, height);
    }
    return rows;
}

std::vector<uint8_t> IERGBRow(TIEBitmap& bitmap, int y) {
    const int width = bitmap.GetWidth();
    const uint8_t* bgr = bitmap.GetScanLine(y);
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        // The first and third bytes of each pixel swap; green stays.
        rgb[3 * x] = bgr[3 * x + 2];
        rgb[3 * x + 1] = bgr[3 * x + 1];
        rgb[3 * x + 2] = bgr[3 * x];
    }
    return rgb;
}

std::vector<uint8_t> IEFaxEncodePicture(TIEBitmap& bitmap, TCcittCoding coding, const TIECodecProgress& progress) {
    TCcittEncoder encoder(coding, bitmap.GetWidth());
    std::vector<uint8_t> bytes;
    const int height = bitmap.GetHeight();
    for (int y = 0; y < height; ++y) {
        encoder.EncodeRow(bitmap.GetScanLine(y));
        // Draining the encoder after each row keeps the output in row order.
        const std::vector<uint8_t> coded = encoder.TakeBytes();
        bytes.insert(bytes.end(), coded.begin(), coded.end());
        ReportRow(progress, y, height);
    }
    // Finish flushes what the encoder still holds; that tail goes last.
    encoder.Finish();
    const std::vector<uint8_t> tail = encoder.TakeBytes();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    // Rounds the length up to a multiple of 4 with zero bytes: 13 bytes become 16.
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    return bytes;
}

std::vector<uint8_t> IELZWEncodePicture(TIEBitmap& bitmap, TTiffLzwEncoder encoder, const TIECodecProgress& progress) {
    TMemoryStream coded;
    // The hook's own state, passed unchanged to every call of the same picture.
    void* state = nullptr;
    const bool bilevel = bitmap.GetPixelFormat() == ie1g;
    const int height = bitmap.GetHeight();
    for (int y = 0; y < height; ++y) {
        if (bilevel) {
            encoder(bitmap.GetScanLine(y), static_cast<int32_t>(BilevelRowBytes(bitmap)), coded, state);
        } else {
            // Pictures that are not ie1g are taken as ie24RGB rows.
            const std::vector<uint8_t> rgb = IERGBRow(bitmap, y);
            encoder(rgb.data(), static_cast<int32_t>(rgb.size()), coded, state);
        }
        ReportRow(progress, y, height);
    }
    // The closing call without data; after it, coded holds the picture's whole code stream.
    encoder(nullptr, 0, coded, state);
    return coded.Data();
}

int IEJPEGComponents(const TIOParamsVals& params) {
    // Must agree with the colour space the JPEG writer uses for the same parameters.
    switch (params.JPEGColorSpace) {
        case ioJPEG_GRAYLEV: return 1;
        case ioJPEG_CMYK:
        case ioJPEG_YCbCrK: return 4;
        default: return 3;
    }
}

std::vector<uint8_t> IEJPEGEncodePicture(TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                                         bool inkAmounts) {
    TMemoryStream jpeg;
    IEWriteJPEGStream(jpeg, bitmap, params, progress, inkAmounts);
    return jpeg.Data();
}

}  // namespace vantrel
