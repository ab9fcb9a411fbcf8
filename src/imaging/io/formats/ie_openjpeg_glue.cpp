/*
 * Adapts a TStream to OpenJPEG's callback stream and creates codecs whose messages are dropped.
 * IEOpenJpegStream puts the stream and its current position in a heap TOpjStreamData, which
 * OpenJPEG frees through FreeStreamData when the stream is destroyed. The four callbacks receive
 * that record as their user pointer. Each callback catches exceptions and turns them into
 * OpenJPEG's failure values.
 */
#include "imaging/io/formats/ie_openjpeg_glue.h"

namespace vantrel {
namespace {

// What OpenJPEG's callbacks reach: the stream and where OpenJPEG's offset 0 lies in it.
struct TOpjStreamData {
    TStream* Stream;
    int64_t Start;
};

OPJ_SIZE_T ReadFromStream(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* data = static_cast<TOpjStreamData*>(user);
    try {
        const int64_t got = data->Stream->Read(buffer, static_cast<int64_t>(count));
        // OpenJPEG takes (OPJ_SIZE_T)-1 as the end of data, so a read that yields nothing also
        // ends the stream.
        return got > 0 ? static_cast<OPJ_SIZE_T>(got) : static_cast<OPJ_SIZE_T>(-1);
    } catch (...) {
        return static_cast<OPJ_SIZE_T>(-1);
    }
}

OPJ_SIZE_T WriteToStream(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* data = static_cast<TOpjStreamData*>(user);
    try {
        const int64_t put = data->Stream->Write(buffer, static_cast<int64_t>(count));
        // A partial write counts as failure.
        return put == static_cast<int64_t>(count) ? count : static_cast<OPJ_SIZE_T>(-1);
    } catch (...) {
        return static_cast<OPJ_SIZE_T>(-1);
    }
}

OPJ_OFF_T SkipInStream(OPJ_OFF_T count, void* user) {
    auto* data = static_cast<TOpjStreamData*>(user);
    try {
        // The distance actually moved is returned, measured from the position before seeking.
        const int64_t from = data->Stream->Position();
        // A write stream grows when skipped past its end; a read stream ends there.
        return data->Stream->Seek(count, SeekOrigin::Current) - from;
    } catch (...) {
        return -1;
    }
}

OPJ_BOOL SeekInStream(OPJ_OFF_T offset, void* user) {
    auto* data = static_cast<TOpjStreamData*>(user);
    try {
        // OpenJPEG's offsets count from where the stream stood at creation, so offset 0 maps to
        // Start; only an exact landing counts as success.
        const int64_t target = data->Start + offset;
        return data->Stream->Seek(target, SeekOrigin::Beginning) == target ? OPJ_TRUE : OPJ_FALSE;
    } catch (...) {
        return OPJ_FALSE;
    }
}

void FreeStreamData(void* user) { delete static_cast<TOpjStreamData*>(user); }

// Message handler that drops every message.
void Silence(const char*, void*) {}

TOpjCodec Silenced(opj_codec_t* codec) {
    if (codec) {
        opj_set_info_handler(codec, Silence, nullptr);
        opj_set_warning_handler(codec, Silence, nullptr);
        opj_set_error_handler(codec, Silence, nullptr);
    }
    // A null codec passes through as an empty owner.
    return TOpjCodec(codec);
}

}  // namespace

TOpjStream IEOpenJpegStream(TStream& stream, bool input) {
    TOpjStream result(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE));
    if (!result) return result;
    const int64_t start = stream.Position();
    opj_stream_set_user_data(result.get(), new TOpjStreamData{&stream, start}, FreeStreamData);
    // Only readers get a length: the bytes from Start to the end, e.g. 1000 for Start 200 in a
    // 1200-byte stream.
    if (input) opj_stream_set_user_data_length(result.get(), static_cast<OPJ_UINT64>(stream.Size() - start));
    opj_stream_set_read_function(result.get(), ReadFromStream);
    opj_stream_set_write_function(result.get(), WriteToStream);
    opj_stream_set_skip_function(result.get(), SkipInStream);
    opj_stream_set_seek_function(result.get(), SeekInStream);
    return result;
}

TOpjCodec IEOpenJpegDecoder(OPJ_CODEC_FORMAT format) { return Silenced(opj_create_decompress(format)); }
TOpjCodec IEOpenJpegEncoder(OPJ_CODEC_FORMAT format) { return Silenced(opj_create_compress(format)); }

}  // namespace vantrel
