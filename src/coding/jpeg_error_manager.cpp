#include "coding/jpeg_error_manager.h"

#include "platform/read_warnings.h"

namespace vantrel {
namespace {

constexpr int kMaxScans = 1000;
constexpr const char* kTooManyScans = "more than 1000 scans";

JpegErrorManager& ManagerOf(j_common_ptr object) {
    // pub is the first member, so the library's pointer is the manager's address.
    return *reinterpret_cast<JpegErrorManager*>(object->err);
}

[[noreturn]] void JumpBack(j_common_ptr object) {
    JpegErrorManager& manager = ManagerOf(object);
    if (manager.abortFlag != nullptr) *manager.abortFlag = true;
    std::longjmp(manager.jump, 1);
}

// The message is formatted into a C buffer and noted without raising, so no C++ object is
// left in this frame when the jump leaves it.
void ExitOnError(j_common_ptr object) {
    char message[JMSG_LENGTH_MAX];
    object->err->format_message(object, message);
    NoteReadRefusal(message);
    JumpBack(object);
}

// Warnings (level -1: corrupt data the library fills in) are counted for the codecs to report;
// trace messages are dropped.
void CountWarning(j_common_ptr object, int level) {
    if (level < 0) ++object->err->num_warnings;
}
void IgnoreOutput(j_common_ptr) {}

void ResetErrors(j_common_ptr object) {
    object->err->msg_code = 0;
    object->err->num_warnings = 0;
}

void StopEndlessScans(j_common_ptr object) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(object);
    if (decoder->input_scan_number > kMaxScans) {
        NoteReadRefusal(kTooManyScans);
        JumpBack(object);
    }
}

}  // namespace

jpeg_error_mgr* InitJpegErrorManager(JpegErrorManager& manager, bool* abortFlag) {
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = ExitOnError;
    manager.pub.emit_message = CountWarning;
    manager.pub.output_message = IgnoreOutput;
    manager.pub.reset_error_mgr = ResetErrors;
    manager.abortFlag = abortFlag;
    return &manager.pub;
}

void LimitJpegScans(j_decompress_ptr decoder, jpeg_progress_mgr& monitor) {
    monitor = jpeg_progress_mgr{};
    monitor.progress_monitor = StopEndlessScans;
    decoder->progress = &monitor;
}

void NoteJpegWarnings(long warningCount) {
    if (warningCount > 0) NoteReadCutShort();
}

}  // namespace vantrel
