#pragma once
#include <array>
#include <string>
#include <vector>

#include "formats/gif/gif_extension.h"

namespace vantrel {

// A comment: its text as data sub-blocks, one string per block.
class TGIFCommentExtension : public TGIFExtension {
public:
    static constexpr uint8_t kLabel = 0xFE;
    using TGIFExtension::TGIFExtension;

    uint8_t ExtensionLabel() const override { return kLabel; }
    std::vector<std::string> Text;

protected:
    void ReadBody(TStream& stream) override;
    void WriteBody(TStream& stream) const override;
};

// Text drawn on a grid of character cells: the 13-byte header kept as read, then the text.
class TGIFTextExtension : public TGIFExtension {
public:
    static constexpr uint8_t kLabel = 0x01;
    explicit TGIFTextExtension(TGIFSubImage& frame);

    uint8_t ExtensionLabel() const override { return kLabel; }
    std::vector<std::string> Text;

protected:
    void ReadBody(TStream& stream) override;
    void WriteBody(TStream& stream) const override;

private:
    // Block size, grid left, top, width, height, cell width and height, foreground and background.
    std::array<uint8_t, 13> header_{};
};

}  // namespace vantrel
