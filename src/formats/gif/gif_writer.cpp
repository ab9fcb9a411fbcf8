#include "formats/gif/gif_writer.h"

namespace vantrel {

TGIFWriter::~TGIFWriter() {
    try {
        Flush();
    } catch (const std::exception&) {
        // A failing target already failed the write that brought the writer down.
    }
}

void TGIFWriter::Flush() {
    if (fill_ == 1) return;
    buffer_[0] = static_cast<uint8_t>(fill_ - 1);
    const size_t count = fill_;
    fill_ = 1;
    target_.WriteBuffer(buffer_.data(), static_cast<int64_t>(count));
}

}  // namespace vantrel
