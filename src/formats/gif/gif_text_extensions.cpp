/*
 * Reads and writes the bodies of the comment and plain-text extensions: a comment is only data
 * sub-blocks, while a text block is a fixed 13-byte header followed by its sub-blocks.
 */
#include "formats/gif/gif_text_extensions.h"

#include "engine/gif/gif_stream_routines.h"

namespace vantrel {

void TGIFCommentExtension::ReadBody(TStream& stream) { ReadSubBlocks(stream, Text); }

void TGIFCommentExtension::WriteBody(TStream& stream) const { WriteSubBlocks(stream, Text); }

// The header's first byte is its block size, 12, so a text block that was never read still writes
// a correct size.
TGIFTextExtension::TGIFTextExtension(TGIFSubImage& frame) : TGIFExtension(frame) { header_[0] = 12; }

void TGIFTextExtension::ReadBody(TStream& stream) {
    // The header is read in full before the sub-blocks, so the stream stands at the first
    // sub-block length byte.
    StreamReadExact(stream, header_.data(), static_cast<int64_t>(header_.size()));
    ReadSubBlocks(stream, Text);
}

void TGIFTextExtension::WriteBody(TStream& stream) const {
    stream.WriteBuffer(header_.data(), static_cast<int64_t>(header_.size()));
    WriteSubBlocks(stream, Text);
}

}  // namespace vantrel
