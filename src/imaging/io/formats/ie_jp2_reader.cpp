/*
 * Decodes a JPEG 2000 file or code stream with OpenJPEG into an ie24RGB or ie1g bitmap.
 * TJ2KReader::Read detects the container, sets up the decoder and reads the header. RecordHeader
 * then checks colour space and components and fills the parameters before any sample is decoded,
 * and preview stops there. After decoding the checks run again. FillPicture reads each channel
 * through a TComponentSampler, which maps picture positions onto possibly subsampled components
 * and reduces samples to 8 bits, and converts YCbCr through shared lookup tables.
 */
#include <array>
#include <cmath>

#include "imaging/io/formats/ie_codec_guard.h"
#include "imaging/io/formats/ie_jp2_codec.h"
#include "imaging/io/formats/ie_openjpeg_glue.h"
#include "imaging/io/ie_content_tests.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging/proc/ie_helpers.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

enum class TJ2KColors { Grey, RGB, YCbCr };

// Chroma offsets of the YCbCr to RGB conversion, by 8-bit chroma value.
struct TYCbCrTables {
    std::array<int, 256> CrToR{}, CbToB{}, CrToG{}, CbToG{};
};

const TYCbCrTables& YCbCrTables() {
    // A function-local static, filled on first use and shared by every later read.
    static const TYCbCrTables tables = [] {
        constexpr float kRed = 0.299f, kGreen = 0.587f, kBlue = 0.114f;
        TYCbCrTables t;
        for (int i = 0; i < 256; ++i) {
            const float d = static_cast<float>(i - 128);
            t.CrToR[i] = static_cast<int>(std::nearbyint((2 - 2 * kRed) * d));
            t.CbToB[i] = static_cast<int>(std::nearbyint((2 - 2 * kBlue) * d));
            t.CrToG[i] = -static_cast<int>(std::nearbyint(kRed * (2 - 2 * kRed) / kGreen * d));
            t.CbToG[i] = -static_cast<int>(std::nearbyint(kBlue * (2 - 2 * kBlue) / kGreen * d));
        }
        return t;
    }();
    return tables;
}

bool ColorsOf(const opj_image_t& image, TJ2KColors& colors) {
    // Chooses the conversion and reports whether enough components exist for it; any other colour
    // space fails the read.
    switch (image.color_space) {
        case OPJ_CLRSPC_GRAY: colors = TJ2KColors::Grey; return image.numcomps >= 1;
        case OPJ_CLRSPC_SRGB: colors = TJ2KColors::RGB; return image.numcomps >= 3;
        case OPJ_CLRSPC_SYCC: colors = TJ2KColors::YCbCr; return image.numcomps >= 3;
        case OPJ_CLRSPC_UNKNOWN:
        case OPJ_CLRSPC_UNSPECIFIED:
            // Code streams name no colour space: three components or more are RGB.
            colors = image.numcomps >= 3 ? TJ2KColors::RGB : TJ2KColors::Grey;
            return image.numcomps >= 1;
        default: return false;
    }
}

// A component's samples read at image positions, as 8-bit values.
class TComponentSampler {
public:
    TComponentSampler(const opj_image_t& image, const opj_image_comp_t& component)
        : component_(component), imageX0_(image.x0), imageY0_(image.y0) {}

    // Rows and columns past the component's edge read its first sample.
    uint8_t At(int x, int y) const {
        // Position x maps to (x + image x0) / dx - component x0; with dx 2 and both origins 0, x 5
        // reads column 2. A step of 0 is treated as 1.
        const int64_t column = Position(x, imageX0_, component_.dx, component_.x0, component_.w);
        const int64_t row = Position(y, imageY0_, component_.dy, component_.y0, component_.h);
        int64_t value = component_.data[row * component_.w + column];
        // Signed samples are shifted up by half their range, so -2048 at 12 bits becomes 0.
        if (component_.sgnd) value += int64_t{1} << (component_.prec - 1);
        const auto unsignedValue = static_cast<uint32_t>(value);
        // Moving the sample's top bit to bit 31 and keeping the upper byte takes its 8 most
        // significant bits: 4095 at 12 bits gives 255, and 1 at 1 bit gives 128.
        return static_cast<uint8_t>((unsignedValue << (32 - component_.prec)) >> 24);
    }

private:
    static int64_t Position(int at, uint32_t imageOrigin, uint32_t step, uint32_t origin, uint32_t size) {
        const int64_t position = (int64_t{at} + imageOrigin) / std::max<uint32_t>(step, 1) - origin;
        return position < 0 || position >= size ? 0 : position;
    }

    const opj_image_comp_t& component_;
    uint32_t imageX0_, imageY0_;
};

bool ComponentsUsable(const opj_image_t& image, uint32_t count) {
    for (uint32_t c = 0; c < count; ++c) {
        const opj_image_comp_t& component = image.comps[c];
        // At shifts by 32 - prec, which needs a precision from 1 to 32.
        if (component.prec == 0 || component.prec > 32) return false;
        // The decoder allocates the component's samples itself: hold them to the limits first.
        if (!PictureBytes(component.w, component.h, 32)) return false;
    }
    return true;
}

class TJ2KReader {
public:
    TJ2KReader(TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress)
        : bitmap_(bitmap), params_(params), progress_(progress) {}

    void Read(TStream& stream, bool preview) {
        const bool jp2 = IEIsJP2Stream(stream);
        // Data that is neither a JP2 file nor a code stream aborts before any decoder is created.
        if (!jp2 && !IEIsJ2KStream(stream)) return progress_.Abort();
        TOpjStream input = IEOpenJpegStream(stream, true);
        TOpjCodec codec = IEOpenJpegDecoder(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        opj_image_t* header = nullptr;
        if (!input || !codec || !opj_setup_decoder(codec.get(), &parameters) ||
            !opj_read_header(input.get(), codec.get(), &header))
            return progress_.Abort();
        // TOpjImage takes ownership of the header image, which decoding then fills in.
        TOpjImage image(header);
        // RecordHeader aborts by itself on failure; a preview returns here with the parameters
        // filled and nothing decoded.
        if (!RecordHeader(*image) || preview) return;
        if (!opj_decode(codec.get(), input.get(), image.get()) || !opj_end_decompress(codec.get(), input.get()))
            return progress_.Abort();
        // The decoder may set the colour space only now (JP2 colour box).
        if (!ColorsOf(*image, colors_) || !ComponentsUsable(*image, Components())) return progress_.Abort();
        // A component left without samples aborts the read instead of being sampled.
        for (uint32_t c = 0; c < Components(); ++c)
            if (!image->comps[c].data) return progress_.Abort();
        FillPicture(*image);
    }

private:
    // Grey reads one component, RGB and YCbCr the first three; further components, such as alpha,
    // are ignored.
    uint32_t Components() const { return colors_ == TJ2KColors::Grey ? 1 : 3; }

    bool RecordHeader(const opj_image_t& image) {
        if (!ColorsOf(image, colors_) || !ComponentsUsable(image, Components()) || image.x1 <= image.x0 ||
            image.y1 <= image.y0) {
            progress_.Abort();
            return false;
        }
        width_ = static_cast<int>(image.x1 - image.x0);
        height_ = static_cast<int>(image.y1 - image.y0);
        if (!PictureBytes(width_, height_, 24)) {
            progress_.Abort();
            return false;
        }
        // BitsPerSample reports the first component's precision, not the 8 bits kept in the
        // bitmap.
        params_.BitsPerSample = static_cast<int32_t>(image.comps[0].prec);
        params_.SamplesPerPixel = static_cast<int32_t>(Components());
        params_.SetDpiX(IEDefaultResolution().X);
        params_.SetDpiY(IEDefaultResolution().Y);
        params_.ColorMap.clear();
        params_.ColorMapCount = 0;
        params_.Width = width_;
        params_.Height = height_;
        return true;
    }

    void FillPicture(const opj_image_t& image) {
        // Only grey at exactly 1 bit becomes ie1g; any other grey depth is widened to ie24RGB.
        const bool bilevel = colors_ == TJ2KColors::Grey && image.comps[0].prec == 1;
        bitmap_.Allocate(width_, height_, bilevel ? ie1g : ie24RGB);
        const TComponentSampler first(image, image.comps[0]);
        // For grey, all three samplers read component 0.
        const TComponentSampler second(image, image.comps[colors_ == TJ2KColors::Grey ? 0 : 1]);
        const TComponentSampler third(image, image.comps[colors_ == TJ2KColors::Grey ? 0 : 2]);
        const TYCbCrTables& tables = YCbCrTables();
        progress_.PerRow = 100.0 / height_;
        for (int y = 0; y < height_ && !progress_.Aborted(); ++y) {
            uint8_t* row = bitmap_.GetScanLine(y);
            // ie1g rows are cleared first because only set bits are written.
            if (bilevel) std::fill_n(row, (width_ + 7) / 8, 0);
            auto* pixels = reinterpret_cast<TBGRPixel*>(row);
            for (int x = 0; x < width_; ++x) {
                const uint8_t a = first.At(x, y);
                if (bilevel) {
                    // Any non-zero sample sets the bit; a 1-bit sample of 1 reads as 128.
                    if (a != 0) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
                } else if (colors_ == TJ2KColors::Grey) {
                    pixels[x] = TBGRPixel{a, a, a};
                } else if (colors_ == TJ2KColors::RGB) {
                    // TBGRPixel takes blue, green, red, so the third component becomes blue and
                    // the first red.
                    pixels[x] = TBGRPixel{third.At(x, y), second.At(x, y), a};
                } else {
                    // The first component is Y; clamping keeps sums such as Y 200 plus red offset
                    // 178 at 255.
                    const uint8_t cb = second.At(x, y), cr = third.At(x, y);
                    pixels[x] = TBGRPixel{static_cast<uint8_t>(IEClampByte(a + tables.CbToB[cb])),
                                          static_cast<uint8_t>(IEClampByte(a + tables.CbToG[cb] + tables.CrToG[cr])),
                                          static_cast<uint8_t>(IEClampByte(a + tables.CrToR[cr]))};
                }
            }
            // Progress is reported once per row, and the loop ends early once the read is aborted.
            progress_.Report(static_cast<int>(y * progress_.PerRow));
        }
    }

    TIEBitmap& bitmap_;
    TIOParamsVals& params_;
    TIECodecProgress& progress_;
    TJ2KColors colors_ = TJ2KColors::Grey;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

void IEReadJ2KStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview) {
    IERunCodecGuarded(progress, [&] { TJ2KReader(bitmap, params, progress).Read(stream, preview); });
}

void IEJ2KCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras&, bool preview) {
    IEReadJ2KStream(stream, bitmap, params, progress, preview);
}

}  // namespace vantrel
