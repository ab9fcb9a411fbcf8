#pragma once
#include <cstdint>

#include "formats/gif/gif_extension.h"

namespace vantrel {

// Disposal methods of a graphic control block.
enum TGIFDisposal : uint8_t { dmNone = 0, dmNoDisposal = 1, dmBackground = 2, dmPrevious = 3 };

// Delay, disposal and transparent colour of the frame it belongs to. The frame's first such
// block is the one that makes it transparent.
class TGIFGraphicControlExtension : public TGIFExtension {
public:
    static constexpr uint8_t kLabel = 0xF9;
    using TGIFExtension::TGIFExtension;

    uint8_t ExtensionLabel() const override { return kLabel; }

    bool Transparent() const { return (packed_ & kTransparentFlag) != 0; }
    void SetTransparent(bool transparent);
    bool UserInput() const { return (packed_ & kUserInputFlag) != 0; }
    uint8_t Disposal() const { return (packed_ >> 2) & 7; }
    void SetDisposal(uint8_t disposal) { packed_ = static_cast<uint8_t>((packed_ & ~0x1C) | ((disposal & 7) << 2)); }
    // Hundredths of a second.
    uint16_t Delay() const { return delay_; }
    void SetDelay(uint16_t delay) { delay_ = delay; }
    uint8_t TransparentColorIndex() const { return transparentIndex_; }
    // An index beyond the frame's colours warns "Invalid color index" and stores 0.
    void SetTransparentColorIndex(int index);

protected:
    // A short body warns "Premature end of data" and keeps what was read.
    void ReadBody(TStream& stream) override;
    void WriteBody(TStream& stream) const override;

private:
    static constexpr uint8_t kTransparentFlag = 0x01;
    static constexpr uint8_t kUserInputFlag = 0x02;

    uint8_t blockSize_ = 4;
    uint8_t packed_ = 0;
    uint16_t delay_ = 0;
    uint8_t transparentIndex_ = 0;
    uint8_t terminator_ = 0;
};

}  // namespace vantrel
