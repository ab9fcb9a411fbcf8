#pragma once
#include <string>

#include "platform/stream.h"

namespace vantrel {

class TGIFImage;

// GIF versions a block needs.
enum TGIFVersion : int { gvUnknown = 0, gv87a = 1, gv89a = 2 };

// A block of a GIF stream held as an object of its image. Blocks report their warnings
// through the image, with themselves as the sender.
class TGIFItem {
public:
    explicit TGIFItem(TGIFImage* image) : image_(image) {}
    virtual ~TGIFItem() = default;
    TGIFItem(const TGIFItem&) = delete;
    TGIFItem& operator=(const TGIFItem&) = delete;

    TGIFImage* Image() const { return image_; }
    virtual TGIFVersion ItemVersion() const { return gv87a; }
    void Warning(const std::string& message) const;

    virtual void WriteItem(TStream& stream) const = 0;
    virtual void ReadItem(TStream& stream) = 0;

private:
    TGIFImage* image_;
};

}  // namespace vantrel
