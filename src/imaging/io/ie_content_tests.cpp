/*
 * Decides from the bytes at a stream's position whether they hold a given image or container
 * format. The tests read bytes through IEPeekBytes or IEPeekBytesAt and check magic values and
 * header fields. For icons, cursors and DCX they also check that recorded offsets fall inside the
 * stream. PNM headers go through PnmTokens, which splits whitespace-separated tokens and keeps
 * each comment as a token of its own. NumberOr then turns a token into a number only when all of
 * it is a decimal integer.
 */
#include "imaging/io/ie_content_tests.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "coding/little_endian.h"
#include "imaging/io/ie_stream_peek.h"

namespace vantrel {
namespace {

// False when the bytes are shorter than the text, so memcmp never reads past the vector; the PNG
// test compares four bytes out of the eight it peeks.
bool StartsWith(const std::vector<uint8_t>& bytes, std::string_view text) {
    return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

constexpr int64_t kIconHeaderSize = 6;
constexpr int64_t kIconEntrySize = 16;
constexpr int64_t kIconMinimumStream = 23;

// wantedType is the directory's type word, 1 for icons and 2 for cursors.
bool IsIconDirectory(TStream& stream, uint16_t wantedType) {
    if (stream.Size() < kIconMinimumStream) return false;
    const int64_t start = stream.Position();
    const auto header = IEPeekBytes(stream, kIconHeaderSize);
    const uint16_t count = GetLE16(&header[4]);
    // The reserved word must be zero, the type must match and the directory must hold at least one
    // entry.
    if (GetLE16(&header[0]) != 0 || GetLE16(&header[2]) != wantedType || count == 0) return false;
    // The whole directory must be there before its entries are looked at.
    const int64_t directoryEnd = start + kIconHeaderSize + count * kIconEntrySize;
    // Example: three entries at position 0 need 6 + 48 = 54 bytes, so a 50-byte stream is refused
    // before any entry is peeked.
    if (directoryEnd > stream.Size()) return false;
    const auto entries = IEPeekBytesAt(stream, start + kIconHeaderSize, count * kIconEntrySize);
    for (int64_t i = 0; i < count; ++i) {
        const uint8_t* entry = &entries[static_cast<size_t>(i * kIconEntrySize)];
        // afterEntry is where entry i ends: with start 0, entry 0 ends at 22 and entry 1 at 38.
        const int64_t afterEntry = start + kIconHeaderSize + (i + 1) * kIconEntrySize;
        // Byte 3 is the reserved byte, the dword at 8 the data size and the dword at 12 the data
        // offset, which may not point back into the directory up to and including this entry.
        if (entry[3] != 0 || GetLE32(entry + 8) == 0 || GetLE32(entry + 12) < afterEntry) return false;
    }
    return true;
}

// Whitespace-separated tokens of a PNM header; "#" starts a comment token that runs to the
// end of its line.
class PnmTokens {
public:
    // Reading starts at the first byte; at_ only grows, so each token is returned once.
    explicit PnmTokens(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // The next token; empty at the end of the bytes.
    std::string Next() {
        while (at_ < bytes_.size() && (std::isspace(bytes_[at_]) || bytes_[at_] == 0)) ++at_;
        // Leading whitespace and zero bytes have been skipped; the token begins here.
        const size_t start = at_;
        // A comment token keeps its '#' so the caller can tell it from a header field; it stops
        // before the line break, which the next call skips as whitespace.
        if (at_ < bytes_.size() && bytes_[at_] == '#') {
            while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
        } else {
            while (at_ < bytes_.size() && !std::isspace(bytes_[at_]) && bytes_[at_] != 0) ++at_;
        }
        // At the end of the bytes start equals at_, giving the empty string that callers treat as
        // the end.
        return std::string(bytes_.begin() + static_cast<ptrdiff_t>(start), bytes_.begin() + static_cast<ptrdiff_t>(at_));
    }

private:
    std::vector<uint8_t> bytes_;
    // Index of the next unread byte.
    size_t at_ = 0;
};

// "640" gives 640, while "640x", "+640", an empty token or a value beyond int32_t give fallback,
// because from_chars must both succeed and stop exactly at the token's end.
int32_t NumberOr(const std::string& token, int32_t fallback) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc{} && end == token.data() + token.size() ? value : fallback;
}

// Caps the tokens read, comment tokens included, so a header made of endless comments still ends
// the scan.
constexpr int kMaxPnmTokens = 501;
// Enough for a header with long comments; the test never reads further.
constexpr int64_t kPnmHeaderWindow = 64 * 1024;

}  // namespace

bool IEIsPNGStream(TStream& stream) {
    return StartsWith(IEPeekBytes(stream, 8), "\x89PNG");
}

bool IEIsICOStream(TStream& stream) { return IsIconDirectory(stream, 1); }

bool IEIsCURStream(TStream& stream) { return IsIconDirectory(stream, 2); }

bool IEIsTGAStream(TStream& stream) {
    constexpr std::array kImageTypes{1, 2, 3, 9, 10, 11};
    constexpr std::array kDepths{1, 4, 8, 16, 24, 32};
    const auto header = IEPeekBytes(stream, 18);
    // Both lists are compared against single header bytes; the width and height words at 12 and 14
    // must both be non-zero.
    return header[1] <= 1 && std::ranges::find(kImageTypes, header[2]) != kImageTypes.end() &&
           std::ranges::find(kDepths, header[16]) != kDepths.end() && GetLE16(&header[12]) != 0 &&
           GetLE16(&header[14]) != 0;
}

bool IEIsPNMStream(TStream& stream) {
    // The remaining bytes, capped at 64 KiB and clamped to 0 when the position is past the end; a
    // 300-byte remainder peeks 300 bytes.
    const int64_t window = std::clamp<int64_t>(stream.Size() - stream.Position(), 0, kPnmHeaderWindow);
    PnmTokens tokens(IEPeekBytes(stream, window));
    std::array<std::string, 3> fields;  // magic, width, height
    size_t found = 0;
    // Stops after three header fields, at the token cap, or at the end of the window; fields that
    // were not reached stay empty.
    for (int read = 0; read < kMaxPnmTokens && found < fields.size(); ++read) {
        std::string token = tokens.Next();
        if (token.empty()) break;
        if (token.front() != '#') fields[found++] = std::move(token);
    }
    const std::string& magic = fields[0];
    if (magic.size() != 2 || magic[0] != 'P' || magic[1] < '1' || magic[1] > '6') return false;
    // An empty or non-numeric width or height becomes -1 and fails. Example: "P6\n# made\n640 480"
    // yields P6, 640 and 480 and passes.
    return NumberOr(fields[1], -1) > 0 && NumberOr(fields[2], -1) > 0;
}

int64_t IEFindJPEGStart(TStream& stream) {
    constexpr int64_t kPositions = 100;
    const int64_t start = stream.Position();
    const auto bytes = IEPeekBytes(stream, kPositions + 2);
    // The bytes that really follow the position, at most 102, so a match is only made on data
    // inside the stream.
    const int64_t available = std::clamp<int64_t>(stream.Size() - start, 0, kPositions + 2);
    // p + 3 <= available keeps all three bytes inside the data: with 50 bytes left p runs from 0
    // to 47, and with 102 or more it runs from 0 to 99.
    for (int64_t p = 0; p + 3 <= available && p < kPositions; ++p)
        if (bytes[p] == 0xFF && bytes[p + 1] == 0xD8 && bytes[p + 2] == 0xFF) return start + p;
    return -1;
}

bool IEIsJP2Stream(TStream& stream) {
    const auto box = IEPeekBytes(stream, 12);
    // The three words are big-endian: a box length of 12, then fixed type and content words.
    return IEGetBE32(&box[0]) == 12 && IEGetBE32(&box[4]) == 0x6A502020 && IEGetBE32(&box[8]) == 0x0D0A870A;
}

bool IEIsJ2KStream(TStream& stream) {
    const auto start = IEPeekBytes(stream, 4);
    return IEGetBE16(&start[0]) == 0xFF4F && IEGetBE16(&start[2]) == 0xFF51;
}

bool IEIsAVIStream(TStream& stream) {
    const auto header = IEPeekBytes(stream, 12);
    return StartsWith(header, "RIFF") && std::memcmp(&header[8], "AVI ", 4) == 0;
}

bool IEIsDCXStream(TStream& stream) {
    constexpr uint32_t kDcxKey = 0x3ADE68B1;
    constexpr int64_t kMaxPages = 1024;
    // The key dword, followed by up to 1024 little-endian page offsets.
    const auto table = IEPeekBytes(stream, 4 + kMaxPages * 4);
    if (GetLE32(&table[0]) != kDcxKey) return false;
    const int64_t size = stream.Size();
    for (int64_t page = 0; page < kMaxPages; ++page) {
        const uint32_t offset = GetLE32(&table[static_cast<size_t>(4 + page * 4)]);
        // A zero offset ends the table, so a key followed by a zero offset is accepted.
        if (offset == 0) break;
        if (offset >= size) return false;
    }
    return true;
}

bool IEIsWMFStream(TStream& stream) {
    constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
    constexpr int64_t kPlaceableSize = 22;
    const int64_t start = stream.Position();
    const auto first = IEPeekBytes(stream, 20);
    // With the placeable key first, the metafile header lies 22 bytes further on; otherwise it
    // starts at the position.
    const int64_t headerAt = GetLE32(&first[0]) == kPlaceableKey ? start + kPlaceableSize : start;
    const auto header = IEPeekBytesAt(stream, headerAt, 18);
    // The words at offsets 0, 2 and 16 must be 1, 9 and 0.
    return GetLE16(&header[0]) == 1 && GetLE16(&header[2]) == 9 && GetLE16(&header[16]) == 0;
}

bool IEIsEMFStream(TStream& stream) {
    constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
    const auto header = IEPeekBytes(stream, 100);
    return GetLE32(&header[0]) == 1 && GetLE32(&header[40]) == kEmfSignature;
}

bool IEIsPSDStream(TStream& stream) {
    const auto header = IEPeekBytes(stream, 26);
    const uint16_t channels = IEGetBE16(&header[12]);
    const uint16_t depth = IEGetBE16(&header[22]);
    return StartsWith(header, "8BPS") && IEGetBE16(&header[4]) == 1 && channels >= 1 && channels <= 24 &&
           depth >= 1 && depth <= 16 && IEGetBE16(&header[24]) < 10;
}

}  // namespace vantrel
