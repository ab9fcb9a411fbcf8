#pragma once
#include "platform/stream.h"

namespace vantrel {

// Passes everything on to a target stream and remembers whether a write came up short, for
// coders that write to their stream themselves.
class TCheckedStream : public TStream {
public:
    explicit TCheckedStream(TStream& target) : target_(target) {}
    int64_t Read(void* buffer, int64_t count) override { return target_.Read(buffer, count); }
    int64_t Write(const void* buffer, int64_t count) override {
        const int64_t written = target_.Write(buffer, count);
        if (written != count) failed_ = true;
        return written;
    }
    int64_t Seek(int64_t offset, SeekOrigin origin) override { return target_.Seek(offset, origin); }
    void SetSize(int64_t size) override { target_.SetSize(size); }
    bool Failed() const { return failed_; }

private:
    TStream& target_;
    bool failed_ = false;
};

}  // namespace vantrel
