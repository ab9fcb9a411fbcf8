#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "coding/ccitt_encoder.h"
#include "conversion/codecs/bit_routines.h"
#include "conversion/codecs/black_and_white.h"
#include "conversion/codecs/checked_stream.h"
#include "coding/tiff_packbits.h"
#include "conversion/codecs/tiff_writer.h"

namespace vantrel {

namespace {

std::optional<TCcittCoding> FaxCodingOf(const TTiffWriteSettings& settings) {
    switch (settings.Compression) {
        case kTiffModifiedHuffman: return TCcittCoding::ModifiedHuffman;
        case kTiffGroup3: return settings.TwoDimensional ? TCcittCoding::Group3TwoD : TCcittCoding::Group3OneD;
        case kTiffGroup4: return TCcittCoding::Group4;
        default: return std::nullopt;
    }
}

// Owns the LZW encoder's state of one strip. Finish writes the end codes and frees the state;
// a strip an error left unfinished is freed on destruction.
class LzwStripState {
public:
    LzwStripState(TTiffLzwEncoder encoder, TStream& stream) : encoder_(encoder), stream_(stream) {}
    ~LzwStripState() {
        try {
            Finish();
        } catch (const std::exception&) {
            // The encoder frees its state before it writes the end codes; the strip is lost anyway.
        }
    }
    LzwStripState(const LzwStripState&) = delete;
    LzwStripState& operator=(const LzwStripState&) = delete;

    void Encode(const uint8_t* data, int32_t size) { encoder_(data, size, stream_, state_); }
    void Finish() {
        if (state_ == nullptr) return;
        encoder_(nullptr, 0, stream_, state_);
        state_ = nullptr;
    }

private:
    TTiffLzwEncoder encoder_;
    TStream& stream_;
    void* state_ = nullptr;
};

// Hands rows to the compression of the strip and writes what comes out.
class StripWriter {
public:
    StripWriter(TStream& stream, const TTiffWriteSettings& settings, int32_t width)
        : stream_(stream), lzwStream_(stream), settings_(settings) {
        if (auto coding = FaxCodingOf(settings)) fax_.emplace(*coding, width);
        if (settings.Compression == kTiffLzw && settings.LzwEncoder) lzw_.emplace(settings.LzwEncoder, lzwStream_);
    }

    void Row(const uint8_t* row, int64_t count) {
        if (fax_) {
            fax_->EncodeRow(row);
            Put(fax_->TakeBytes());
        } else if (lzw_) {
            lzw_->Encode(row, static_cast<int32_t>(count));
        } else if (settings_.Compression == kTiffPackBits) {
            packed_.clear();
            PackBitsEncode(row, count, packed_);
            Put(packed_);
        } else {
            SafeStreamWrite(stream_, failed_, row, count);
        }
    }

    // Finishes the strip; false when a write fell short.
    bool Finish() {
        if (fax_) {
            fax_->Finish();
            Put(fax_->TakeBytes());
        }
        if (lzw_) lzw_->Finish();
        return !Failed();
    }

    bool Failed() const { return failed_ || lzwStream_.Failed(); }

private:
    void Put(const std::vector<uint8_t>& bytes) {
        SafeStreamWrite(stream_, failed_, bytes.data(), static_cast<int64_t>(bytes.size()));
    }

    bool failed_ = false;
    TStream& stream_;
    TCheckedStream lzwStream_;
    const TTiffWriteSettings& settings_;
    std::optional<TCcittEncoder> fax_;
    std::optional<LzwStripState> lzw_;  // after lzwStream_, so that it ends before the stream
    std::vector<uint8_t> packed_;
};

// The stored row of a 1-bit picture: bits with 1 for white, or for black under the fax codings.
void BilevelRow(const uint8_t* source, uint8_t* dest, int64_t count, bool invert) {
    for (int64_t i = 0; i < count; ++i) dest[i] = invert ? static_cast<uint8_t>(~source[i]) : source[i];
}

// The stored row of a 24-bit picture: CMYK, RGB or RGB differences.
int64_t ColourRow(const uint8_t* bgr, uint8_t* dest, int32_t width, const TTiffWriteSettings& settings) {
    if (settings.Photometric == 5) {
        for (int32_t x = 0; x < width; ++x) BgrToTiffCmyk(bgr + 3 * x, dest + 4 * x);
        return int64_t{width} * 4;
    }
    for (int32_t x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) {
            const uint8_t value = bgr[3 * x + 2 - c];
            const uint8_t left = x > 0 && settings.Predictor ? bgr[3 * (x - 1) + 2 - c] : 0;
            dest[3 * x + c] = static_cast<uint8_t>(value - left);
        }
    }
    return int64_t{width} * 3;
}

}  // namespace

void BgrToTiffCmyk(const uint8_t* bgr, uint8_t* cmyk) {
    const int blue = bgr[0];
    const int green = bgr[1];
    const int red = bgr[2];
    const int kPrime = std::max({red, green, blue, 1});
    cmyk[0] = static_cast<uint8_t>(255 - red * 255 / kPrime);
    cmyk[1] = static_cast<uint8_t>(255 - green * 255 / kPrime);
    cmyk[2] = static_cast<uint8_t>(255 - blue * 255 / kPrime);
    cmyk[3] = static_cast<uint8_t>(255 - kPrime);
}

bool WriteTiffImageData(TStream& stream, const TBitmap& bitmap, const TTiffWriteSettings& settings) {
    const int32_t width = bitmap.Width();
    const bool oneBit = bitmap.PixelFormat() == pf1bit;
    // Under the fax codings 1 is black; otherwise 1 is white.
    const bool invert = (FaxCodingOf(settings).has_value()) != OneBitColorsInverted(bitmap);
    const int64_t rowBytes = oneBit ? (int64_t{width} + 7) / 8 : int64_t{width} * 4;
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    StripWriter strip(stream, settings, width);
    for (int32_t y = 0; y < bitmap.Height() && !strip.Failed(); ++y) {
        if (oneBit) {
            BilevelRow(bitmap.ScanLine(y), row.data(), rowBytes, invert);
            strip.Row(row.data(), rowBytes);
        } else {
            strip.Row(row.data(), ColourRow(bitmap.ScanLine(y), row.data(), width, settings));
        }
    }
    return strip.Finish();
}

}  // namespace vantrel
