/*
 * Tests stream helpers and text encoders. The ASCII85, PackBits and Base64 output is read back by
 * independent decoders: python3's base64 module run as an external command, or the local
 * RunLengthDecode. Other tests cover the zlib compression stream, and the saturating positions of
 * the null and buffered read streams. They also check that the memory stream refuses writes, and
 * the line and abort helpers for writing text. Tests that need python3 first check for it through
 * VANTREL_REQUIRE_ORACLE.
 */
#include "imaging/model/ie_streams.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "coding/zlib_stream.h"
#include "imaging/model/ie_stream_encoders.h"
#include "imaging/model/ie_stream_text.h"
#include "platform/errors.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/zlib_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// Each int is narrowed to a byte, so only values 0..255 keep their value.
std::vector<uint8_t> BytesOf(std::initializer_list<int> values) { return std::vector<uint8_t>(values.begin(), values.end()); }

// Returns the same bytes for the same seed. Roughly a quarter of them are zero, so the zero groups
// of the encoders are exercised.
std::vector<uint8_t> Noise(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    // The engine is called once to choose zero or not, and again for the byte value.
    for (auto& b : bytes) b = static_cast<uint8_t>(random() % 4 == 0 ? 0 : random());  // zero groups too
    return bytes;
}

// Decodes text with python's base64 module: the independent decoder of the encoders.
std::vector<uint8_t> PythonDecode(const std::string& text, const std::string& function) {
    // The text goes to a temporary file and python3 evaluates the given expression on its bytes,
    // bound to data. The result is read back from a second file. The folder lives until the
    // function returns, so both files exist while the tool runs.
    const testing::TempFolder folder;
    const auto in = folder / "encoded.txt", out = folder / "decoded.bin";
    testing::WriteFileBytes(in, text);
    const std::string command = "python3 -c \"import base64,sys; data=open(sys.argv[1],'rb').read(); "
                                "open(sys.argv[2],'wb').write(" + function + ")\" '" + in.string() + "' '" +
                                out.string() + "'";
    EXPECT_TRUE(testing::RunTool(command)) << command;
    const std::string decoded = testing::ReadFileBytes(out);
    return std::vector<uint8_t>(decoded.begin(), decoded.end());
}

std::vector<uint8_t> A85Decode(std::string text) {
    // The text must be at least 4 characters long, or substr throws out_of_range.
    EXPECT_EQ(text.substr(text.size() - 4), "~>\r\n");
    text.resize(text.size() - 2);  // the decoder wants the text to end with the marker
    return PythonDecode(text, "base64.a85decode(data, adobe=True)");
}

// Four zero bytes encode as the single character z. One byte becomes a partial group of n+1 = 2
// characters. The return value counts every character written, including the end marker.
TEST(ASCII85, MatchesPythonsDecoder) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("python3"), "python3");
    std::string zero;
    int64_t written = 0;
    EXPECT_EQ(IEASCII85EncodeBuffer(BytesOf({0, 0, 0, 0}), zero, written), 5);
    EXPECT_EQ(zero, "z~>\r\n");
    EXPECT_EQ(written, 1);
    std::string single;
    IEASCII85EncodeBuffer(BytesOf({0}), single, written);
    EXPECT_EQ(single, "!!~>\r\n");
    EXPECT_EQ(A85Decode(zero), BytesOf({0, 0, 0, 0}));
    EXPECT_EQ(A85Decode(single), BytesOf({0}));

    // The counts include empty input, lengths that are not multiples of 4, and lengths long enough
    // to cross several line breaks.
    for (size_t count : {0u, 1u, 2u, 3u, 5u, 1000u, 4099u}) {
        const auto data = Noise(count, static_cast<unsigned>(count));
        std::string text;
        int64_t groups = 0;
        const int64_t total = IEASCII85EncodeBuffer(data, text, groups);
        EXPECT_EQ(total, static_cast<int64_t>(text.size()));
        EXPECT_LT(groups, total);
        // The loop walks each CRLF-terminated line; start moves past the two break characters each
        // time.
        for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            EXPECT_LE(end - start, 79u);  // 75 characters and at most one more group
        }
        EXPECT_EQ(A85Decode(text), data) << count;
    }
}

// Decodes PostScript's RunLengthDecode.
std::vector<uint8_t> RunLengthDecode(const std::vector<uint8_t>& coded) {
    // A length byte of 0..127 copies the next length+1 bytes. A byte of 129..255 repeats the next
    // byte 257-length times, so 254,7 gives three sevens. The byte 128 ends the data.
    std::vector<uint8_t> out;
    for (size_t i = 0; i < coded.size();) {
        const uint8_t length = coded[i++];
        if (length == 128) break;
        if (length < 128) {
            out.insert(out.end(), coded.begin() + static_cast<long>(i), coded.begin() + static_cast<long>(i + length + 1));
            i += length + 1;
        } else {
            out.insert(out.end(), 257 - length, coded[i++]);
        }
    }
    return out;
}

TEST(PackBits, RunsLiteralsAndTheEndMarker) {
    std::vector<uint8_t> coded;
    // Three equal bytes become one run of 254,7 followed by the end marker. The returned 3 is the
    // input byte count.
    EXPECT_EQ(IEPackBitsEncode(BytesOf({7, 7, 7}), coded), 3);
    EXPECT_EQ(coded, BytesOf({254, 7, 128}));
    coded.clear();
    IEPackBitsEncode(BytesOf({1, 2, 3}), coded);
    EXPECT_EQ(coded, BytesOf({2, 1, 2, 3, 128}));
    coded.clear();
    IEPackBitsEncode({}, coded);
    EXPECT_EQ(coded, BytesOf({128}));
    // A run can cover at most 257-129 = 128 bytes, so the 300 trailing nines must be split into
    // several runs and still decode back.
    for (unsigned seed : {1u, 2u, 3u}) {
        std::vector<uint8_t> data = Noise(3000, seed);
        data.insert(data.end(), 300, 9);  // a run longer than 128
        coded.clear();
        IEPackBitsEncode(data, coded);
        EXPECT_EQ(coded.back(), 128);
        EXPECT_EQ(RunLengthDecode(coded), data);
    }
}

TEST(Base64, LinesReadBackByPython) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("python3"), "python3");
    struct Case {
        std::vector<uint8_t> data;
        int lineLength;
        const char* text;
    };
    // With lineLength 6 the first line holds 8 characters, a whole number of 4-character groups.
    // Empty input gives no output at all, not even a newline.
    const Case cases[] = {
        {BytesOf({'a', 'b', 'c'}), 76, "YWJj\n"},
        {BytesOf({'a', 'b', 'c', 'd'}), 76, "YWJjZA==\n"},
        {BytesOf({'a', 'b', 'c', 'd', 'e', 'f', 'g'}), 6, "YWJjZGVm\nZw==\n"},
        {{}, 76, ""},
    };
    for (const Case& c : cases) {
        TMemoryStream stream;
        // Empty data writes nothing; the rewind then lets the encoder read from the first byte.
        if (!c.data.empty()) stream.WriteBuffer(c.data.data(), static_cast<int64_t>(c.data.size()));
        stream.SetPosition(0);
        std::ostringstream out;
        IEWriteStreamAsBase64(stream, out, c.lineLength);
        EXPECT_EQ(out.str(), c.text);
    }
    const auto data = Noise(10000, 7);
    TMemoryStream stream;
    stream.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    stream.SetPosition(0);
    std::ostringstream out;
    IEWriteStreamAsBase64(stream, out, 64);
    // With 64 the 65th character is the first newline, so each line holds exactly 64 characters.
    EXPECT_EQ(out.str().substr(0, 65).back(), '\n');
    // The doubled escapes pass through C++ and the shell's double quotes, so python receives b'\n'
    // and strips the newlines. validate=True then rejects any other character that does not
    // belong.
    EXPECT_EQ(PythonDecode(out.str(), "base64.b64decode(data.replace(b'\\\\n', b''), validate=True)"), data);
}

TEST(CompressionStream, AnEmptyStreamIsACompleteZlibStream) {
    TMemoryStream out;
    { TCompressionStream z(TCompressionLevel::clMax, out); }
    ASSERT_GT(out.Size(), 0);
    EXPECT_EQ(testing::InflateZlib(out.Memory(), static_cast<size_t>(out.Size())), std::vector<uint8_t>{});
    TCompressionStream z(TCompressionLevel::clNone, out);
    z.Write("0123456789", 10);
    // A seek of 0 from Current only reports the count of bytes written so far. Seeking from End
    // raises ECompressionError with the message checked below.
    EXPECT_EQ(z.Seek(0, SeekOrigin::Current), 10);
    try {
        z.Seek(0, SeekOrigin::End);
        FAIL();
    } catch (const ECompressionError& e) {
        EXPECT_STREQ(e.what(), "Invalid ZStream operation!");
    }
}

TEST(NulStream, CountsWithoutStoring) {
    TNulStream nul;
    // Writes only count bytes, so a null buffer is accepted.
    EXPECT_EQ(nul.Write(nullptr, 5), 5);
    nul.Seek(2, SeekOrigin::Beginning);
    nul.Write(nullptr, 1);
    // Seeking back to 2 and writing 1 moves the position to 3. Size stays at its highest point, 5.
    EXPECT_EQ(nul.Position(), 3);
    EXPECT_EQ(nul.Size(), 5);
    TStream& base = nul;
    EXPECT_EQ(base.Size(), 5);
    // Seeking 10 past position 3 grows the size to 13 without a write.
    nul.Seek(10, SeekOrigin::Current);
    EXPECT_EQ(nul.Size(), 13);
    EXPECT_EQ(nul.Seek(-3, SeekOrigin::End), 10);
    EXPECT_EQ(nul.Size(), 13);
    // From position 10 the end would overflow int64, so both the end position and the size stop at
    // INT64_MAX.
    EXPECT_EQ(nul.Write(nullptr, INT64_MAX), INT64_MAX);  // huge counts saturate
    EXPECT_EQ(nul.Size(), INT64_MAX);
    // INT64_MAX + INT64_MIN = -1, which is clamped to 0.
    EXPECT_EQ(nul.Seek(INT64_MIN, SeekOrigin::Current), 0);
}

TEST(IEMemStream, WritesNothing) {
    uint8_t memory[4] = {1, 2, 3, 4};
    TIEMemStream stream(memory, 4);
    // Writes are refused with a count of 0 and leave the memory as it was. Reads return only the 4
    // bytes that exist.
    EXPECT_EQ(stream.Write("xx", 2), 0);
    EXPECT_EQ(memory[0], 1);
    uint8_t read[8];
    EXPECT_EQ(stream.Read(read, 8), 4);
}

TEST(BufferedReadStream, ReadsThroughItsBufferAndNeverOverAllocates) {
    const auto data = Noise(1000, 3);
    TMemoryStream source;
    source.WriteBuffer(data.data(), 1000);
    // The buffered stream starts at the source's current position, 10, so it can read 990 bytes.
    source.SetPosition(10);
    TIEBufferedReadStream stream(source, 64);
    std::vector<uint8_t> got(990);
    // Reads of 7 bytes cross the 64-byte buffer boundaries. The last read is 990 - 141*7 = 3
    // bytes.
    for (size_t i = 0; i < got.size(); i += 7) {
        EXPECT_EQ(stream.Read(got.data() + i, std::min<int64_t>(7, static_cast<int64_t>(got.size() - i))),
                  std::min<int64_t>(7, static_cast<int64_t>(got.size() - i)));
    }
    EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin() + 10));
    uint8_t byte;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    stream.Seek(100, SeekOrigin::Beginning);
    std::vector<uint8_t> big(500);
    EXPECT_EQ(stream.Read(big.data(), 500), 500);  // a read larger than the buffer enlarges it
    EXPECT_EQ(stream.BufferSize(), 500);
    EXPECT_EQ(big[0], data[100]);
    stream.Seek(-10, SeekOrigin::End);
    // Only 10 bytes remain, and the buffer stays within the source's 1000 bytes.
    EXPECT_EQ(stream.Read(big.data(), 1'000'000'000), 10);  // a huge count asks no huge buffer
    EXPECT_LE(stream.BufferSize(), 1000);
    // A negative count reads nothing.
    EXPECT_EQ(stream.Read(big.data(), -5), 0);
    // Seeking past the end saturates instead of overflowing, and a read from there returns 0.
    EXPECT_EQ(stream.Seek(INT64_MAX, SeekOrigin::Current), INT64_MAX);
    EXPECT_EQ(stream.Read(big.data(), 5), 0);
    // An offset from End that would go below zero is clamped to 0.
    EXPECT_EQ(stream.Seek(INT64_MIN, SeekOrigin::End), 0);
    // The buffered stream is read-only, so writing throws.
    EXPECT_THROW(stream.Write("x", 1), Error);

    // The requested buffer size is limited to what the source can supply.
    TIEBufferedReadStream huge(source, INT32_MAX);
    EXPECT_LE(huge.BufferSize(), 1000);
}

TEST(StreamText, LinesAndSafeWrites) {
    TMemoryStream stream;
    IEWriteLineCRLF(stream, "a");
    IEWriteLineLF(stream, "b");
    IEWriteTextToStream(stream, "c");
    EXPECT_EQ(std::string(stream.Data().begin(), stream.Data().end()), "a\r\nb\nc");
    bool aborting = false;
    // aborting is set once a stream accepts fewer bytes than asked; TIEMemStream accepts none.
    IESafeStreamWrite(stream, aborting, "xyz", 3);
    EXPECT_FALSE(aborting);
    uint8_t memory[2] = {};
    TIEMemStream full(memory, 2);
    IESafeStreamWrite(full, aborting, "xyz", 3);
    EXPECT_TRUE(aborting);
}

}  // namespace
}  // namespace vantrel
