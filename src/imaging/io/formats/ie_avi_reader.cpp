/*
 * Decodes single frames of an AVI file through the FFmpeg functions reached via VideoLibrary().
 * TIEAVIReader forwards to TDecoder. TDecoder's constructor reads the stored rate from the raw
 * header, opens the demuxer over the TStream through two callbacks, selects the first video stream
 * and opens its decoder, freeing everything if any step raises. ReadFrame finds the preceding key
 * frame in the index, seeks unless decoding can simply continue, decodes forward and converts the
 * frame to 24-bit rows. lastTimestamp_ carries that continuation state between reads.
 */
#include "imaging/io/formats/ie_avi_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coding/little_endian.h"
#include "imaging/io/formats/ie_video_library.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

constexpr int kIOBufferSize = 64 * 1024;
// The stream headers lie in the header list at the start of the file.
constexpr int64_t kHeaderScanBytes = 64 * 1024;
constexpr int kScaleFlags = SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;

[[noreturn]] void Refuse(const char* what) { throw EInvalidGraphic(std::string("AVI file: ") + what); }

// Answers the byte count read, or end of file for zero or less. Any exception becomes an I/O
// error, so none passes through the library's C code.
int ReadFromStream(void* opaque, uint8_t* buffer, int size) {
    try {
        const int64_t read = static_cast<TStream*>(opaque)->Read(buffer, size);
        return read > 0 ? static_cast<int>(read) : AVERROR_EOF;
    } catch (...) {
        return AVERROR(EIO);
    }
}

int64_t SeekInStream(void* opaque, int64_t offset, int whence) {
    auto& stream = *static_cast<TStream*>(opaque);
    try {
        // AVSEEK_SIZE asks only for the size, and the AVSEEK_FORCE bit is ignored. SEEK_END with
        // -10 on a 1000-byte stream goes to 990, while a result below zero is refused.
        if ((whence & AVSEEK_SIZE) != 0) return stream.Size();
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: break;
            case SEEK_CUR: offset += stream.Position(); break;
            case SEEK_END: offset += stream.Size(); break;
            default: return AVERROR(EINVAL);
        }
        if (offset < 0) return AVERROR(EINVAL);
        stream.SetPosition(offset);
        return offset;
    } catch (...) {
        return AVERROR(EIO);
    }
}

}  // namespace

// The demuxer over the stream, the decoder of the first video stream and the scaler that turns
// decoded frames into B, G, R rows.
class TIEAVIReader::TDecoder {
public:
    explicit TDecoder(TStream& stream) : stream_(stream) {
        try {
            // Read before the container is opened. It moves the stream, which OpenContainer sets
            // back to 0 before the demuxer reads.
            rate_ = StoredVideoRate(stream);
            OpenContainer();
            FindVideoStream();
            OpenCodec();
            packet_ = library_.av_packet_alloc();
            frame_ = library_.av_frame_alloc();
            kept_ = library_.av_frame_alloc();
            if (!packet_ || !frame_ || !kept_) Refuse("out of memory");
        } catch (...) {
            // A constructor that raises never runs the destructor, so what was already built is
            // freed here.
            Release();
            throw;
        }
    }

    ~TDecoder() { Release(); }

    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;

    int32_t FrameCount() const {
        const int64_t indexed = library_.avformat_index_get_entries_count(video_);
        const int64_t length = video_->nb_frames;
        // The smaller of the index's entry count and the header's frame count, clamped to
        // 0..INT32_MAX. For example, 120 index entries with a count of 100 give 100, and a count
        // of 0 gives 0.
        return static_cast<int32_t>(std::clamp<int64_t>(std::min(indexed, length), 0, INT32_MAX));
    }

    int32_t FrameDelay() const {
        // Without a stored rate, the stream's time base stands in, its denominator serving as the
        // rate.
        const TRate rate = rate_.value_or(TRate{static_cast<uint32_t>(video_->time_base.den),
                                                static_cast<uint32_t>(video_->time_base.num)});
        if (rate.Rate == 0) return 0;
        // The delay in milliseconds is 1000 x scale / rate. A rate of 30000 with scale 1001 gives
        // 33.37, truncated to 33; a rate of 0 gives 0.
        return static_cast<int32_t>(std::min(1000.0 * rate.Scale / rate.Rate, double{INT32_MAX}));
    }

    int ReadFrame(int32_t index, TIEBitmap& bitmap) {
        if (index < 0 || index >= FrameCount()) Refuse("no such frame");
        const int64_t target = Entry(index)->timestamp;
        const int64_t key = KeyFrameAtOrBefore(index);
        // Reading frame 11 right after frame 10, with the same key frame before both, continues
        // decoding without a seek. Going backwards, or to a frame behind a later key frame, seeks.
        const bool decodedUpToKey = lastTimestamp_ && *lastTimestamp_ < target && *lastTimestamp_ >= key;
        if (!decodedUpToKey) SeekTo(key);
        if (!DecodeUpTo(target)) Refuse("a frame that cannot be decoded");
        ToBitmap(*kept_, bitmap);
        const int bits = video_->codecpar->bits_per_coded_sample;
        return bits > 0 ? bits : 24;
    }

private:
    struct TRate {
        uint32_t Rate = 0;
        uint32_t Scale = 0;
    };

    // The rate and scale of the first video stream header as stored: the codec library replaces a
    // rate of 0 with a guess of its own.
    static std::optional<TRate> StoredVideoRate(TStream& stream) {
        const int64_t length = std::min(stream.Size(), kHeaderScanBytes);
        std::vector<uint8_t> head(static_cast<size_t>(std::max<int64_t>(length, 0)));
        stream.SetPosition(0);
        if (head.empty() || stream.Read(head.data(), length) != length) return std::nullopt;
        constexpr std::string_view kHeader{"strh\0\0\0\0vids", 12};
        // Matches the chunk id strh and, after the four size bytes, the stream type vids. The loop
        // stops once fewer than 36 bytes remain for the fields read.
        for (size_t at = 0; at + 8 + 28 <= head.size(); ++at) {
            if (std::memcmp(&head[at], kHeader.data(), 4) != 0 || std::memcmp(&head[at + 8], kHeader.data() + 8, 4) != 0)
                continue;
            // Within the chunk data, scale sits at offset 20 and rate at 24, both little-endian.
            return TRate{GetLE32(&head[at + 8 + 24]), GetLE32(&head[at + 8 + 20])};
        }
        return std::nullopt;
    }

    void Release() {
        library_.sws_freeContext(scaler_);
        scaler_ = nullptr;
        library_.av_frame_free(&kept_);
        library_.av_frame_free(&frame_);
        library_.av_packet_free(&packet_);
        library_.avcodec_free_context(&codec_);
        library_.avformat_close_input(&format_);
        // The IO context's buffer is freed on its own before the context itself. io_ is null when
        // OpenContainer failed before making it.
        if (io_) library_.av_freep(&io_->buffer);
        library_.avio_context_free(&io_);
    }

    void OpenContainer() {
        auto* buffer = static_cast<uint8_t*>(library_.av_malloc(kIOBufferSize));
        if (!buffer) Refuse("out of memory");
        // Write flag 0 and no write callback: the context only reads and seeks through the
        // callbacks, with this stream as their opaque pointer.
        io_ = library_.avio_alloc_context(buffer, kIOBufferSize, 0, &stream_, ReadFromStream, nullptr, SeekInStream);
        if (!io_) {
            // The buffer belongs to this code until a context takes it, so it is freed here when
            // that fails.
            library_.av_free(buffer);
            Refuse("out of memory");
        }
        format_ = library_.avformat_alloc_context();
        if (!format_) Refuse("out of memory");
        format_->pb = io_;
        format_->flags |= AVFMT_FLAG_CUSTOM_IO;
        format_->format_whitelist = library_.av_strdup("avi");
        const AVInputFormat* avi = library_.av_find_input_format("avi");
        stream_.SetPosition(0);
        // On failure the context is freed and the pointer cleared.
        if (!avi || library_.avformat_open_input(&format_, nullptr, avi, nullptr) < 0) Refuse("no AVI structure");
    }

    void FindVideoStream() {
        for (unsigned i = 0; i < format_->nb_streams; ++i) {
            if (format_->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
            video_ = format_->streams[i];
            break;
        }
        if (!video_) Refuse("no video stream");
        for (unsigned i = 0; i < format_->nb_streams; ++i) {
            if (format_->streams[i] != video_) format_->streams[i]->discard = AVDISCARD_ALL;
        }
    }

    void OpenCodec() {
        const AVCodecParameters& parameters = *video_->codecpar;
        // The stream's declared size is checked against the picture limits before any decoder
        // state is made.
        RequirePictureBytes(parameters.width, parameters.height, 24);
        const AVCodec* decoder = library_.avcodec_find_decoder(parameters.codec_id);
        if (!decoder) Refuse("no decoder for the stream's codec");
        codec_ = library_.avcodec_alloc_context3(decoder);
        if (!codec_ || library_.avcodec_parameters_to_context(codec_, &parameters) < 0) Refuse("out of memory");
        codec_->thread_count = 1;
        codec_->max_pixels = CurrentPictureLimits().maxPixels;
        if (library_.avcodec_open2(codec_, decoder, nullptr) < 0) Refuse("the decoder does not open");
    }

    const AVIndexEntry* Entry(int32_t index) const { return library_.avformat_index_get_entry(video_, index); }

    int64_t KeyFrameAtOrBefore(int32_t index) const {
        for (int32_t i = index; i >= 0; --i) {
            // Walks back to the nearest entry flagged as a key frame. With none, the first entry's
            // timestamp is the seek point.
            if ((Entry(i)->flags & AVINDEX_KEYFRAME) != 0) return Entry(i)->timestamp;
        }
        return Entry(0)->timestamp;
    }

    void SeekTo(int64_t timestamp) {
        lastTimestamp_.reset();
        // Flushing drops frames buffered before the seek, which would otherwise come out ahead of
        // the new position.
        library_.avcodec_flush_buffers(codec_);
        if (library_.av_seek_frame(format_, video_->index, timestamp, AVSEEK_FLAG_BACKWARD) < 0) Refuse("cannot seek");
    }

    // Decodes forward until the frame with the timestamp, keeping in kept_ the last frame at or
    // before it (a frame stored as an empty chunk repeats the one before). False when no frame
    // at or before the timestamp could be decoded.
    bool DecodeUpTo(int64_t target) {
        library_.av_frame_unref(kept_);
        bool kept = false, ended = false;
        while (!ended) {
            const int read = library_.av_read_frame(format_, packet_);
            if (read < 0) {
                ended = true;
                // At the end of input, a null packet drains the frames the decoder still holds.
                library_.avcodec_send_packet(codec_, nullptr);
            } else if (packet_->stream_index == video_->index && packet_->size > 0) {
                // Packets of other streams and empty chunks are not sent, so an empty chunk yields
                // no frame. The frame kept before it then stands for its index.
                library_.avcodec_send_packet(codec_, packet_);
            }
            library_.av_packet_unref(packet_);
            while (library_.avcodec_receive_frame(codec_, frame_) == 0) {
                const int64_t timestamp = frame_->best_effort_timestamp;
                // Frames without a timestamp are never treated as past the target; they are kept
                // like earlier ones.
                if (timestamp != AV_NOPTS_VALUE && timestamp > target) {
                    // Past the frame: what was kept stands for it; the next read seeks.
                    library_.av_frame_unref(frame_);
                    lastTimestamp_.reset();
                    return kept;
                }
                library_.av_frame_unref(kept_);
                library_.av_frame_move_ref(kept_, frame_);
                kept = true;
                lastTimestamp_ = timestamp;
                if (timestamp == target) return true;
            }
        }
        // The input ended without reaching the target frame: the last frame decoded stands for it,
        // or nothing when none came.
        lastTimestamp_.reset();
        return kept;
    }

    void ToBitmap(const AVFrame& frame, TIEBitmap& bitmap) {
        RequirePictureBytes(frame.width, frame.height, 24);
        const auto format = static_cast<AVPixelFormat>(frame.format);
        scaler_ = library_.sws_getCachedContext(scaler_, frame.width, frame.height, format, frame.width, frame.height,
                                                 AV_PIX_FMT_BGR24, kScaleFlags, nullptr, nullptr, nullptr);
        if (!scaler_) Refuse("a pixel format that cannot be converted");
        // Each row is padded to a multiple of 64 bytes: a width of 100 needs 300 bytes and gets
        // 320.
        const int stride = (frame.width * 3 + 63) / 64 * 64;
        std::vector<uint8_t> rows(static_cast<size_t>(stride) * static_cast<size_t>(frame.height));
        uint8_t* target[4] = {rows.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {stride, 0, 0, 0};
        // sws_scale answers the number of rows written; fewer than the frame's height counts as
        // failure.
        if (library_.sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, target, strides) != frame.height)
            Refuse("a frame that cannot be converted");
        bitmap.Allocate(frame.width, frame.height, ie24RGB);
        for (int y = 0; y < frame.height; ++y) {
            std::memcpy(bitmap.GetScanLine(y), &rows[static_cast<size_t>(y) * stride], static_cast<size_t>(frame.width) * 3);
        }
    }

    const TVideoLibrary& library_ = VideoLibrary();
    TStream& stream_;
    std::optional<TRate> rate_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVStream* video_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFrame* kept_ = nullptr;
    SwsContext* scaler_ = nullptr;
    // The timestamp of the last frame decoded since the last seek, while decoding may go on.
    std::optional<int64_t> lastTimestamp_;
};

TIEAVIReader::TIEAVIReader(TStream& stream) : decoder_(std::make_unique<TDecoder>(stream)) {}

TIEAVIReader::~TIEAVIReader() = default;

int32_t TIEAVIReader::FrameCount() const { return decoder_->FrameCount(); }

int32_t TIEAVIReader::FrameDelay() const { return decoder_->FrameDelay(); }

int TIEAVIReader::ReadFrame(int32_t index, TIEBitmap& bitmap) { return decoder_->ReadFrame(index, bitmap); }

}  // namespace vantrel
