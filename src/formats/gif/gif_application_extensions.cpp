/*
 * Reads and writes the GIF application-extension block: a length byte, an eleven-byte identifier,
 * then data sub-blocks that each derived class handles. ReadBody consumes the identifier and hands
 * the rest to ReadBlocks. WriteBody always writes a length of 11, so a block read with a short or
 * long length is written back in the standard form.
 */
#include "formats/gif/gif_application_extensions.h"

#include <algorithm>

#include "coding/little_endian.h"
#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"

namespace vantrel {

TGIFApplicationIdentifier ApplicationIdentifier(std::string_view text) {
    TGIFApplicationIdentifier identifier{};
    // Shorter text is padded with zero bytes and longer text is cut at eleven.
    std::copy_n(text.begin(), std::min(text.size(), identifier.size()), identifier.begin());
    return identifier;
}

void TGIFApplicationExtension::ReadBody(TStream& stream) {
    constexpr int kShortIdentifier = 10;
    const int size = StreamReadByte(stream);
    if (size < kShortIdentifier) RaiseGIFError("Unsupported Application Extension block size");
    StreamReadExact(stream, Identifier.data(), static_cast<int64_t>(Identifier.size()));
    if (size == kShortIdentifier) {
        // The eleventh byte read was the first sub-block's length byte, so the stream steps back
        // one byte and ReadBlocks still sees it.
        stream.Seek(-1, SeekOrigin::Current);
    } else if (size > static_cast<int>(Identifier.size())) {
        // For example, a size of 14 skips 3 bytes.
        std::vector<uint8_t> extra(static_cast<size_t>(size) - Identifier.size());
        StreamReadExact(stream, extra.data(), static_cast<int64_t>(extra.size()));
    }
    ReadBlocks(stream);
}

void TGIFApplicationExtension::WriteBody(TStream& stream) const {
    StreamWriteByte(stream, static_cast<uint8_t>(Identifier.size()));
    stream.WriteBuffer(Identifier.data(), static_cast<int64_t>(Identifier.size()));
    WriteBlocks(stream);
}

void TGIFUnknownAppExtension::ReadBlocks(TStream& stream) { ReadSubBlocks(stream, Blocks); }

void TGIFUnknownAppExtension::WriteBlocks(TStream& stream) const { WriteSubBlocks(stream, Blocks); }

TGIFAppExtNSLoop::TGIFAppExtNSLoop(TGIFSubImage& frame) : TGIFApplicationExtension(frame) {
    Identifier = ApplicationIdentifier("NETSCAPE2.0");
}

void TGIFAppExtNSLoop::ReadBlocks(TStream& stream) {
    constexpr uint8_t kLoopBlock = 1;
    constexpr uint8_t kBufferBlock = 2;
    // Reads sub-blocks up to the zero-length terminator; each length byte gives the size of the
    // block that follows it.
    for (uint8_t size = StreamReadByte(stream); size != 0; size = StreamReadByte(stream)) {
        std::vector<uint8_t> block(size);
        StreamReadExact(stream, block.data(), size);
        // The size is at least 1 here, so block[0] exists. Kinds other than loop and buffer are
        // read and then ignored.
        const uint8_t kind = block[0] & 7;
        if (kind == kLoopBlock) {
            if (size < 3) RaiseGIFError("Invalid GIF data");
            LoopCount = GetLE16(&block[1]);
        } else if (kind == kBufferBlock) {
            if (size < 5) RaiseGIFError("Invalid GIF data");
            BufferSize = GetLE32(&block[1]);
        }
    }
}

void TGIFAppExtNSLoop::WriteBlocks(TStream& stream) const {
    // Length 3, kind 1, then the count in little-endian order: a LoopCount of 5 writes 03 01 05
    // 00.
    uint8_t loop[4] = {3, 1, 0, 0};
    PutLE16(loop + 2, LoopCount);
    stream.WriteBuffer(loop, 4);
    // A buffer size of 0 and a missing buffer block are written the same way, as nothing.
    if (BufferSize != 0) {
        uint8_t buffer[6] = {5, 2, 0, 0, 0, 0};
        PutLE32(buffer + 2, BufferSize);
        stream.WriteBuffer(buffer, 6);
    }
    StreamWriteByte(stream, 0);
}

}  // namespace vantrel
