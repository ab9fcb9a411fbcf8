/*
 * Turns the rows of the working bitmap into TIFF strips. IETIFFWriteStrips picks how many rows go
 * in each strip. For each row, TRowSamples lays out the file's samples in a zeroed buffer and
 * TStripEncoder compresses and writes them. At the end of each strip the encoder flushes and drops
 * its LZW and fax state, so no strip depends on coder state from the one before. Offsets and byte
 * counts are recorded relative to headerPosition. JPEG output instead goes through WriteJpegStrip
 * as one strip, and a short write sets the shared aborting flag, which stops the row loop.
 */
#include "imaging/io/tiff/tiff_strip_writer.h"

#include <algorithm>
#include <memory>

#include "coding/ccitt_encoder.h"
#include "coding/tiff_packbits.h"
#include "imaging/io/ie_color_conversion.h"
#include "imaging/io/ie_jpeg_writer.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_row_decoder.h"
#include "imaging/model/cielab.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

namespace {

// Target size of one strip, measured as bytes of bitmap rows (GetRowLen) rather than encoded
// bytes.
constexpr int64_t kStripBytes = 524288;

// Packs value MSB first at bit offset index * bits, so sample 0 fills the high bits of byte 0. It
// only ORs bits in, so the row must already be zeroed, which Fill does. For example, bits 4 and
// index 3 give bit offset 12, which is byte 1 under mask 0x08 downward.
void PutBits(std::vector<uint8_t>& row, int64_t index, int32_t bits, uint32_t value) {
    for (int32_t i = 0; i < bits; ++i) {
        if ((value >> (bits - 1 - i)) & 1) row[size_t((index * bits + i) / 8)] |= uint8_t(0x80 >> ((index * bits + i) % 8));
    }
}

void PutSample(std::vector<uint8_t>& row, int64_t index, int32_t bits, uint32_t value) {
    if (bits == 8) {
        row[size_t(index)] = static_cast<uint8_t>(value);
    } else if (bits == 16) {
        row[size_t(2 * index)] = static_cast<uint8_t>(value);
        row[size_t(2 * index + 1)] = static_cast<uint8_t>(value >> 8);
    } else {
        PutBits(row, index, bits, value);
    }
}

// Encodes the rows of one strip after another, with fresh coder state per strip.
class TStripEncoder {
public:
    TStripEncoder(TStream& stream, const TTIFFWriteVars& vars, int32_t width, bool& aborting)
        : stream_(stream), vars_(vars), width_(width), aborting_(aborting) {}

    // Each case encodes the row on its own except LZW and fax, whose coder state carries across
    // rows until FinishStrip.
    void PutRow(const std::vector<uint8_t>& row) {
        switch (vars_.CompressionTag) {
            case tcLzw:
                // The encoder receives lzwState_ along with the row, and FinishStrip later tests
                // that pointer for null to decide whether there is a strip to end.
                vars_.LzwEncoder(row.data(), static_cast<int32_t>(row.size()), stream_, lzwState_);
                break;
            case tcPackBits: {
                std::vector<uint8_t> packed;
                PackBitsEncode(row.data(), static_cast<int64_t>(row.size()), packed);
                Write(packed);
                break;
            }
            case tcNone:
                Write(row);
                break;
            default:
                // The fax coder is created lazily on the first row of each strip, because
                // FinishStrip resets it.
                if (!fax_) fax_ = std::make_unique<TCcittEncoder>(FaxCoding(), width_);
                fax_->EncodeRow(row.data());
                WriteFax(fax_->TakeBytes());
        }
    }

    void FinishStrip() {
        // A null, empty call ends the strip's LZW data; clearing the pointer makes the next
        // strip's first row start from fresh state.
        if (lzwState_ != nullptr) vars_.LzwEncoder(nullptr, 0, stream_, lzwState_);
        lzwState_ = nullptr;
        if (fax_) {
            // Finish emits the coder's closing bytes, which must follow the last row of the strip.
            fax_->Finish();
            WriteFax(fax_->TakeBytes());
            fax_.reset();
        }
    }

private:
    TCcittCoding FaxCoding() const {
        if (vars_.CompressionTag == tcModifiedHuffman) return TCcittCoding::ModifiedHuffman;
        if (vars_.CompressionTag == tcGroup4) return TCcittCoding::Group4;
        return vars_.TwoDimensional ? TCcittCoding::Group3TwoD : TCcittCoding::Group3OneD;
    }

    // Fill order 2 reverses the bits inside each byte of fax output only; other compressions are
    // written unchanged.
    void WriteFax(std::vector<uint8_t> bytes) {
        if (vars_.FillOrder == 2) std::for_each(bytes.begin(), bytes.end(), IEReverseBitsOfByte);
        Write(bytes);
    }

    void Write(const std::vector<uint8_t>& bytes) {
        const auto count = static_cast<int64_t>(bytes.size());
        // A short write sets the caller's aborting flag rather than throwing; the row loop sees it
        // before the next row.
        if (count > 0 && stream_.Write(bytes.data(), count) < count) aborting_ = true;
    }

    TStream& stream_;
    const TTIFFWriteVars& vars_;
    int32_t width_;
    bool& aborting_;
    void* lzwState_ = nullptr;
    std::unique_ptr<TCcittEncoder> fax_;
};

// The samples of one picture row as the file stores them.
class TRowSamples {
public:
    TRowSamples(TIEBitmap& working, const TTIFFWriteVars& vars, int32_t samples)
        : working_(working), vars_(vars), samples_(samples), width_(working.GetWidth()) {}

    // Bytes per row, rounded up to whole bytes: width 10 at 4 bits and 1 sample is 40 bits, which
    // is 5 bytes; width 3 at 1 bit is 1 byte.
    int64_t RowBytes() const { return (int64_t{width_} * vars_.BitsPerSample * samples_ + 7) / 8; }

    void Fill(int y, std::vector<uint8_t>& row) {
        // Zeroing is required because PutBits only ORs bits in.
        row.assign(size_t(RowBytes()), 0);
        const uint8_t* source = working_.GetScanLine(y);
        switch (working_.GetPixelFormat()) {
            // 1-bit and RGB48 scanlines already match the file layout and are copied byte for
            // byte.
            case ie1g: std::copy_n(source, row.size(), row.begin()); break;
            case ie8p:
            case ie8g:
            case ie16g: FillGreyOrIndex(source, row); break;
            case ieCMYK:
                // CMYK scanline bytes are stored inverted, each byte becoming 255 minus itself.
                for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(255 - source[i]);
                break;
            case ieRGB48: std::copy_n(source, row.size(), row.begin()); break;
            default: FillFromColour(y, source, row);
        }
    }

private:
    void FillGreyOrIndex(const uint8_t* source, std::vector<uint8_t>& row) const {
        const bool words = working_.GetPixelFormat() == ie16g;
        const int32_t bits = vars_.BitsPerSample;
        for (int32_t x = 0; x < width_; ++x) {
            // 16-bit grey is read low byte first from the scanline.
            const uint32_t value = words ? uint32_t(source[2 * x] | source[2 * x + 1] << 8) : source[x];
            uint32_t sample = value;
            // Widening 8 to 16 bits multiplies by 257, so 255 becomes 65535 and 0 stays 0.
            // Narrowing from 16 bits keeps the top bits.
            if (bits == 16 && !words) sample = value * 257;
            if (bits != 16 && words) sample = value >> (16 - bits);
            // Grey keeps its upper bits, palette indices their lower ones.
            if (bits < 8 && working_.GetPixelFormat() == ie8g) sample = value >> (8 - bits);
            PutSample(row, x, bits, sample);
        }
    }

    void FillFromColour(int y, const uint8_t* source, std::vector<uint8_t>& row) const {
        const auto* pixels = reinterpret_cast<const TBGRPixel*>(source);
        switch (vars_.PhotometricState) {
            case 5:
                IEConvertColorFunction(source, iecBGR, row.data(), iecCMYK, width_, nullptr);
                for (uint8_t& byte : row) byte = static_cast<uint8_t>(255 - byte);
                break;
            case 7:
                IEConvertColorFunction(source, iecBGR, row.data(), iecCIELab, width_, nullptr);
                break;
            case 1:
            case 3:
                for (int32_t x = 0; x < width_; ++x) {
                    // A negative quantizer index is clamped to 0; at 16 bits the index is spread
                    // by 257, as with grey.
                    const auto index = static_cast<uint32_t>(std::max(vars_.Quantizer->RGBIndex(pixels[x]), 0));
                    PutSample(row, x, vars_.BitsPerSample, vars_.BitsPerSample == 16 ? index * 257 : index);
                }
                break;
            default:
                FillRgb(y, pixels, row);
        }
    }

    void FillRgb(int y, const TBGRPixel* pixels, std::vector<uint8_t>& row) const {
        TIEBitmap* alpha = vars_.WriteAlpha ? working_.GetAlphaChannel() : nullptr;
        const uint8_t* alphaRow = alpha != nullptr ? alpha->GetScanLine(y) : nullptr;
        for (int32_t x = 0; x < width_; ++x) {
            // The output stride is samples_, so with alpha each pixel takes 4 bytes. Source BGR
            // order is written as RGB.
            uint8_t* out = &row[size_t(x) * size_t(samples_)];
            const TBGRPixel& p = pixels[x];
            // With predictor 2 each sample stores its difference from the pixel to its left,
            // modulo 256. For example, red 10 then 7 stores 10, then 253. The first pixel is
            // differenced against zero, which leaves it unchanged.
            const TBGRPixel left = x > 0 && vars_.Predictor == 2 ? pixels[x - 1] : TBGRPixel{};
            out[0] = static_cast<uint8_t>(p.r - left.r);
            out[1] = static_cast<uint8_t>(p.g - left.g);
            out[2] = static_cast<uint8_t>(p.b - left.b);
            if (alphaRow != nullptr) out[3] = alphaRow[x];
        }
    }

    TIEBitmap& working_;
    const TTIFFWriteVars& vars_;
    int32_t samples_;
    int32_t width_;
};

}  // namespace

// Bilevel pictures, grey, and palette output use one sample. CMYK uses four. Every other state
// uses three samples, or four when alpha is written, and that includes CIELab.
int32_t IETIFFOutputSamples(const TTIFFWriteVars& vars, TIEBitmap& working) {
    if (working.GetPixelFormat() == ie1g) return 1;
    if (vars.PhotometricState <= 1 || vars.PhotometricState == 3) return 1;
    if (vars.PhotometricState == 5) return 4;
    return vars.WriteAlpha ? 4 : 3;
}

void IETIFFDecideAlpha(TTIFFWriteVars& vars, TIEBitmap& working) {
    const bool alphaCompression = vars.CompressionTag == tcNone || vars.CompressionTag == tcLzw ||
                                  vars.CompressionTag == tcPackBits;
    vars.WriteAlpha = working.GetPixelFormat() == ie24RGB && vars.PhotometricState == 2 && alphaCompression &&
                      working.HasAlphaChannel() && !working.GetAlphaChannel()->Full();
    // FillRgb differences only the three colour samples, so differencing is switched off whenever
    // alpha goes out as the fourth sample.
    if (vars.WriteAlpha) vars.Predictor = 1;
}

// JPEG data: the whole picture as one strip holding a complete JPEG stream. Old-style JPEG
// keeps the stream as interchange format, its strip starting at the first scan.
TTIFFStrips WriteJpegStrip(TStream& stream, int64_t headerPosition, TIEBitmap& working, const TTIFFWriteVars& vars,
                           TIECodecProgress& progress) {
    TIOParamsVals jpegParams;
    jpegParams.JPEGColorSpace = vars.JPEGColorSpace;
    jpegParams.JPEGQuality = vars.JPEGQuality;
    TMemoryStream jpeg;
    // The whole picture is encoded into memory first, so its length is known before it is written.
    IEWriteJPEGStream(jpeg, working, jpegParams, progress, true);
    const std::vector<uint8_t>& bytes = jpeg.Data();
    // Offsets are relative to the TIFF header and are narrowed to 32 bits.
    const auto start = static_cast<uint32_t>(stream.Position() - headerPosition);
    const auto length = static_cast<int64_t>(bytes.size());
    if (length > 0 && stream.Write(bytes.data(), length) < length) progress.Abort();
    TTIFFStrips strips;
    strips.RowsPerStrip = working.GetHeight();
    uint32_t scan = 0;
    if (vars.CompressionTag == tcOldJpeg) {
        const uint8_t kStartOfScan[] = {0xFF, 0xDA};
        // Finds the first FF DA marker in the encoded stream; the strip then starts at that scan
        // while the interchange fields cover the whole stream.
        scan = static_cast<uint32_t>(std::search(bytes.begin(), bytes.end(), std::begin(kStartOfScan), std::end(kStartOfScan)) -
                                     bytes.begin());
        strips.JpegInterchange = start;
        strips.JpegInterchangeLength = static_cast<uint32_t>(length);
    }
    strips.Offsets.push_back(start + scan);
    strips.ByteCounts.push_back(static_cast<uint32_t>(length) - scan);
    return strips;
}

TTIFFStrips IETIFFWriteStrips(TStream& stream, int64_t headerPosition, TIEBitmap& working, const TTIFFWriteVars& vars,
                              TIECodecProgress& progress) {
    if (vars.CompressionTag == tcJpeg || vars.CompressionTag == tcOldJpeg) {
        return WriteJpegStrip(stream, headerPosition, working, vars, progress);
    }
    const int32_t height = working.GetHeight();
    // For example, height 1000 with 3000-byte rows gives 3,000,000 / 524288 = 5 strips of 200
    // rows. The clamp keeps at least one strip, and never more strips than rows.
    const int64_t stripCount = std::clamp<int64_t>(int64_t{height} * working.GetRowLen() / kStripBytes, 1, height);
    TTIFFStrips strips;
    // Integer division can leave a short final strip: height 1001 with 3000-byte rows still gives
    // 200 rows per strip, plus a last strip holding the one remaining row.
    strips.RowsPerStrip = static_cast<int32_t>(height / stripCount);
    TRowSamples samples(working, vars, IETIFFOutputSamples(vars, working));
    TStripEncoder encoder(stream, vars, working.GetWidth(), *progress.Aborting);
    std::vector<uint8_t> row;
    for (int32_t y = 0; y < height && !progress.Aborted(); ++y) {
        // A new offset is recorded when the first row of each strip is reached, before anything of
        // that strip is written.
        if (y % strips.RowsPerStrip == 0) strips.Offsets.push_back(static_cast<uint32_t>(stream.Position() - headerPosition));
        progress.Report(static_cast<int>(int64_t{y} * 100 / height));
        samples.Fill(y, row);
        encoder.PutRow(row);
        // The strip is closed every RowsPerStrip rows and on the last row, so a short final strip
        // also gets its flush and byte count.
        if ((y + 1) % strips.RowsPerStrip == 0 || y + 1 == height) {
            encoder.FinishStrip();
            strips.ByteCounts.push_back(
                static_cast<uint32_t>(stream.Position() - headerPosition - strips.Offsets.back()));
        }
    }
    return strips;
}

}  // namespace vantrel
