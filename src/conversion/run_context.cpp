/*
 * Each TRunScope makes a copy of a TRunContext the innermost run of its thread, and restores the
 * run that was in force before when it is destroyed. CurrentRun reads that innermost run. Scopes
 * must end in reverse order of creation.
 */
#include "conversion/run_context.h"

#include <algorithm>

#include "conversion/iparams.h"

namespace vantrel {

namespace {

const TRunContext*& InnermostRun() {
    // One pointer per thread, null outside any scope.
    thread_local const TRunContext* run = nullptr;
    return run;
}

}  // namespace

PictureLimits PictureLimitsOfSetting(int32_t maxPictureMegapixels) {
    PictureLimits limits;
    if (maxPictureMegapixels <= 0) return limits;
    // The 64-bit product cannot overflow; 50 gives 50,000,000 pixels and bytes of max(default,
    // 400,000,000).
    limits.maxPixels = int64_t{maxPictureMegapixels} * 1'000'000;
    limits.maxBytes = std::max(PictureLimits::kDefaultMaxBytes, limits.maxPixels * 8);
    return limits;
}

TRunContext RunContextOf(const TIParams& params, bool batch) {
    return TRunContext{PictureLimitsOfSetting(params.MaxPictureMegapixels), batch};
}

const TRunContext& CurrentRun() {
    static const TRunContext kOutsideAnyRun;
    const TRunContext* run = InnermostRun();
    return run != nullptr ? *run : kOutsideAnyRun;
}

TRunScope::TRunScope(const TRunContext& run) : run_(run), outer_(InnermostRun()), limits_(run.Limits) {
    // Points at the scope's own copy, so the caller's context may end before the scope does.
    InnermostRun() = &run_;
}

TRunScope::~TRunScope() { InnermostRun() = outer_; }

}  // namespace vantrel
