#include <array>
#include <memory>
#include <cstdint>
#include <vector>

#include "coding/lzw_coders.h"
#include "coding/lzw_gif_row_order.h"
#include "platform/read_cut_short.h"

namespace vantrel {
namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxWidth = 12;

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

// Codes packed from the least significant bit of each byte.
class LsbCodeReader {
public:
    explicit LsbCodeReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    // False when fewer than width bits remain.
    bool Read(int width, int& code) {
        while (bitCount_ < width) {
            if (next_ >= bytes_.size()) return false;
            accumulator_ |= static_cast<uint32_t>(bytes_[next_++]) << bitCount_;
            bitCount_ += 8;
        }
        code = static_cast<int>(accumulator_ & ((1u << width) - 1));
        accumulator_ >>= width;
        bitCount_ -= width;
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t next_ = 0;
    uint32_t accumulator_ = 0;
    int bitCount_ = 0;
};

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

enum class DecodeResult { Finished, Failed };

class GifImageDecoder {
public:
    GifImageDecoder(int codeSize, PixelPlacer& pixels)
        : codeSize_(codeSize), clear_(1 << codeSize), end_(clear_ + 1), pixels_(pixels) {
        Reset();
    }

    DecodeResult Run(const std::vector<uint8_t>& bytes) {
        LsbCodeReader reader(bytes);
        int code = 0;
        while (!pixels_.Full() && reader.Read(width_, code)) {
            if (code == clear_) {
                Reset();
                continue;
            }
            if (code == end_) return previous_ < 0 ? DecodeResult::Failed : DecodeResult::Finished;
            if (!Take(code)) return DecodeResult::Failed;
        }
        return DecodeResult::Finished;
    }

private:
    // Starts a new table, as after a Clear code.
    void Reset() {
        width_ = codeSize_ + 1;
        nextFree_ = end_ + 1;
        limit_ = 1 << width_;
        full_ = false;
        previous_ = -1;
    }

    bool Take(int code) {
        if (previous_ < 0) {
            const int pixel = code < nextFree_ ? code : 0;
            Emit(pixel);
            previous_ = pixel;
            return true;
        }
        if (code < nextFree_) {
            Emit(code);
            AddEntry(first_[code]);
        } else if (code == nextFree_ && !full_) {
            const uint8_t first = first_[previous_];
            AddEntry(first);
            Emit(code);
        } else {
            return false;
        }
        previous_ = code;
        return true;
    }

    // A full table takes no more entries; its codes still decode.
    void AddEntry(uint8_t suffix) {
        if (full_) return;
        prefix_[nextFree_] = static_cast<uint16_t>(previous_);
        suffix_[nextFree_] = suffix;
        first_[nextFree_] = first_[previous_];
        if (++nextFree_ == limit_) {
            if (width_ < kMaxWidth) {
                ++width_;
                limit_ <<= 1;
            } else {
                full_ = true;
            }
        }
    }

    void Emit(int code) {
        int depth = 0;
        while (code >= clear_) {
            stack_[depth++] = suffix_[code];
            code = prefix_[code];
        }
        stack_[depth++] = static_cast<uint8_t>(code);
        while (depth > 0 && !pixels_.Full()) pixels_.Put(stack_[--depth]);
    }

    const int codeSize_;
    const int clear_;
    const int end_;
    PixelPlacer& pixels_;
    int width_ = 0;
    int nextFree_ = 0;
    int limit_ = 0;
    bool full_ = false;
    int previous_ = -1;
    std::array<uint16_t, kMaxCodes> prefix_{};
    std::array<uint8_t, kMaxCodes> suffix_{};
    std::array<uint8_t, kMaxCodes> first_ = FirstBytesOfRoots();
    std::array<uint8_t, kMaxCodes> stack_{};

    static std::array<uint8_t, kMaxCodes> FirstBytesOfRoots() {
        std::array<uint8_t, kMaxCodes> first{};
        for (int code = 0; code < kMaxCodes; ++code) first[code] = static_cast<uint8_t>(code);
        return first;
    }
};

}  // namespace

void GifLzwDecode(TStream& stream, int32_t height, int32_t width, bool interlaced, uint8_t* data) {
    const int64_t start = stream.Position();
    uint8_t codeSize = 0;
    if (stream.Read(&codeSize, 1) != 1 || codeSize < 2 || codeSize > 9) {
        stream.SetPosition(start);
        return;
    }
    const std::vector<uint8_t> bytes = GatherSubBlocks(stream);
    PixelPlacer pixels(data, width, height > 0 ? height : 0, interlaced);
    auto decoder = std::make_unique<GifImageDecoder>(codeSize, pixels);
    if (!bytes.empty() && decoder->Run(bytes) == DecodeResult::Failed) stream.SetPosition(start);
    // The pixels the data did not reach keep their index 0.
    if (!pixels.Full()) LastReadCutShort() = true;
}

}  // namespace vantrel
