/*
 * Scans a JPEG stream marker by marker through an 8 KB read-ahead buffer, hands each segment that
 * carries a length to a visitor, and reports how many bytes were scanned. TReadAhead counts the
 * bytes it hands out and moves the stream back to its start afterwards, because its reads run
 * ahead of the scan.
 */
#include "imaging/io/ie_jpeg_segments.h"

#include <array>

namespace vantrel {

namespace {

constexpr int64_t kReadAhead = 8192;
constexpr uint8_t kEndOfImage = 0xD9;

// Bytes of a stream through a read-ahead buffer.
class TReadAhead {
public:
    explicit TReadAhead(TStream& stream) : stream_(stream), start_(stream.Position()) {}

    // The next byte; false at the stream's end.
    bool Next(uint8_t& byte) {
        if (at_ == filled_) {
            // A negative read result counts as the end of the stream.
            filled_ = std::max<int64_t>(stream_.Read(buffer_.data(), kReadAhead), 0);
            at_ = 0;
            if (filled_ == 0) return false;
        }
        byte = buffer_[static_cast<size_t>(at_++)];
        // Counts bytes handed out, not bytes read from the stream, so Consumed is the scan's own
        // position.
        ++consumed_;
        return true;
    }

    bool Take(std::vector<uint8_t>& bytes, int64_t count) {
        bytes.clear();
        uint8_t byte = 0;
        for (int64_t i = 0; i < count; ++i) {
            if (!Next(byte)) return false;
            bytes.push_back(byte);
        }
        return true;
    }

    int64_t Consumed() const { return consumed_; }
    void Restore() { stream_.SetPosition(start_); }

private:
    TStream& stream_;
    int64_t start_;
    std::array<uint8_t, kReadAhead> buffer_{};
    int64_t filled_ = 0;
    int64_t at_ = 0;
    int64_t consumed_ = 0;
};

// SOI, EOI, RSTn and TEM have no length; a 0x00 after FF is stuffing inside entropy data and is
// also outside, so scan data is skipped byte by byte.
bool HasLength(uint8_t marker) { return (marker >= 0xC0 && marker <= 0xCF) || (marker >= 0xDA && marker <= 0xFE); }

}  // namespace

int64_t IEWalkJPEGSegments(TStream& stream,
                           const std::function<bool(uint8_t marker, const std::vector<uint8_t>& payload)>& visit) {
    TReadAhead input(stream);
    std::vector<uint8_t> payload;
    uint8_t byte = 0;
    while (input.Next(byte)) {
        if (byte != 0xFF) continue;
        uint8_t marker = 0xFF;
        // Fill bytes: any number of FF before the code.
        while (marker == 0xFF) {
            // A stream that ends among fill bytes is treated as EOI.
            if (!input.Next(marker)) marker = kEndOfImage;
        }
        if (marker == kEndOfImage) break;
        if (!HasLength(marker)) continue;
        uint8_t high = 0, low = 0;
        if (!input.Next(high) || !input.Next(low)) break;
        const int32_t length = high << 8 | low;
        // The length counts its own two bytes: 0x0010 gives a 14-byte payload.
        if (length < 2 || !input.Take(payload, length - 2) || !visit(marker, payload)) break;
    }
    const int64_t consumed = input.Consumed();
    input.Restore();
    return consumed;
}

}  // namespace vantrel
