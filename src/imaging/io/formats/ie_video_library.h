#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace vantrel {

// The system's video libraries (demuxer, decoders, scaler), loaded when the first AVI file is read
// rather than at the start of every program: with the hundred-odd libraries they need in turn,
// loading them took a fifth of a second, paid by every run of the command line. Each member is
// the library function of the same name.
struct TVideoLibrary {
    decltype(&::av_find_input_format) av_find_input_format;
    decltype(&::av_frame_alloc) av_frame_alloc;
    decltype(&::av_frame_free) av_frame_free;
    decltype(&::av_frame_move_ref) av_frame_move_ref;
    decltype(&::av_frame_unref) av_frame_unref;
    decltype(&::av_free) av_free;
    decltype(&::av_freep) av_freep;
    decltype(&::av_log_set_callback) av_log_set_callback;
    decltype(&::av_log_set_level) av_log_set_level;
    decltype(&::av_malloc) av_malloc;
    decltype(&::av_packet_alloc) av_packet_alloc;
    decltype(&::av_packet_free) av_packet_free;
    decltype(&::av_packet_unref) av_packet_unref;
    decltype(&::av_read_frame) av_read_frame;
    decltype(&::av_seek_frame) av_seek_frame;
    decltype(&::av_strdup) av_strdup;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
    decltype(&::avcodec_find_decoder) avcodec_find_decoder;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers;
    decltype(&::avcodec_free_context) avcodec_free_context;
    decltype(&::avcodec_open2) avcodec_open2;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame;
    decltype(&::avcodec_send_packet) avcodec_send_packet;
    decltype(&::avformat_alloc_context) avformat_alloc_context;
    decltype(&::avformat_close_input) avformat_close_input;
    decltype(&::avformat_index_get_entries_count) avformat_index_get_entries_count;
    decltype(&::avformat_index_get_entry) avformat_index_get_entry;
    decltype(&::avformat_open_input) avformat_open_input;
    decltype(&::avio_alloc_context) avio_alloc_context;
    decltype(&::avio_context_free) avio_context_free;
    decltype(&::sws_freeContext) sws_freeContext;
    decltype(&::sws_getCachedContext) sws_getCachedContext;
    decltype(&::sws_scale) sws_scale;
};

// The libraries, loaded once and kept for the rest of the run, their log silenced. Throws
// EInvalidGraphic saying which library or function is missing when they cannot be loaded.
const TVideoLibrary& VideoLibrary();

}  // namespace vantrel
