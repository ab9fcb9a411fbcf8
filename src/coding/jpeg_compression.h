#pragma once
#include <jpeglib.h>

#include "coding/jpeg_error_manager.h"
#include "coding/jpeg_stream_managers.h"
#include "platform/stream.h"

namespace vantrel {

// One libjpeg compressor writing into a stream, with its error manager and destination,
// destroyed with the object. Every library call runs guarded: a fatal error or a short write
// sets the abort flag and ends the call.
class TJpegCompression {
public:
    TJpegCompression(TStream& stream, bool* abortFlag) {
        info_.err = InitJpegErrorManager(errors_, abortFlag);
        created_ = Call([this] { jpeg_create_compress(&info_); });
        if (created_) UseJpegStreamDestination(&info_, destination_, stream, abortFlag);
    }
    ~TJpegCompression() {
        if (created_) jpeg_destroy_compress(&info_);
    }
    TJpegCompression(const TJpegCompression&) = delete;
    TJpegCompression& operator=(const TJpegCompression&) = delete;

    bool Created() const { return created_; }
    jpeg_compress_struct& Info() { return info_; }

    template <typename LibraryCall>
    bool Call(LibraryCall call) {
        return GuardedJpegCall(errors_, call);
    }

private:
    jpeg_compress_struct info_{};
    JpegErrorManager errors_;
    JpegStreamDestination destination_;
    bool created_ = false;
};

}  // namespace vantrel
