#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/gif/gif_extension.h"

namespace vantrel {

constexpr uint8_t kGIFApplicationLabel = 0xFF;

// Eight bytes of application name and three of authentication code.
using TGIFApplicationIdentifier = std::array<uint8_t, 11>;
TGIFApplicationIdentifier ApplicationIdentifier(std::string_view text);

// A block of an application: its identifier, then data sub-blocks that derived classes read.
class TGIFApplicationExtension : public TGIFExtension {
public:
    using TGIFExtension::TGIFExtension;

    uint8_t ExtensionLabel() const override { return kGIFApplicationLabel; }
    TGIFApplicationIdentifier Identifier{};

protected:
    // A block size below 10 raises "Unsupported Application Extension block size"; a size of
    // 10 takes the byte after the ten as the identifier's last; extra bytes beyond 11 are
    // skipped.
    void ReadBody(TStream& stream) override;
    void WriteBody(TStream& stream) const override;
    virtual void ReadBlocks(TStream& stream) = 0;
    virtual void WriteBlocks(TStream& stream) const = 0;
};

// An application block of an unknown application, kept so that it is written back unchanged.
class TGIFUnknownAppExtension : public TGIFApplicationExtension {
public:
    using TGIFApplicationExtension::TGIFApplicationExtension;
    // The data sub-blocks, each without its length byte.
    std::vector<std::string> Blocks;

protected:
    void ReadBlocks(TStream& stream) override;
    void WriteBlocks(TStream& stream) const override;
};

// The loop block of animations ("NETSCAPE2.0" or "ANIMEXTS1.0"): loop count (0 for ever)
// and an optional buffer size.
class TGIFAppExtNSLoop : public TGIFApplicationExtension {
public:
    explicit TGIFAppExtNSLoop(TGIFSubImage& frame);
    uint16_t LoopCount = 0;
    uint32_t BufferSize = 0;

protected:
    // A loop or buffer sub-block too short for its number raises "Invalid GIF data".
    void ReadBlocks(TStream& stream) override;
    void WriteBlocks(TStream& stream) const override;
};

}  // namespace vantrel
