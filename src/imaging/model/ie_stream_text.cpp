/*
 * Writes raw text to a TStream; each line form is two writes, the text and then its terminator.
 * IESafeStreamWrite reports a short write through a flag the caller holds rather than through a
 * result.
 */
#include "imaging/model/ie_stream_text.h"

namespace vantrel {

void IESafeStreamWrite(TStream& stream, bool& aborting, const void* buffer, int64_t count) {
    if (stream.Write(buffer, count) < count) aborting = true;
}

void IEWriteTextToStream(TStream& stream, std::string_view text) {
    stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void IEWriteLineCRLF(TStream& stream, std::string_view text) {
    IEWriteTextToStream(stream, text);
    IEWriteTextToStream(stream, "\r\n");
}

void IEWriteLineLF(TStream& stream, std::string_view text) {
    IEWriteTextToStream(stream, text);
    IEWriteTextToStream(stream, "\n");
}

}  // namespace vantrel
