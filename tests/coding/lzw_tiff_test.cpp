/*
 * Tests TiffLzwEncode and TiffLzwDecode against libtiff. Strips encoded here are written raw into
 * a one-strip greyscale TIFF for libtiff to decode, and strips libtiff compresses are read raw and
 * decoded here row by row. Both coders also round-trip with one-byte calls. Each coder keeps its
 * work in a void* state the caller holds, and a final call with no data ends the strip and is
 * expected to set the state back to null. Corrupt and random strips check that the decoder answers
 * null instead of going past the strip.
 */
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "coding/lzw_coders.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// Rows of bytes with runs and noise, so that both table growth and table resets happen.
std::vector<uint8_t> SampleBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    // About one byte in four is random; the others are i / 7, which gives runs of seven equal
    // bytes (bytes 0..6 are 0, bytes 7..13 are 1) where noise does not break them.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(random() % 4 == 0 ? random() : i / 7);
    return bytes;
}

std::vector<uint8_t> EncodeStrip(const std::vector<uint8_t>& bytes, int32_t rowBytes) {
    TMemoryStream stream;
    void* state = nullptr;
    // Each call hands the encoder one row of rowBytes; the same state is passed on from call to
    // call.
    for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(rowBytes)) {
        TiffLzwEncode(bytes.data() + at, rowBytes, stream, state);
    }
    // The call with null data and 0 bytes finishes the strip and must release the state.
    TiffLzwEncode(nullptr, 0, stream, state);
    EXPECT_EQ(state, nullptr);
    return stream.Data();
}

// Decodes rowCount rows; stops at the first null.
std::vector<uint8_t> DecodeStrip(const std::vector<uint8_t>& strip, int32_t rowBytes, int rowCount) {
    std::vector<uint8_t> bytes;
    void* state = nullptr;
    for (int row = 0; row < rowCount; ++row) {
        // Each call returns the next rowBytes decoded bytes, or null once the strip holds no
        // further complete row.
        const uint8_t* decoded = TiffLzwDecode(strip, rowBytes, state);
        if (decoded == nullptr) break;
        bytes.insert(bytes.end(), decoded, decoded + rowBytes);
    }
    // The call with an empty strip ends decoding and must release the state, also after an early
    // null.
    TiffLzwDecode({}, rowBytes, state);
    EXPECT_EQ(state, nullptr);
    return bytes;
}

class TiffFile {
public:
    // folder_ is declared before path_, so the folder exists when path_ is built from it.
    TiffFile() : path_(folder_ / "lzw.tif") {}
    const char* Path() const { return path_.c_str(); }

    // A one-strip 8-bit grey TIFF with LZW compression; raw: the strip is already compressed.
    void Write(const std::vector<uint8_t>& data, int width, int height, bool raw) {
        TIFF* tiff = TIFFOpen(Path(), "w");
        // ASSERT_NE returns from Write on failure, so no field is set on a null handle.
        ASSERT_NE(tiff, nullptr);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // All rows go into one strip, so strip 0 holds the whole image.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
        auto* bytes = const_cast<uint8_t*>(data.data());
        const auto size = static_cast<tmsize_t>(data.size());
        // With raw set, the bytes are stored as the already-compressed strip; otherwise libtiff
        // compresses them with LZW. Either call must report the full size as written.
        EXPECT_EQ(raw ? TIFFWriteRawStrip(tiff, 0, bytes, size) : TIFFWriteEncodedStrip(tiff, 0, bytes, size), size);
        TIFFClose(tiff);
    }

    std::vector<uint8_t> ReadStrip(bool raw) {
        TIFF* tiff = TIFFOpen(Path(), "r");
        EXPECT_NE(tiff, nullptr);
        if (tiff == nullptr) return {};
        // Raw reads size the buffer to the stored compressed strip, and decoded reads to the
        // uncompressed strip, width × height bytes here.
        std::vector<uint8_t> bytes(raw ? TIFFRawStripSize(tiff, 0) : TIFFStripSize(tiff));
        const auto size = static_cast<tmsize_t>(bytes.size());
        const tmsize_t got = raw ? TIFFReadRawStrip(tiff, 0, bytes.data(), size) : TIFFReadEncodedStrip(tiff, 0, bytes.data(), size);
        TIFFClose(tiff);
        // A negative count, which libtiff returns on error, leaves an empty vector.
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return bytes;
    }

private:
    testing::TempFolder folder_;
    std::filesystem::path path_;
};

constexpr int kWidth = 211;
constexpr int kHeight = 160;  // enough codes to fill the table several times

TEST(TiffLzw, LibtiffDecodesTheEncoderOutput) {
    const auto pixels = SampleBytes(kWidth * kHeight, 1);
    TiffFile file;
    // The encoder's output is stored unchanged as the strip, and libtiff must decompress it back
    // to the pixels.
    file.Write(EncodeStrip(pixels, kWidth), kWidth, kHeight, true);
    EXPECT_EQ(file.ReadStrip(false), pixels);
}

TEST(TiffLzw, DecoderReadsLibtiffStripsRowByRow) {
    const auto pixels = SampleBytes(kWidth * kHeight, 2);
    TiffFile file;
    file.Write(pixels, kWidth, kHeight, false);
    // The reverse path: libtiff compresses, and this decoder reads the strip one 211-byte row at a
    // time.
    EXPECT_EQ(DecodeStrip(file.ReadStrip(true), kWidth, kHeight), pixels);
}

TEST(TiffLzw, RoundTripWithCallsOfOneByte) {
    const auto pixels = SampleBytes(5000, 3);
    // Rows of one byte mean 5000 encoder calls and 5000 decoder calls, each carrying state over a
    // single byte.
    EXPECT_EQ(DecodeStrip(EncodeStrip(pixels, 1), 1, 5000), pixels);
}

// A part the strip's codes end inside is a part the strip does not hold: null, as after the end.
TEST(TiffLzw, ShortLastPartAnswersNullAndThenTheStripIsDone) {
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5};
    const auto strip = EncodeStrip(pixels, 5);
    void* state = nullptr;
    // A 3-byte part fits, but the second part would need three more bytes where only 4 and 5
    // remain, so it answers null, as does every call after it.
    const uint8_t* first = TiffLzwDecode(strip, 3, state);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(first, first + 3), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(TiffLzwDecode(strip, 3, state), nullptr);
    EXPECT_EQ(TiffLzwDecode(strip, 3, state), nullptr);
    // Releases the state that is still held after the null answers.
    TiffLzwDecode({}, 3, state);
}

TEST(TiffLzw, CorruptStripsAnswerNull) {
    // 9-bit codes, most significant bit first: Clear, 65, then 300 while the next free code is 258.
    const std::vector<uint8_t> beyondTable = {0x80, 0x10, 0x65, 0x80};
    // Codes that never clear: the table would overflow.
    std::vector<uint8_t> overflowing(8000, 0x00);
    for (const auto& strip : {beyondTable, overflowing}) {
        // Fewer than 8 rows of 4096 bytes must come back: decoding stops at the corrupt code.
        EXPECT_LT(DecodeStrip(strip, 4096, 8).size(), 8u * 4096u);
    }
    void* state = nullptr;
    // Even a 4-byte row is null here: Clear and 65 give one byte before the bad code 300 arrives.
    EXPECT_EQ(TiffLzwDecode(beyondTable, 4, state), nullptr);
    TiffLzwDecode({}, 4, state);
}

TEST(TiffLzw, HostileStripsStayWithinTheirBytes) {
    std::mt19937 random(9);
    for (int round = 0; round < 1000; ++round) {
        std::vector<uint8_t> strip(1 + random() % 200);
        for (auto& byte : strip) byte = static_cast<uint8_t>(random());
        // Random strips of 1 to 200 bytes with rows of 1 to 64 bytes; the test passes if every
        // call returns.
        DecodeStrip(strip, 1 + static_cast<int32_t>(random() % 64), 20);
    }
}

}  // namespace
}  // namespace vantrel
