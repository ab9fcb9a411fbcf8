/*
 * Builds a little-endian TIFF-structured Exif block in one byte vector. The first 8 bytes are held
 * for the header; values larger than an entry's 4-byte field are appended as they are added and
 * their offsets stored in the entry, and WriteDirectory then appends a tag-sorted directory that
 * points at them. Finish writes the header with the first directory's offset over the held bytes
 * and hands the vector out, so it comes last.
 */
#include "coding/exif_block_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "coding/exif_directory.h"

namespace vantrel {
namespace {

// Limit on the magnitude times the denominator before a decimal place is dropped; it lies just
// below the int32 maximum.
constexpr double kRationalLimit = 2147483640.0;

// Low byte first, the order the II header declares.
void AppendWord(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendDWord(std::vector<uint8_t>& bytes, uint32_t value) {
    AppendWord(bytes, static_cast<uint16_t>(value));
    AppendWord(bytes, static_cast<uint16_t>(value >> 16));
}

}  // namespace

ExifRationalValue EncodeExifRational(double value, bool isSigned) {
    // NaN, and zero or negative values for unsigned rationals, become 0/1.
    if (std::isnan(value) || (!isSigned && value <= 0)) return {0, 1};
    const double magnitude = std::fabs(value);
    int64_t denominator = 1000000;
    while (denominator > 1 && magnitude * static_cast<double>(denominator) > kRationalLimit) denominator /= 10;
    const double largest = isSigned ? std::numeric_limits<int32_t>::max() : std::numeric_limits<uint32_t>::max();
    // Rounds in the current rounding mode; the min clamps values too large even at denominator 1.
    const double numerator = std::min(std::nearbyint(magnitude * static_cast<double>(denominator)), largest);
    const auto stored = static_cast<int64_t>(numerator);
    // A negative signed value is stored as the two's complement of its numerator.
    return {static_cast<uint32_t>(value < 0 ? -stored : stored), static_cast<uint32_t>(denominator)};
}

// Eight zero bytes hold the header's place, so offsets count from the block's start.
ExifBlockWriter::ExifBlockWriter() : block_(8, 0) {}

void ExifBlockWriter::PutWord(uint16_t value) { AppendWord(block_, value); }
void ExifBlockWriter::PutDWord(uint32_t value) { AppendDWord(block_, value); }

void ExifBlockWriter::AddValue(Directory& directory, uint16_t tag, uint16_t type, uint32_t count,
                               std::span<const uint8_t> bytes) {
    Entry entry{tag, type, count, {}};
    // Values of four bytes or fewer go inline, left-justified and zero-padded; e.g. two shorts
    // fit, three do not.
    if (bytes.size() <= entry.field.size()) {
        std::copy(bytes.begin(), bytes.end(), entry.field.begin());
    } else {
        AlignToWord();  // values start on word boundaries
        const uint32_t offset = Position();
        block_.insert(block_.end(), bytes.begin(), bytes.end());
        // The offset is stored little-endian in the entry's field.
        entry.field = {static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8),
                       static_cast<uint8_t>(offset >> 16), static_cast<uint8_t>(offset >> 24)};
    }
    directory.push_back(entry);
}

void ExifBlockWriter::AddText(Directory& directory, uint16_t tag, const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The count includes the terminating zero, so "ab" is stored as 3 ASCII bytes.
    bytes.push_back(0);
    AddValue(directory, tag, kExifAscii, static_cast<uint32_t>(bytes.size()), bytes);
}

void ExifBlockWriter::AddWideText(Directory& directory, uint16_t tag, const std::u16string& text) {
    std::vector<uint8_t> bytes;
    // UTF-16 little-endian units ending in a zero unit, typed as bytes, so the count is twice the
    // units plus 2.
    for (const char16_t unit : text) AppendWord(bytes, unit);
    AppendWord(bytes, 0);
    AddValue(directory, tag, kExifByte, static_cast<uint32_t>(bytes.size()), bytes);
}

void ExifBlockWriter::AddShorts(Directory& directory, uint16_t tag, std::span<const uint16_t> values) {
    std::vector<uint8_t> bytes;
    for (const uint16_t value : values) AppendWord(bytes, value);
    AddValue(directory, tag, kExifShort, static_cast<uint32_t>(values.size()), bytes);
}

void ExifBlockWriter::AddLong(Directory& directory, uint16_t tag, uint32_t value) {
    std::vector<uint8_t> bytes;
    AppendDWord(bytes, value);
    AddValue(directory, tag, kExifLong, 1, bytes);
}

void ExifBlockWriter::AddRationals(Directory& directory, uint16_t tag, bool isSigned, std::span<const double> values) {
    std::vector<uint8_t> bytes;
    for (const double value : values) {
        const ExifRationalValue rational = EncodeExifRational(value, isSigned);
        AppendDWord(bytes, rational.first);
        AppendDWord(bytes, rational.second);
    }
    AddValue(directory, tag, isSigned ? kExifSRational : kExifRational, static_cast<uint32_t>(values.size()), bytes);
}

void ExifBlockWriter::AlignToWord() {
    if (block_.size() % 2 != 0) block_.push_back(0);
}

uint32_t ExifBlockWriter::WriteDirectory(Directory directory) {
    AlignToWord();
    // TIFF directories are sorted by tag; stable_sort keeps duplicates of a tag in the order
    // added.
    std::stable_sort(directory.begin(), directory.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    const uint32_t offset = Position();
    PutWord(static_cast<uint16_t>(directory.size()));
    for (const Entry& entry : directory) {
        PutWord(entry.tag);
        PutWord(entry.type);
        PutDWord(entry.count);
        block_.insert(block_.end(), entry.field.begin(), entry.field.end());
    }
    // A zero next-directory offset ends the chain.
    PutDWord(0);
    return offset;
}

std::vector<uint8_t> ExifBlockWriter::Finish(uint32_t firstDirectory) {
    const uint8_t header[8] = {'I',
                               'I',
                               42,
                               0,
                               static_cast<uint8_t>(firstDirectory),
                               static_cast<uint8_t>(firstDirectory >> 8),
                               static_cast<uint8_t>(firstDirectory >> 16),
                               static_cast<uint8_t>(firstDirectory >> 24)};
    // Writes the II, 42 header over the held bytes; the block is moved out, so nothing more is
    // added after Finish.
    std::copy(std::begin(header), std::end(header), block_.begin());
    return std::move(block_);
}

}  // namespace vantrel
