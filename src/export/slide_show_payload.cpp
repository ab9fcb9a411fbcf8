/*
 * Locates and reads a slide show stored after an ELF program. ElfImageEnd works out where the
 * program's own bytes stop. TSlideShowPayload walks length-prefixed zlib blocks from a given start
 * to the stream's end, first the settings block and then one block per picture. Every block header
 * is bounds-checked when the payload is opened, but picture data is read and inflated only through
 * Inflate, when SlideBytes or DecodeSlide asks for it. All reads go through ReadAt, which seeks
 * the shared stream, so the stream's position changes with every call.
 */
#include "export/slide_show_payload.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "coding/little_endian.h"
#include "coding/zlib_stream.h"
#include "conversion/codecs/jpeg_codec.h"
#include "platform/graphics/bitmap.h"
#include "platform/picture_limits.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

// Deflate expands data at most about 1032 times; a larger declared length is a lie.
constexpr int64_t kMaxInflateRatio = 1040;
// Room for the headers and colour table of a picture file beyond its pixel memory.
constexpr int64_t kPictureFileOverhead = 1 << 20;

// Seeks, then demands exactly count bytes; any shorter read means the data ends early.
std::vector<uint8_t> ReadAt(TStream& stream, int64_t position, int64_t count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    stream.SetPosition(position);
    if (stream.Read(bytes.data(), count) != count) throw ESlideShowDamaged("The slide show is cut short");
    return bytes;
}

// offset + length, raising when that reaches beyond a file of size bytes.
uint64_t CheckedEnd(uint64_t offset, uint64_t length, int64_t size) {
    const auto fileSize = static_cast<uint64_t>(size);
    if (offset > fileSize || length > fileSize - offset) throw ESlideShowDamaged("The program's ELF image runs past its file");
    return offset + length;
}

std::string BlockName(int blockNumber) {
    // Block 0 is the settings block. Picture blocks count from 1, so error texts match slide
    // numbers.
    return blockNumber == 0 ? std::string("The settings block") : "Picture block " + std::to_string(blockNumber);
}

// Field readers of ELF headers of either class.
struct TElfLayout {
    bool Is64 = false;
    // A 64-bit word is two little-endian 32-bit halves, low half first; in a 32-bit file it is one
    // 32-bit value.
    uint64_t Word(const std::vector<uint8_t>& bytes, size_t offset) const {
        return Is64 ? static_cast<uint64_t>(GetLE32(&bytes[offset])) | uint64_t{GetLE32(&bytes[offset + 4])} << 32
                    : GetLE32(&bytes[offset]);
    }
};

}  // namespace

int64_t ElfImageEnd(TStream& stream) {
    const int64_t size = stream.Size();
    // 52 bytes is the size of a 32-bit ELF header, the smallest header that holds every field read
    // below.
    if (size < 52) throw ESlideShowDamaged("The program holds no ELF header");
    const std::vector<uint8_t> header = ReadAt(stream, 0, std::min<int64_t>(size, 64));
    // Byte 4 is the ELF class (1 for 32-bit, 2 for 64-bit), and byte 5 is the data encoding, where
    // 1 means little-endian.
    if (std::memcmp(header.data(), "\x7F" "ELF", 4) != 0 || header[5] != 1 || (header[4] != 1 && header[4] != 2)) {
        throw ESlideShowDamaged("The program holds no little-endian ELF header");
    }
    const TElfLayout elf{header[4] == 2};
    // A 64-bit header takes 64 bytes, so a file of 52 to 63 bytes passes the first test but still
    // cannot hold one.
    if (elf.Is64 && header.size() < 64) throw ESlideShowDamaged("The program's ELF header is cut short");
    const size_t wordSize = elf.Is64 ? 8 : 4;
    // After the fixed 24 bytes come the entry point, the program header offset and the section
    // header offset, one word each: at 24, 32 and 40 in a 64-bit file, or 24, 28 and 32 in a
    // 32-bit one.
    const uint64_t programOffset = elf.Word(header, 24 + wordSize);
    const uint64_t sectionOffset = elf.Word(header, 24 + 2 * wordSize);
    const size_t tail = 24 + 3 * wordSize + 4;  // e_flags passed
    // tail is 52 for a 64-bit header and 40 for a 32-bit one. tail itself holds the header size,
    // and the program entry size, program count, section entry size and section count follow at
    // +2, +4, +6 and +8.
    const uint16_t programEntrySize = GetLE16(&header[tail + 2]);
    const uint16_t programCount = GetLE16(&header[tail + 4]);
    const uint16_t sectionEntrySize = GetLE16(&header[tail + 6]);
    const uint16_t sectionCount = GetLE16(&header[tail + 8]);

    // The section table's end is the first candidate. Even an empty table (count 0) must have its
    // offset inside the file.
    uint64_t end = CheckedEnd(sectionOffset, uint64_t{sectionCount} * sectionEntrySize, size);
    const uint64_t programTableEnd = CheckedEnd(programOffset, uint64_t{programCount} * programEntrySize, size);
    const size_t fileSizeField = elf.Is64 ? 32 : 16;
    // Entries too short to reach their file-size field are not read, and then only the section
    // table's end counts.
    if (programCount > 0 && programEntrySize >= fileSizeField + wordSize) {
        const std::vector<uint8_t> table = ReadAt(stream, static_cast<int64_t>(programOffset),
                                                  static_cast<int64_t>(programTableEnd - programOffset));
        for (size_t entry = 0; entry < programCount; ++entry) {
            const size_t base = entry * programEntrySize;
            // In a 64-bit entry the file offset follows the 4-byte type and 4-byte flags (offset
            // 8); in a 32-bit entry it follows only the type (offset 4).
            const uint64_t offset = elf.Word(table, base + (elf.Is64 ? 8 : 4));
            const uint64_t fileSize = elf.Word(table, base + fileSizeField);
            end = std::max(end, CheckedEnd(offset, fileSize, size));
        }
        end = std::max(end, programTableEnd);
    }
    return static_cast<int64_t>(end);
}

// Blocks are laid end to end, each starting where the previous zlib data stops, so the blocks must
// fill the stream to its exact end, or the last header check raises.
TSlideShowPayload::TSlideShowPayload(TStream& stream, int64_t start) : stream_(stream), size_(stream.Size()) {
    if (start >= size_) throw ESlideShowDamaged("This program carries no slide show");
    const TBlock settingsBlock = ReadBlockHeader(start, 0);
    // The settings block must declare the settings size as its inflated length before anything is
    // inflated.
    if (settingsBlock.PayloadLength != static_cast<int64_t>(TSlideShowSettings::kSize)) {
        throw ESlideShowDamaged("This program carries no slide show");
    }
    const std::vector<uint8_t> settingsBytes = Inflate(settingsBlock, 0);
    // The first two inflated bytes must both be 0x8D; Unpack then reads them as Magic.
    if (settingsBytes[0] != 0x8D || settingsBytes[1] != 0x8D) throw ESlideShowDamaged("This program carries no slide show");
    settings_ = TSlideShowSettings::Unpack(std::span<const uint8_t, TSlideShowSettings::kSize>(settingsBytes.data(), TSlideShowSettings::kSize));
    // PictureCount is not consulted here: the slide count is simply how many blocks fit.
    for (int64_t position = settingsBlock.DataOffset + settingsBlock.DataLength; position < size_;) {
        // SlideCount() + 1 numbers this block for error texts before it is appended.
        const TBlock block = ReadBlockHeader(position, SlideCount() + 1);
        blocks_.push_back(block);
        position = block.DataOffset + block.DataLength;
    }
}

TSlideShowPayload::TBlock TSlideShowPayload::ReadBlockHeader(int64_t position, int blockNumber) const {
    // The 8-byte header holds two little-endian 32-bit values. The first counts the second value
    // plus the zlib data, so the data is length - 4 bytes starting right after the header. The
    // second value is the inflated length.
    if (size_ - position < 8) throw ESlideShowDamaged(BlockName(blockNumber) + " is cut short");
    const std::vector<uint8_t> header = ReadAt(stream_, position, 8);
    // Both values are read as signed, so one with the top bit set becomes negative and fails the
    // checks below instead of posing as a huge size.
    const auto length = static_cast<int64_t>(static_cast<int32_t>(GetLE32(&header[0])));
    const auto payloadLength = static_cast<int64_t>(static_cast<int32_t>(GetLE32(&header[4])));
    TBlock block{position + 8, length - 4, payloadLength};
    // A length below 4 would make DataLength negative. Example: a header at 100 with length 20
    // gives data at 108 of 16 bytes, which needs size_ of at least 124.
    if (length < 4 || block.DataLength > size_ - block.DataOffset) {
        throw ESlideShowDamaged(BlockName(blockNumber) + " runs past the end of the file");
    }
    // The inflated length is capped both by the picture-size limit and by what the packed bytes
    // could expand to; for example, 16 packed bytes allow at most 16640.
    const int64_t maxPayload = std::min(CurrentPictureLimits().maxBytes + kPictureFileOverhead,
                                        block.DataLength * kMaxInflateRatio);
    if (payloadLength <= 0 || payloadLength > maxPayload) {
        throw ESlideShowDamaged(BlockName(blockNumber) + " declares an impossible length");
    }
    return block;
}

std::vector<uint8_t> TSlideShowPayload::Inflate(const TBlock& block, int blockNumber) const {
    const std::vector<uint8_t> packed = ReadAt(stream_, block.DataOffset, block.DataLength);
    // The buffer is sized from the declared length, which ReadBlockHeader has already capped.
    std::vector<uint8_t> payload(static_cast<size_t>(block.PayloadLength));
    try {
        TReadOnlyMemoryStream source(packed.data(), static_cast<int64_t>(packed.size()));
        TZDecompressionStream inflater(source);
        uint8_t extra = 0;
        // The block counts as intact only when it inflates to exactly the declared length with no
        // byte left over.
        if (inflater.Read(payload.data(), block.PayloadLength) == block.PayloadLength && inflater.Read(&extra, 1) == 0) {
            return payload;
        }
    } catch (const EZlibError&) {
    }
    // zlib errors and length mismatches both end in this same damaged-block error.
    throw ESlideShowDamaged(BlockName(blockNumber) + " is damaged");
}

std::vector<uint8_t> TSlideShowPayload::SlideBytes(int index) const {
    if (index < 0 || index >= SlideCount()) throw ESlideShowDamaged("No slide " + std::to_string(index + 1));
    // Picture block numbers are index + 1, so the error names the same slide as SlideCount's
    // numbering.
    return Inflate(blocks_[static_cast<size_t>(index)], index + 1);
}

std::unique_ptr<TBitmap> TSlideShowPayload::DecodeSlide(int index) const {
    const std::vector<uint8_t> bytes = SlideBytes(index);
    TReadOnlyMemoryStream picture(bytes.data(), static_cast<int64_t>(bytes.size()));
    auto bitmap = std::make_unique<TBitmap>();
    try {
        // The JPEG test reads the data itself. Anything else goes to the bitmap's own loader,
        // which can signal failure only by raising.
        const bool decoded = IsJpegStream(picture) ? ReadJpegStreamPlain(picture, *bitmap, false)
                                                   : (bitmap->LoadFromStream(picture), true);
        // An empty bitmap also counts as a failed decode.
        if (decoded && !bitmap->Empty()) return bitmap;
    } catch (const Error&) {
    }
    throw ESlideShowDamaged("The picture of slide " + std::to_string(index + 1) + " does not decode");
}

}  // namespace vantrel
