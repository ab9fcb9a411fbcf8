#pragma once
#include <cstdint>
#include <memory>

#include "conversion/stop_token.h"
#include "platform/picture_limits.h"

namespace vantrel {

class TIParams;

// What one run (a conversion of the command line or the main window, or one batch) decides
// once for all of its files: the picture limits of its settings, whether it is a batch, and
// the token that stops it. Per-file work reads it from the run scope of its thread, so files
// share nothing but the batch's report and its stop.
struct TRunContext {
    PictureLimits Limits;
    // A batch engine's run: loaders, converters and script runners show no boxes.
    bool Batch = false;
    // Shared by every copy of the run's context; a new context has a token of its own.
    std::shared_ptr<TStopToken> Stop = std::make_shared<TStopToken>();
};

// The picture limits of the settings' MaxPictureMegapixels: the defaults for 0, else that many
// million pixels with room for each at 64 bits.
PictureLimits PictureLimitsOfSetting(int32_t maxPictureMegapixels);
// The run of a conversion with these settings.
TRunContext RunContextOf(const TIParams& params, bool batch);

// The run in force on the calling thread: the innermost TRunScope's, else one outside a batch
// with the default limits.
const TRunContext& CurrentRun();

// Puts a run in force on the calling thread (its picture limits included) for the scope's
// lifetime, then restores the earlier one.
class TRunScope {
public:
    explicit TRunScope(const TRunContext& run);
    ~TRunScope();
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

private:
    TRunContext run_;
    const TRunContext* outer_;
    TPictureLimitsScope limits_;
};

}  // namespace vantrel
