#include <array>
#include <memory>
#include <cstdint>
#include <vector>

#include "coding/lzw_coders.h"
#include "coding/lzw_gif_code_decoder.h"
#include "coding/lzw_gif_row_order.h"
#include "platform/read_warnings.h"

namespace vantrel {
namespace {

// The image data's sub-blocks joined into one buffer; ends at a zero length or the stream's end.
std::vector<uint8_t> GatherSubBlocks(TStream& stream) {
    std::vector<uint8_t> bytes;
    uint8_t length = 0;
    while (stream.Read(&length, 1) == 1 && length != 0) {
        const size_t start = bytes.size();
        bytes.resize(start + length);
        const int64_t got = stream.Read(bytes.data() + start, length);
        bytes.resize(start + static_cast<size_t>(got));
        if (got < length) break;
    }
    return bytes;
}

// Writes decoded pixels in row order (interlaced or not) into a width x height buffer.
class PixelPlacer {
public:
    PixelPlacer(uint8_t* data, int width, int height, bool interlaced)
        : data_(data), width_(width), rows_(height, interlaced) {}

    bool Full() const { return width_ <= 0 || rows_.Done(); }

    void Put(uint8_t index) {
        data_[static_cast<size_t>(rows_.Row()) * static_cast<size_t>(width_) + static_cast<size_t>(column_)] = index;
        if (++column_ == width_) {
            column_ = 0;
            rows_.Advance();
        }
    }

private:
    uint8_t* data_;
    int width_;
    GifRowOrder rows_;
    int column_ = 0;
};

// Decodes the codes into the pixels; answers why the data is bad, or null when it decoded.
const char* DecodeImage(const std::vector<uint8_t>& bytes, int codeSize, PixelPlacer& pixels) {
    auto decoder = std::make_unique<GifCodeDecoder<PixelPlacer>>(codeSize, pixels);
    LsbCodeReader reader(bytes);
    int code = 0;
    while (!pixels.Full() && reader.Read(decoder->Width(), code)) {
        switch (decoder->Take(code)) {
            case GifCodeResult::End: return decoder->Started() ? nullptr : "LZW end code right after a Clear code";
            case GifCodeResult::BadCode: return "LZW code beyond the code table";
            default: break;
        }
    }
    return nullptr;
}

// Decodes into a plain buffer, passing over end codes and codes beyond the table.
class BufferSink {
public:
    explicit BufferSink(std::span<uint8_t> out) : out_(out) {}
    bool Full() const { return written_ >= out_.size(); }
    void Put(uint8_t value) { out_[written_++] = value; }
    size_t Written() const { return written_; }

private:
    std::span<uint8_t> out_;
    size_t written_ = 0;
};

}  // namespace

void GifLzwDecode(TStream& stream, int32_t height, int32_t width, bool interlaced, uint8_t* data) {
    const int64_t start = stream.Position();
    uint8_t codeSize = 0;
    const bool sizeRead = stream.Read(&codeSize, 1) == 1;
    if (!sizeRead || codeSize < 2 || codeSize > 9) {
        NoteReadRefusal(sizeRead ? "LZW code size outside 2 to 9" : "the file ends before the picture's data");
        stream.SetPosition(start);
        return;
    }
    const std::vector<uint8_t> bytes = GatherSubBlocks(stream);
    PixelPlacer pixels(data, width, height > 0 ? height : 0, interlaced);
    if (const char* failure = bytes.empty() ? nullptr : DecodeImage(bytes, codeSize, pixels)) {
        NoteReadRefusal(failure);
        stream.SetPosition(start);
    }
    // The pixels the data did not reach keep their index 0.
    if (!pixels.Full()) NoteReadCutShort();
}

size_t GifLzwDecodePacked(std::span<const uint8_t> packed, int codeSize, std::span<uint8_t> out) {
    if (!GifCodeDecoder<BufferSink>::ValidCodeSize(codeSize)) return 0;
    BufferSink sink(out);
    auto decoder = std::make_unique<GifCodeDecoder<BufferSink>>(codeSize, sink);
    LsbCodeReader reader(packed);
    int code = 0;
    while (!sink.Full() && reader.Read(decoder->Width(), code)) decoder->Take(code);
    return sink.Written();
}

}  // namespace vantrel
