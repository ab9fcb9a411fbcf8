#pragma once
#include <exception>
#include <string>

#include "platform/graphics/graphic.h"

namespace vantrel {

class TGIFImage;

// Row-by-row work on a frame reports its progress once every this many rows.
constexpr int kRowsPerProgress = 32;

// One long operation of a GIF image as seen by the picture progress event: a start stage at 0
// percent, running stages, and an end stage at 100 percent, or 0 when an exception ends it.
class TGIFProgress {
public:
    TGIFProgress(const TGIFImage* image, std::string message, bool redrawAtEnd = false);
    ~TGIFProgress();
    TGIFProgress(const TGIFProgress&) = delete;
    TGIFProgress& operator=(const TGIFProgress&) = delete;

    void Running(int64_t done, int64_t total) const;

private:
    const TGIFImage* image_;
    std::string message_;
    bool redrawAtEnd_;
    int exceptionsAtStart_ = std::uncaught_exceptions();
};

}  // namespace vantrel
