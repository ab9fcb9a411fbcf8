/*
 * Adapts TStream to libjpeg's source and destination managers: each Use function fills the pub
 * callbacks and points the library at pub, which must happen before decoding or compressing
 * starts. Reads refill a 4096-byte buffer and answer the stream's end with an end-of-image marker.
 * Writes go out each time the buffer fills, and once more, partly, at the end.
 */
#include "coding/jpeg_stream_managers.h"

#include "platform/read_warnings.h"

namespace vantrel {
namespace {

// Handed to the decoder whenever the stream gives no bytes, so it meets an end marker instead of
// running dry.
constexpr JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// Stream calls made from inside the library: an exception must not cross its C frames, so a
// raising stream counts as one that moved nothing.
int64_t ReadQuietly(TStream& stream, void* buffer, int64_t count) noexcept {
    try {
        return stream.Read(buffer, count);
    } catch (...) {
        return 0;
    }
}

int64_t WriteQuietly(TStream& stream, const void* buffer, int64_t count) noexcept {
    try {
        return stream.Write(buffer, count);
    } catch (...) {
        return 0;
    }
}

// Valid because pub is the first member of the manager struct, so the library's pointer is also
// the manager's address.
JpegStreamSource& SourceOf(j_decompress_ptr decoder) { return *reinterpret_cast<JpegStreamSource*>(decoder->src); }

JpegStreamDestination& DestinationOf(j_compress_ptr encoder) {
    return *reinterpret_cast<JpegStreamDestination*>(encoder->dest);
}

void StartReading(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr decoder) {
    JpegStreamSource& source = SourceOf(decoder);
    const int64_t got = ReadQuietly(*source.stream, source.buffer.data(), static_cast<int64_t>(source.buffer.size()));
    // Both branches return TRUE, so the source never suspends; a failed or empty read becomes a
    // warning plus the two marker bytes.
    if (got <= 0) {
        NoteReadCutShort();
        WARNMS(decoder, JWRN_JPEG_EOF);
        source.pub.next_input_byte = kEndOfImage;
        source.pub.bytes_in_buffer = sizeof kEndOfImage;
    } else {
        source.pub.next_input_byte = source.buffer.data();
        source.pub.bytes_in_buffer = static_cast<size_t>(got);
    }
    return TRUE;
}

void SkipInput(j_decompress_ptr decoder, long count) {
    jpeg_source_mgr& source = *decoder->src;
    while (count > 0) {
        if (static_cast<size_t>(count) <= source.bytes_in_buffer) {
            source.next_input_byte += count;
            source.bytes_in_buffer -= static_cast<size_t>(count);
            return;
        }
        // Skipping 5000 with 4096 held leaves 904 to skip after the refill; at the stream's end
        // each refill gives two marker bytes, so the loop still ends.
        count -= static_cast<long>(source.bytes_in_buffer);
        source.bytes_in_buffer = 0;
        FillInput(decoder);
    }
}

void EndReading(j_decompress_ptr) {}

void ResetOutputBuffer(JpegStreamDestination& destination) {
    destination.pub.next_output_byte = destination.buffer.data();
    destination.pub.free_in_buffer = destination.buffer.size();
}

void WriteOut(JpegStreamDestination& destination, size_t count) {
    const int64_t wanted = static_cast<int64_t>(count);
    // A zero count writes nothing; the flag is only set here, not cleared.
    if (wanted > 0 && WriteQuietly(*destination.stream, destination.buffer.data(), wanted) < wanted) {
        *destination.abortFlag = true;
    }
}

void StartWriting(j_compress_ptr encoder) { ResetOutputBuffer(DestinationOf(encoder)); }

boolean EmptyOutput(j_compress_ptr encoder) {
    JpegStreamDestination& destination = DestinationOf(encoder);
    // The library calls this when the buffer is full, so the whole buffer goes out.
    WriteOut(destination, destination.buffer.size());
    ResetOutputBuffer(destination);
    return TRUE;
}

void EndWriting(j_compress_ptr encoder) {
    JpegStreamDestination& destination = DestinationOf(encoder);
    // Only the used part is written: the buffer size minus what is still free.
    WriteOut(destination, destination.buffer.size() - destination.pub.free_in_buffer);
}

}  // namespace

void UseJpegStreamSource(j_decompress_ptr decoder, JpegStreamSource& source, TStream& stream) {
    source.stream = &stream;
    source.pub.init_source = StartReading;
    source.pub.fill_input_buffer = FillInput;
    source.pub.skip_input_data = SkipInput;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = EndReading;
    source.pub.next_input_byte = nullptr;
    // With nothing held, the library's first read calls FillInput.
    source.pub.bytes_in_buffer = 0;
    decoder->src = &source.pub;
}

void UseJpegStreamDestination(j_compress_ptr encoder, JpegStreamDestination& destination, TStream& stream,
                              bool* abortFlag) {
    destination.stream = &stream;
    destination.abortFlag = abortFlag;
    destination.pub.init_destination = StartWriting;
    destination.pub.empty_output_buffer = EmptyOutput;
    destination.pub.term_destination = EndWriting;
    encoder->dest = &destination.pub;
}

}  // namespace vantrel
