#pragma once
#include <memory>

#include "imaging/model/ie_bitmap.h"
#include "platform/guarded_read.h"

namespace vantrel {

// The picture a reader fills. A picture kept in a platform bitmap (a view's) cannot hold every
// format a reader makes (CMYK, 48-bit, 16-bit grey rows), so the reader fills a temporary
// picture in memory that is handed over at the end in a format the platform bitmap holds.
// Converts a picture to a format a platform bitmap holds: ie16g to ie8g, ieCMYK, ieRGB48,
// ieCIELab and ie32f to ie24RGB.
void IEMakeTBitmapFormat(TIEBitmap& picture);

class TIELoadTarget {
public:
    explicit TIELoadTarget(TIEBitmap& picture);
    TIEBitmap& Picture() { return temporary_ ? *temporary_ : picture_; }
    // The temporary picture, converted where needed, becomes the picture; an empty one (a read
    // that stopped before its pixels) leaves the picture as it was.
    void HandOver();

private:
    TIEBitmap& picture_;
    std::unique_ptr<TIEBitmap> temporary_;
};

// Runs a step of a load, such as putting the read picture in place (the hand-over, its alpha,
// its resolution). A step fails as a reader does, by a project error or a refused allocation
// (no memory for a huge picture, a target that refuses it): the load then ends with Aborting
// and the reason noted as a reader's refusal, instead of the exception leaving the component.
template <typename Step>
void IERunLoadStep(bool& aborting, Step&& step) {
    const bool done = GuardedRead([&] {
        step();
        return true;
    });
    if (!done) aborting = true;
}

}  // namespace vantrel
