/*
 * Loads the four video libraries by file name at first use and binds each needed function into one
 * TVideoLibrary table. OpenLibrary and BindFunction turn a missing library or symbol into
 * EInvalidGraphic through RefuseLibraries, so LoadVideoLibrary either returns a complete table or
 * throws. VideoLibrary runs that load once, keeps the table or the failure message in statics, and
 * hands every later caller the same table or the same error.
 */
#include "imaging/io/formats/ie_video_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/errors.h"

namespace vantrel {
namespace {

#define VANTREL_STRINGIFY_VALUE(value) #value
// The major number is macro-expanded before it is stringified, because it passes through
// VANTREL_SONAME first; a major of 58 would give "libavutil.so.58".
#define VANTREL_SONAME(name, major) "lib" name ".so." VANTREL_STRINGIFY_VALUE(major)

// The versions the reader was compiled against; each library loads the ones it needs itself.
constexpr const char* kAvUtil = VANTREL_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kSwScale = VANTREL_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR);
constexpr const char* kAvCodec = VANTREL_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kAvFormat = VANTREL_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR);

[[noreturn]] void RefuseLibraries(const std::string& what) {
    throw EInvalidGraphic("AVI file: the video libraries cannot be used: " + what);
}

void* OpenLibrary(const char* soname) {
    // RTLD_NOW resolves every symbol at load time, so a broken dependency fails here rather than
    // in a later call. No handle is ever closed, which keeps the bound pointers valid for the rest
    // of the run.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    // dlerror's message names the file or dependency the loader could not open.
    if (!handle) RefuseLibraries(dlerror());
    return handle;
}

template <typename Function>
void BindFunction(void* handle, const char* name, Function& function) {
    // The dlsym result is cast to the member's own decltype type, so each call uses the signature
    // from the headers compiled against.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function) RefuseLibraries(std::string("no function ") + name);
}

// #name makes the member name the symbol looked up, so each member must carry exactly the exported
// function's name.
#define VANTREL_BIND(handle, name) BindFunction(handle, #name, library.name)

TVideoLibrary LoadVideoLibrary() {
    TVideoLibrary library{};
    void* avUtil = OpenLibrary(kAvUtil);
    void* swScale = OpenLibrary(kSwScale);
    void* avCodec = OpenLibrary(kAvCodec);
    void* avFormat = OpenLibrary(kAvFormat);
    VANTREL_BIND(avUtil, av_frame_alloc);
    VANTREL_BIND(avUtil, av_frame_free);
    VANTREL_BIND(avUtil, av_frame_move_ref);
    VANTREL_BIND(avUtil, av_frame_unref);
    VANTREL_BIND(avUtil, av_free);
    VANTREL_BIND(avUtil, av_freep);
    VANTREL_BIND(avUtil, av_log_set_callback);
    VANTREL_BIND(avUtil, av_log_set_level);
    VANTREL_BIND(avUtil, av_malloc);
    VANTREL_BIND(avUtil, av_strdup);
    VANTREL_BIND(swScale, sws_freeContext);
    VANTREL_BIND(swScale, sws_getCachedContext);
    VANTREL_BIND(swScale, sws_scale);
    VANTREL_BIND(avCodec, av_packet_alloc);
    VANTREL_BIND(avCodec, av_packet_free);
    VANTREL_BIND(avCodec, av_packet_unref);
    VANTREL_BIND(avCodec, avcodec_alloc_context3);
    VANTREL_BIND(avCodec, avcodec_find_decoder);
    VANTREL_BIND(avCodec, avcodec_flush_buffers);
    VANTREL_BIND(avCodec, avcodec_free_context);
    VANTREL_BIND(avCodec, avcodec_open2);
    VANTREL_BIND(avCodec, avcodec_parameters_to_context);
    VANTREL_BIND(avCodec, avcodec_receive_frame);
    VANTREL_BIND(avCodec, avcodec_send_packet);
    VANTREL_BIND(avFormat, av_find_input_format);
    VANTREL_BIND(avFormat, av_read_frame);
    VANTREL_BIND(avFormat, av_seek_frame);
    VANTREL_BIND(avFormat, avformat_alloc_context);
    VANTREL_BIND(avFormat, avformat_close_input);
    VANTREL_BIND(avFormat, avformat_index_get_entries_count);
    VANTREL_BIND(avFormat, avformat_index_get_entry);
    VANTREL_BIND(avFormat, avformat_open_input);
    VANTREL_BIND(avFormat, avio_alloc_context);
    VANTREL_BIND(avFormat, avio_context_free);
    // The libraries write nothing to the console.
    library.av_log_set_level(AV_LOG_QUIET);
    library.av_log_set_callback(nullptr);
    return library;
}

#undef VANTREL_BIND
#undef VANTREL_SONAME
#undef VANTREL_STRINGIFY_VALUE

}  // namespace

const TVideoLibrary& VideoLibrary() {
    // Loaded once: a failure is thrown again to every caller, with the same message.
    static std::once_flag once;
    static TVideoLibrary library;
    static std::string failure;
    // Concurrent first callers wait for this one load. Only EInvalidGraphic is caught; any other
    // exception leaves call_once, the flag stays unset, and the next call tries again.
    std::call_once(once, [] {
        try {
            library = LoadVideoLibrary();
        } catch (const EInvalidGraphic& error) {
            failure = error.what();
        }
    });
    // RefuseLibraries always adds its prefix, so the message is never empty, and an empty failure
    // means the load succeeded.
    if (!failure.empty()) throw EInvalidGraphic(failure);
    return library;
}

}  // namespace vantrel
