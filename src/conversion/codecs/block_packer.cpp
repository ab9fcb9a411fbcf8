/*
 * Packs the stream's contents in place: they are compressed into a separate stream, then the
 * original is cleared and rewritten as four length bytes and the compressed data.
 */
#include "conversion/codecs/block_packer.h"

#include <cstdint>
#include <limits>

namespace vantrel {

void CompressStreamBlock(TMemoryStream& stream, TCompressionLevel level) {
    const int64_t length = stream.Size();
    if (length > std::numeric_limits<int32_t>::max()) throw EZlibError("Block too large to pack");
    TMemoryStream packed;
    {
        TCompressionStream compressor(level, packed);
        compressor.Write(stream.Memory(), length);
        compressor.Finish();
    }
    const auto value = static_cast<uint32_t>(length);
    const uint8_t lengthBytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    stream.Clear();
    stream.WriteBuffer(lengthBytes, sizeof lengthBytes);
    stream.WriteBuffer(packed.Memory(), packed.Size());
}

}  // namespace vantrel
