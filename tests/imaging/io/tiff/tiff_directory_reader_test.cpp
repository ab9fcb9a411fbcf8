/*
 * Tests the TIFF directory reader in two ways: against hand-built byte images and against
 * tiffdump's listing of files made by the libtiff tools. Loaded holds a byte buffer, a memory
 * stream over it and a directory set up to read from that stream. Its Read walks the directory
 * chain to one index and records how many directories the walk found. Dump and Numbers turn
 * tiffdump's text into tags and values to compare with the getters. Other tests cover loops in the
 * chain, truncated entries, typed values at their edges, offsets counted from an embedded base,
 * and the TIFF and camera-raw content checks.
 */
#include "imaging/io/tiff/tiff_directory_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"
#include "tiff_field_types.h"
#include "tiff_test_bytes.h"

namespace vantrel {
namespace {

using testing::kAscii;
using testing::kByte;
using testing::kLong;
using testing::kRational;
using testing::kShort;
using testing::TiffBytes;

// A directory over bytes that the test keeps alive.
struct Loaded {
    // The bytes member is declared before the stream member, so the buffer exists before the
    // stream is built over its data.
    explicit Loaded(std::vector<uint8_t> data, bool intel = true, int64_t base = 0)
        : bytes(std::move(data)), stream(bytes.data(), static_cast<int64_t>(bytes.size())) {
        directory.IntelOrder = intel;
        directory.Stream = &stream;
        directory.BaseOffset = base;
    }
    // first is the offset of the first directory, and its default 8 falls just past the header.
    // The call fills directory for the requested index and writes the number of directories it
    // found into count.
    bool Read(int32_t index, uint32_t first = 8) { return IETIFFReadDirectory(index, first, directory, count); }

    std::vector<uint8_t> bytes;
    TReadOnlyMemoryStream stream;
    TTIFFDirectory directory;
    int32_t count = -1;
};

// One line of tiffdump: a tag of one directory with its type, count and values.
struct DumpedTag {
    int directory;
    uint16_t tag;
    std::string type;
    int32_t count;
    std::string values;
};

std::vector<DumpedTag> Dump(const std::string& output) {
    static const std::regex kDirectory(R"(^Directory (\d+):)");
    // Matches a tag line such as "ImageWidth (256) SHORT (3) 1<640>". It captures the tag number,
    // the type name, the count and the text inside the angle brackets.
    static const std::regex kTag(R"(^\S+ \((\d+)\) (\w+) \(\d+\) (\d+)<(.*)>$)");
    std::vector<DumpedTag> tags;
    int directory = -1;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        // A "Directory n:" line sets the directory for the tag lines that follow it. Tag lines
        // before any such line get directory -1.
        if (std::regex_search(line, match, kDirectory)) directory = std::stoi(match[1]);
        else if (std::regex_match(line, match, kTag))
            tags.push_back({directory, static_cast<uint16_t>(std::stoi(match[1])), match[2], std::stoi(match[3]), match[4]});
    }
    return tags;
}

std::vector<double> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> numbers;
    for (double value; in >> value;) numbers.push_back(value);
    return numbers;
}

uint32_t FirstOffset(const Loaded& file) {
    uint32_t offset = 0;
    // The four bytes at offset 4 are combined in the file's byte order. Intel bytes 08 00 00 00
    // and Motorola bytes 00 00 00 08 both give 8.
    for (int i = 0; i < 4; ++i) offset |= uint32_t{file.bytes[4 + i]} << (8 * (file.directory.IntelOrder ? i : 3 - i));
    return offset;
}

class TiffcpFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(TiffcpFiles, TagsEqualTiffdumps) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffcp") && testing::HasTool("tiffset") && testing::HasTool("convert"),
                           "libtiff tools and ImageMagick");
    testing::TempFolder folder;
    // The test writes its own source file first, then a three-directory copy of it.
    const auto source = folder / "source.tif", copy = folder / "copy.tif";
    ASSERT_TRUE(testing::RunTool("convert -size 9x7 gradient:red-blue -density 72 '" + source.string() + "'"));
    ASSERT_TRUE(testing::RunTool("tiffset -s 270 'hello world' '" + source.string() + "'"));
    // GetParam is tiffcp's byte-order option, -B or -L. Giving the source three times makes the
    // copy hold three directories.
    ASSERT_TRUE(testing::RunTool(std::string("tiffcp ") + GetParam() + " '" + source.string() + "' '" +
                                 source.string() + "' '" + source.string() + "' '" + copy.string() + "'"));
    const auto dump = testing::ToolOutput("tiffdump '" + copy.string() + "'");
    ASSERT_TRUE(dump);
    const auto tags = Dump(*dump);
    // More than 30 tags are required across the three directories, so the comparison below cannot
    // pass on an empty dump.
    ASSERT_GT(tags.size(), 30u);

    const std::string data = testing::ReadFileBytes(copy);
    // The first byte, 'I' or 'M', tells the reader which byte order to use.
    Loaded file({data.begin(), data.end()}, data[0] == 'I');
    TReadOnlyMemoryStream& stream = file.stream;
    ASSERT_TRUE(IETIFFIsTIFF(stream));
    EXPECT_FALSE(IETIFFIsCameraRaw(stream));
    const uint32_t header = FirstOffset(file);
    int checked = 0;
    for (int index = 0; index < 3; ++index) {
        // Each index is read from the first directory again, so the count is checked after every
        // walk.
        ASSERT_TRUE(file.Read(index, header));
        EXPECT_EQ(file.count, 3);
        for (const DumpedTag& dumped : tags) {
            if (dumped.directory != index) continue;
            SCOPED_TRACE(std::to_string(index) + ": tag " + std::to_string(dumped.tag));
            if (dumped.type == "SHORT" || dumped.type == "LONG") {
                const auto values = IETIFFGetIntegerArray(file.directory, dumped.tag);
                const auto expected = Numbers(dumped.values);
                ASSERT_EQ(values.size(), expected.size());
                for (size_t i = 0; i < values.size(); ++i) {
                    EXPECT_EQ(values[i], expected[i]);
                    // Both the array getter and the one-item getter must give tiffdump's value at
                    // every position.
                    EXPECT_EQ(IETIFFGetIntegerItem(file.directory, dumped.tag, int32_t(i)), expected[i]);
                }
            } else if (dumped.type == "RATIONAL") {
                const auto expected = Numbers(dumped.values);
                for (size_t i = 0; i < expected.size(); ++i)
                    EXPECT_NEAR(IETIFFGetRationalItem(file.directory, dumped.tag, int32_t(i)), expected[i], 1e-4);
            } else if (dumped.type == "ASCII") {
                std::string text = dumped.values;
                // tiffdump shows a trailing NUL as the two characters backslash and zero. The
                // getter returns the text without its NUL.
                if (text.ends_with("\\0")) text.resize(text.size() - 2);
                EXPECT_EQ(IETIFFGetString(file.directory, dumped.tag), text);
            }
            // Tags of other types are counted as seen without a value check.
            ++checked;
        }
    }
    // This holds only if every dumped tag belongs to directory 0, 1 or 2. That rules out a fourth
    // directory and tag lines with no directory header before them.
    EXPECT_EQ(checked, static_cast<int>(tags.size()));
    // An index past the end fails, and count still reports the three directories in the chain.
    EXPECT_FALSE(file.Read(5, header));
    EXPECT_EQ(file.count, 3);
}

INSTANTIATE_TEST_SUITE_P(BothByteOrders, TiffcpFiles, ::testing::Values("-B", "-L"));

TEST(TiffDirectoryReader, ShortAndLongValuesReadAlikeInBothOrders) {
    for (bool intel : {true, false}) {
        // PageNumber 3 of 7: two SHORTs in the value field, in file order.
        const uint32_t pageField = intel ? 3u | 7u << 16 : 3u << 16 | 7u;
        TiffBytes tiff(intel);
        tiff.AddDirectory({{256, kShort, 1, 640}, {257, kLong, 1, 640}, {297, kShort, 2, pageField}});
        Loaded file(tiff.Bytes(), intel);
        ASSERT_TRUE(file.Read(0));
        EXPECT_EQ(IETIFFGetInteger(file.directory, 256, -1), 640) << intel;
        EXPECT_EQ(IETIFFGetInteger(file.directory, 257, -1), 640) << intel;
        EXPECT_EQ(IETIFFGetIntegerItem(file.directory, 257, 0), 640) << intel;
        EXPECT_EQ(IETIFFGetIntegerItem(file.directory, 297, 0), 3) << intel;
        EXPECT_EQ(IETIFFGetIntegerItem(file.directory, 297, 1), 7) << intel;
        // A tag that is not in the directory gives the default passed in.
        EXPECT_EQ(IETIFFGetInteger(file.directory, 258, -1), -1);
        EXPECT_EQ(file.count, 1);
    }
}

TEST(TiffDirectoryReader, ChainsThatLoopOrLeaveTheStructureEnd) {
    const struct {
        const char* what;
        // The value -2 points the second directory at itself; any other value is used as the
        // offset as written.
        int32_t nextOfSecond;  // -1: points back at the first directory
        int32_t expectedCount;
    } cases[] = {
        {"A to B to A", -1, 2},
        {"next offset 4, inside the header", 4, 2},
        {"next offset beyond the stream", 100000, 2},
        {"next offset onto itself", -2, 2},
    };
    for (const auto& c : cases) {
        TiffBytes tiff(true);
        const uint32_t firstNext = tiff.AddDirectory({{256, kShort, 1, 1}});
        const uint32_t second = tiff.Position();
        tiff.Patch32(firstNext, second);
        const uint32_t secondNext = tiff.AddDirectory({{256, kShort, 1, 2}});
        // 8 is the offset the walk starts from, so -1 makes the second directory link back to the
        // first.
        const uint32_t next = c.nextOfSecond == -1 ? 8u : c.nextOfSecond == -2 ? second : uint32_t(c.nextOfSecond);
        tiff.Patch32(secondNext, next);
        tiff.Put32(0);  // data after the chain, so the last directory's pointer is read
        Loaded file(tiff.Bytes());
        EXPECT_TRUE(file.Read(1)) << c.what;
        EXPECT_EQ(IETIFFGetInteger(file.directory, 256, 0), 2) << c.what;
        // Every broken link ends the walk after two directories. Reading index 1 still succeeds,
        // and index 2 fails.
        EXPECT_EQ(file.count, c.expectedCount) << c.what;
        EXPECT_FALSE(file.Read(2)) << c.what;
    }
}

TEST(TiffDirectoryReader, EntriesRunningPastTheStreamEndTheWalk) {
    TiffBytes tiff(true);
    tiff.Put16(500);  // 500 entries announced, none there
    tiff.Put32(0);
    Loaded file(tiff.Bytes());
    // With 500 entries announced and only four bytes after the count, the directory cannot be
    // read, so no directory is counted.
    EXPECT_FALSE(file.Read(0));
    EXPECT_EQ(file.count, 0);
}

TEST(TiffDirectoryReader, TypedValuesAndTheirEdges) {
    TiffBytes tiff(true);
    // The out-of-line data starts after the header (8), the entry count (2), seven 12-byte entries
    // (84) and the next pointer (4), so data = 98. The rational follows the 6-byte text at data+6.
    // The wide text follows the rational's 8 bytes at data+14, and the three SHORTs follow the
    // wide text's 8 bytes at data+22.
    const uint32_t data = 8 + 2 + 7 * 12 + 4;
    tiff.AddDirectory({
        {270, kAscii, 6, data},            // "abcde\0"
        {271, kAscii, 2, 'x'},             // inline "x\0"
        {282, kRational, 1, data + 6},     // 7 / 0
        {40092, kByte, 8, data + 14},      // wide "abc" and its NUL
        {283, kRational, 1, 0xFFFFFFF0u},  // far beyond the data: missing
        {305, kAscii, 0x7FFFFFFF, data},   // count beyond the data: missing
        {258, kShort, 3, data + 22},       // 8, 8, 16
    });
    tiff.PutBytes({'a', 'b', 'c', 'd', 'e', 0});
    tiff.Put32(7);
    tiff.Put32(0);
    tiff.PutBytes({'a', 0, 'b', 0, 'c', 0, 0, 0});
    tiff.Put16(8), tiff.Put16(8), tiff.Put16(16);
    Loaded file(tiff.Bytes());
    ASSERT_TRUE(file.Read(0));
    EXPECT_EQ(IETIFFGetString(file.directory, 270), "abcde");
    // The inline getter returns both bytes of the value field, NUL included, unlike
    // IETIFFGetString.
    EXPECT_EQ(IETIFFGetInlineString(file.directory, 271), std::string("x\0", 2));
    EXPECT_EQ(IETIFFGetRational(file.directory, 282), 7.0);
    EXPECT_EQ(IETIFFGetWideString(file.directory, 40092), u"abc");
    // An offset past the end of the data reads as a rational of 0.
    EXPECT_EQ(IETIFFGetRational(file.directory, 283), 0.0);
    EXPECT_EQ(IETIFFGetString(file.directory, 305), "");
    EXPECT_TRUE(IETIFFGetRawData(file.directory, 305).empty());
    // Asking for item 1 of a one-item rational gives 0.
    EXPECT_EQ(IETIFFGetRationalItem(file.directory, 282, 1), 0.0);
    int32_t bits = 0;
    EXPECT_FALSE(IETIFFReadBitsPerSample(file.directory, bits));
    // With samples of 8, 8 and 16 the call answers false, yet it still sets bits to 16.
    EXPECT_EQ(bits, 16);
}

TEST(TiffDirectoryReader, OffsetsCountFromTheBaseOfAnEmbeddedStructure) {
    TiffBytes tiff(false);
    // The single entry and the next pointer end at 8 + 2 + 12 + 4 = 26, where the rational 300/4 =
    // 75 is written in Motorola order.
    const uint32_t data = 8 + 2 + 12 + 4;
    tiff.AddDirectory({{282, kRational, 1, data}});
    tiff.Put32(300), tiff.Put32(4);
    std::vector<uint8_t> embedded(37, 0xEE);
    embedded.insert(embedded.end(), tiff.Bytes().begin(), tiff.Bytes().end());
    // The structure starts 37 bytes into the buffer. With base 37, offset 26 refers to byte 63 of
    // the buffer, where the rational sits.
    Loaded file(embedded, false, 37);
    ASSERT_TRUE(file.Read(0));
    EXPECT_EQ(IETIFFGetRational(file.directory, 282), 75.0);
}

TEST(TiffDirectoryReader, ContentTests) {
    auto header = [](uint32_t firstOffset, size_t size) {
        std::vector<uint8_t> bytes(size, 0);
        // Only the first six bytes are set: "II", 42, 0 and the low two bytes of the first
        // directory offset. Bytes 6 and 7 stay zero.
        const uint8_t start[] = {'I', 'I', 42, 0, uint8_t(firstOffset), uint8_t(firstOffset >> 8)};
        std::copy(start, start + std::min(size, sizeof start), bytes.begin());
        return bytes;
    };
    const struct {
        std::vector<uint8_t> bytes;
        bool isTiff;
    } cases[] = {{header(12, 100), true}, {header(200, 100), false}, {header(0, 8), false}};
    for (const auto& c : cases) {
        TReadOnlyMemoryStream stream(c.bytes.data(), int64_t(c.bytes.size()));
        EXPECT_EQ(IETIFFIsTIFF(stream), c.isTiff);
        // The check must leave the stream where it found it, so a reader can start from position 0
        // afterwards.
        EXPECT_EQ(stream.Position(), 0);
    }
    for (const auto& [width, isRaw] : {std::pair{160u, true}, std::pair{200u, false}}) {
        TiffBytes tiff(true);
        tiff.AddDirectory({{256, kShort, 1, width}, {257, kShort, 1, 120}, {330, kLong, 1, 8}, {37398, kByte, 4, 0}});
        tiff.Put32(0);
        TReadOnlyMemoryStream stream(tiff.Bytes().data(), int64_t(tiff.Bytes().size()));
        // The two files differ only in the width entry, 160 against 200, and that alone decides
        // the camera-raw answer.
        EXPECT_EQ(IETIFFIsCameraRaw(stream), isRaw) << width;
        EXPECT_EQ(stream.Position(), 0);
    }
}

}  // namespace
}  // namespace vantrel
