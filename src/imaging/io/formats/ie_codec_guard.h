#pragma once
#include <new>

#include "imaging/io/ie_codec_progress.h"
#include "platform/errors.h"

namespace vantrel {

// Codecs report failure through Aborting, not by exceptions: a project error or a refused
// allocation inside work (a picture beyond the limits, a stream that ran dry) sets Aborting.
template <typename Work>
void IERunCodecGuarded(TIECodecProgress& progress, Work&& work) {
    try {
        work();
    } catch (const Error&) {
        progress.Abort();
    } catch (const std::bad_alloc&) {
        progress.Abort();
    }
}

}  // namespace vantrel
