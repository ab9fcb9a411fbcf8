#pragma once
// The boundary to OpenJPEG: owners of its objects, its streams over a TStream and its silenced
// messages. No exception crosses into OpenJPEG: stream failures become its error returns.
#include <openjpeg.h>

#include <memory>

#include "platform/stream.h"

namespace vantrel {

struct TOpjCodecDeleter {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct TOpjStreamDeleter {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct TOpjImageDeleter {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
using TOpjCodec = std::unique_ptr<opj_codec_t, TOpjCodecDeleter>;
using TOpjStream = std::unique_ptr<opj_stream_t, TOpjStreamDeleter>;
using TOpjImage = std::unique_ptr<opj_image_t, TOpjImageDeleter>;

// An OpenJPEG stream over the stream from its current position, which OpenJPEG sees as offset
// 0; for reading, the rest of the stream is its length. The TStream must outlive the result.
TOpjStream IEOpenJpegStream(TStream& stream, bool input);

// A decompressor or compressor whose info, warning and error messages go nowhere.
TOpjCodec IEOpenJpegDecoder(OPJ_CODEC_FORMAT format);
TOpjCodec IEOpenJpegEncoder(OPJ_CODEC_FORMAT format);

}  // namespace vantrel
