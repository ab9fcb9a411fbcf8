#include "imaging/io/formats/raw_decoder.h"

#include <libraw/libraw.h>

#include <utility>

namespace vantrel {

// LibRaw with the red and blue white-balance factors multiplied by the caller's scales.
class TIELibRaw : public LibRaw {
public:
    float RedScale = 1.0f;
    float BlueScale = 1.0f;
    std::function<bool(int)> StageReached;
    std::exception_ptr CallbackError;
    bool ScaledReported = false;

protected:
    void scale_colors_loop(float scaleMul[4]) override {
        scaleMul[0] *= RedScale;
        scaleMul[2] *= BlueScale;
        LibRaw::scale_colors_loop(scaleMul);
    }
};

namespace {

// LibRaw's progress: 70 once colour scaling is done (pre-interpolation follows it in every
// development). A non-zero answer makes LibRaw cancel.
int OnLibRawProgress(void* data, LibRaw_progress stage, int, int) {
    auto& raw = *static_cast<TIELibRaw*>(data);
    if (raw.CallbackError) return 1;
    if (stage != LIBRAW_PROGRESS_PRE_INTERPOLATE || raw.ScaledReported || !raw.StageReached) return 0;
    raw.ScaledReported = true;
    try {
        return raw.StageReached(70) ? 1 : 0;
    } catch (...) {
        raw.CallbackError = std::current_exception();
        return 1;
    }
}

// LibRaw's own handlers print damaged data and allocation failures to the terminal; its
// answers (an error code, a short picture) are what the glue acts on.
void IgnoreDataError(void*, const char*, int) {}
void IgnoreMemoryError(void*, const char*, const char*) {}

void SetDevelopment(libraw_output_params_t& params, const TIERawOptions& options) {
    params.half_size = options.HalfSize ? 1 : 0;
    params.four_color_rgb = options.FourColorRGB ? 1 : 0;
    params.use_auto_wb = options.UseAutoWB ? 1 : 0;
    params.use_camera_wb = options.UseCameraWB ? 1 : 0;
    params.shot_select = 0;
    params.user_qual = 0;  // bilinear
    params.use_fuji_rotate = 0;
    params.highlight = 0;
    params.output_color = 1;  // sRGB primaries
    // Linear 16-bit output; the white point and tone curve are applied afterwards.
    params.gamm[0] = 1.0;
    params.gamm[1] = 1.0;
    params.no_auto_bright = 1;
    params.output_bps = 16;
}

}  // namespace

TIERawDecoder::TIERawDecoder(TStream& stream, const TIERawOptions& options)
    : stream_(stream), raw_(std::make_unique<TIELibRaw>()) {
    SetDevelopment(raw_->imgdata.params, options);
    raw_->RedScale = options.RedScale;
    raw_->BlueScale = options.BlueScale;
    raw_->set_progress_handler(OnLibRawProgress, raw_.get());
    raw_->set_dataerror_handler(IgnoreDataError, nullptr);
    raw_->set_memerror_handler(IgnoreMemoryError, nullptr);
}

TIERawDecoder::~TIERawDecoder() = default;

bool TIERawDecoder::Identify() {
    const int result = raw_->open_datastream(&stream_);
    RethrowPending();
    return Succeeded(result);
}

TIERawIdentity TIERawDecoder::Identity() const {
    const libraw_data_t& data = raw_->imgdata;
    TIERawIdentity identity;
    identity.Make = data.idata.make;
    identity.Model = data.idata.model;
    identity.Model2 = data.color.model2;
    identity.Width = data.sizes.width;
    identity.Height = data.sizes.height;
    identity.RawWidth = data.sizes.raw_width;
    identity.RawHeight = data.sizes.raw_height;
    identity.ImageWidth = data.sizes.iwidth;
    identity.ImageHeight = data.sizes.iheight;
    identity.PixelAspect = data.sizes.pixel_aspect;
    return identity;
}

bool TIERawDecoder::Develop(const std::function<bool(int percent)>& stageReached) {
    raw_->StageReached = stageReached;
    raw_->ScaledReported = false;
    int result = raw_->unpack();
    RethrowPending();
    if (!Succeeded(result)) return false;
    result = raw_->dcraw_process();
    RethrowPending();
    return Succeeded(result) && raw_->imgdata.image != nullptr;
}

TIERawImage TIERawDecoder::Image() const {
    const libraw_data_t& data = raw_->imgdata;
    TIERawImage image;
    image.Pixels = data.image;
    image.Width = data.sizes.iwidth;
    image.Height = data.sizes.iheight;
    image.Mosaic = data.idata.filters != 0;
    image.Rotated45 = raw_->is_fuji_rotated() != 0;
    return image;
}

bool TIERawDecoder::Succeeded(int result) {
    lastResult_ = result;
    return result == LIBRAW_SUCCESS;
}

std::string_view TIERawDecoder::FailureText() const {
    // A cancelled development is the caller's decision, not a fault of the file.
    if (lastResult_ == LIBRAW_SUCCESS || lastResult_ == LIBRAW_CANCELLED_BY_CALLBACK) return {};
    return libraw_strerror(lastResult_);
}

void TIERawDecoder::RethrowPending() {
    stream_.RethrowStreamError();
    if (raw_->CallbackError) std::rethrow_exception(std::exchange(raw_->CallbackError, nullptr));
}

}  // namespace vantrel
