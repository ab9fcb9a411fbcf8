#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

// A rational as stored: numerator and denominator.
using ExifRationalValue = std::pair<uint32_t, uint32_t>;

// Encodes v as n/D with D = 1,000,000 divided by 10 while |v| x D exceeds 2,147,483,640,
// n rounded half to even. A value too large even over 1 is capped at the largest numerator of
// the type; a negative value of an unsigned rational is 0; not-a-number is 0/1.
ExifRationalValue EncodeExifRational(double value, bool isSigned);

// Builds a little-endian Exif block: values longer than four bytes go to the data area at the
// current end of the block, and directories are written with their entries sorted by tag.
class ExifBlockWriter {
public:
    struct Entry {
        uint16_t tag = 0;
        uint16_t type = 0;
        uint32_t count = 0;
        std::array<uint8_t, 4> field{};
    };
    using Directory = std::vector<Entry>;

    // Starts the block with eight header bytes, filled in by Finish.
    ExifBlockWriter();

    // A value of count elements of the type from its little-endian bytes: inside the entry when
    // it fits in four bytes, else appended to the data area at the next even position.
    void AddValue(Directory& directory, uint16_t tag, uint16_t type, uint32_t count, std::span<const uint8_t> bytes);
    // Text with its terminating zero byte.
    void AddText(Directory& directory, uint16_t tag, const std::string& text);
    // UTF-16LE text with its terminating zero character, as BYTE.
    void AddWideText(Directory& directory, uint16_t tag, const std::u16string& text);
    void AddShorts(Directory& directory, uint16_t tag, std::span<const uint16_t> values);
    void AddLong(Directory& directory, uint16_t tag, uint32_t value);
    void AddRationals(Directory& directory, uint16_t tag, bool isSigned, std::span<const double> values);

    // Pads the data area to an even length, where the next value and directory start.
    void AlignToWord();
    // Position of the next byte of the data area.
    uint32_t Position() const { return static_cast<uint32_t>(block_.size()); }
    // Writes the directory at the next even position and answers its offset.
    uint32_t WriteDirectory(Directory directory);
    // Fills in the header with the offset of the first directory and hands over the block.
    std::vector<uint8_t> Finish(uint32_t firstDirectory);

private:
    void PutWord(uint16_t value);
    void PutDWord(uint32_t value);

    std::vector<uint8_t> block_;
};

}  // namespace vantrel
