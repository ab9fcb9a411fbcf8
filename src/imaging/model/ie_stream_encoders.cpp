/*
 * Holds the three encoders the writers use: ASCII85 into a string, PackBits run-length into a byte
 * vector, and Base64 from a stream to an output stream. Each appends to its destination without
 * clearing it. The first two return how many bytes or characters they appended, measured from the
 * destination's size at the start.
 */
#include "imaging/model/ie_stream_encoders.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr int kAscii85LineLength = 75;
constexpr int kPackBitsMaxRun = 128;
constexpr uint8_t kPackBitsEnd = 128;
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

int64_t IEASCII85EncodeBuffer(std::span<const uint8_t> source, std::string& dest, int64_t& written) {
    const size_t start = dest.size();
    int line = 0;
    for (size_t i = 0; i < source.size(); i += 4) {
        const size_t n = std::min<size_t>(4, source.size() - i);
        uint32_t value = 0;
        // The group is read big-endian, with missing bytes of a final short group padded with
        // zeros.
        for (size_t b = 0; b < 4; ++b) value = (value << 8) | (b < n ? source[i + b] : 0);
        // Only a full group of four zeros becomes "z"; a single trailing zero byte still gives the
        // two characters "!!".
        if (n == 4 && value == 0) {
            dest += 'z';
            ++line, ++written;
        } else {
            char digits[5];
            // The digits are filled from the least significant end, so digits[0] is the most
            // significant; only the first n + 1 are kept.
            for (int d = 4; d >= 0; --d) {
                digits[d] = static_cast<char>('!' + value % 85);
                value /= 85;
            }
            dest.append(digits, n + 1);
            line += static_cast<int>(n + 1);
            written += static_cast<int64_t>(n + 1);
        }
        // The break comes after the group that reaches 75, so a line can hold up to 79 characters.
        if (line >= kAscii85LineLength) {
            dest += "\r\n";
            line = 0;
        }
    }
    dest += "~>\r\n";
    return static_cast<int64_t>(dest.size() - start);
}

int64_t IEPackBitsEncode(std::span<const uint8_t> source, std::vector<uint8_t>& dest) {
    const size_t start = dest.size();
    size_t j = 0;
    while (j < source.size()) {
        size_t run = 1;
        while (j + run < source.size() && run < kPackBitsMaxRun && source[j + run] == source[j]) ++run;
        if (run >= 2) {
            // A run of n bytes gets the header 1 − n as a byte; for a run of 3 this is 0xFE.
            dest.push_back(static_cast<uint8_t>(1 - static_cast<int>(run)));
            dest.push_back(source[j]);
            j += run;
            continue;
        }
        // A literal grows while each byte differs from the one before: it ends just before the
        // second byte of a pair of equal bytes.
        size_t length = 1;
        // For A B B B, the literal is "A B", and the run that follows is "B B".
        while (j + length < source.size() && length < kPackBitsMaxRun && source[j + length] != source[j + length - 1]) {
            ++length;
        }
        dest.push_back(static_cast<uint8_t>(length - 1));
        dest.insert(dest.end(), source.begin() + static_cast<std::ptrdiff_t>(j),
                    source.begin() + static_cast<std::ptrdiff_t>(j + length));
        j += length;
    }
    dest.push_back(kPackBitsEnd);
    return static_cast<int64_t>(dest.size() - start);
}

void IEWriteStreamAsBase64(TStream& stream, std::ostream& out, int lineLength) {
    // Kept as a double, so lineLength 75 gives 18.75 and a line breaks after 19 groups, the same
    // as for 76.
    const double groupsPerLine = lineLength / 4.0;
    int groups = 0;
    while (stream.Position() < stream.Size()) {
        uint8_t bytes[3] = {};
        const int64_t n = stream.Read(bytes, 3);
        // A read that returns no bytes ends the output, even if Position has not reached Size.
        if (n <= 0) break;
        const uint32_t value = (uint32_t{bytes[0]} << 16) | (uint32_t{bytes[1]} << 8) | bytes[2];
        out << kBase64Alphabet[(value >> 18) & 63] << kBase64Alphabet[(value >> 12) & 63]
            << (n > 1 ? kBase64Alphabet[(value >> 6) & 63] : '=') << (n > 2 ? kBase64Alphabet[value & 63] : '=');
        ++groups;
        // A line break also follows the last group, so the output ends with a newline.
        if (groups >= groupsPerLine || stream.Position() >= stream.Size()) {
            out << '\n';
            groups = 0;
        }
    }
}

}  // namespace vantrel
