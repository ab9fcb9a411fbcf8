#pragma once
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace vantrel {

// The library's error manager for one codec call. A fatal error notes the library's message as
// the reason a read was refused (read_warnings.h), sets the call's abort flag (when one is
// attached) and jumps back to the guard of the library call that failed; warnings are only
// counted (in pub.num_warnings) and nothing is printed.
struct JpegErrorManager {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};
    bool* abortFlag = nullptr;
};

// Installs the manager on the library object that is about to be created.
jpeg_error_mgr* InitJpegErrorManager(JpegErrorManager& manager, bool* abortFlag);

// Caps the number of scans a decoder reads, so that a hostile progressive file with endless
// scans ends as an error rather than a hang. The monitor belongs to the call and must outlive
// the decoder.
void LimitJpegScans(j_decompress_ptr decoder, jpeg_progress_mgr& monitor);

// Runs one library call under the manager's jump point. Answers false when the call raised a
// fatal error or the abort flag is set afterwards. The call must hold no object with a
// destructor, since a fatal error leaves it by a long jump.
template <typename LibraryCall>
bool GuardedJpegCall(JpegErrorManager& manager, LibraryCall call) {
    if (setjmp(manager.jump) != 0) return false;
    call();
    return manager.abortFlag == nullptr || !*manager.abortFlag;
}

// Corrupt data that the library only warns about (it fills in what it could not decode) leaves a
// damaged picture: a decompression that gave warnings is reported like a file cut short.
void NoteJpegWarnings(long warningCount);

}  // namespace vantrel
