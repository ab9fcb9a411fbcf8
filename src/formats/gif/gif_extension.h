#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/gif/gif_item.h"

namespace vantrel {

class TGIFSubImage;

constexpr uint8_t kGIFExtensionIntroducer = 0x21;
constexpr uint8_t kGIFImageSeparator = 0x2C;
constexpr uint8_t kGIFTrailer = 0x3B;

// An extension block of a frame: introducer 0x21, its label, then its body.
class TGIFExtension : public TGIFItem {
public:
    explicit TGIFExtension(TGIFSubImage& frame);

    TGIFSubImage& Frame() const { return frame_; }
    virtual uint8_t ExtensionLabel() const = 0;
    TGIFVersion ItemVersion() const override { return gv89a; }

    // Raises "Invalid extension introducer" or "Internal error: Extension Instance does not
    // match Extension Label" when the block is not of this class.
    void ReadItem(TStream& stream) override;
    void WriteItem(TStream& stream) const override;

protected:
    virtual void ReadBody(TStream& stream) = 0;
    virtual void WriteBody(TStream& stream) const = 0;

private:
    TGIFSubImage& frame_;
};

using TGIFExtensions = std::vector<std::unique_ptr<TGIFExtension>>;

// Reads the extensions in front of a frame's image (or of the trailer) into the list: stops
// before an image separator or the trailer, warns "Invalid extension introducer" at any other
// byte, raises "Unknown extension type" for a label without a class.
void ReadExtensions(TStream& stream, TGIFSubImage& frame, TGIFExtensions& extensions);

// A new, empty extension of the class that reads the block at the stream position (found by
// its label and, for application blocks, its identifier); none when no class reads it. The
// stream position is left where it was.
std::unique_ptr<TGIFExtension> NewExtensionFor(TStream& stream, TGIFSubImage& frame);

}  // namespace vantrel
