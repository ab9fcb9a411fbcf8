/*
 * Tests the TIFF directory writer: how entries are added to a TIETIFFTagList and how
 * IETIFFWriteDirectory lays them out in a stream. Values that fit in the 4-byte field stay in the
 * entry, and longer ones go to the stream first with their offset stored in the entry.
 * WriteStructure writes a whole structure at a chosen position, with the header's first-directory
 * pointer patched in after the directory is written. The result is read back with the directory
 * reader and listed with tiffdump.
 */
#include "imaging/io/tiff/tiff_directory_writer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"
#include "tiff_field_types.h"
#include "tiff_value_offsets.h"

namespace vantrel {
namespace {

using testing::kAscii;
using testing::kShort;

TEST(TiffDirectoryWriter, ShortValuesStayInTheEntry) {
    TMemoryStream stream;
    TIETIFFTagList list;
    bool aborting = false;
    // "abc" and its NUL take exactly four bytes, so they fit the entry's value field.
    IETIFFAddString(list, stream, 270, aborting, "abc");
    const uint16_t pair[] = {2, 2};
    IETIFFAddShortArray(list, stream, 297, aborting, pair);
    const uint32_t one[] = {70000};
    IETIFFAddLongArray(list, stream, 273, aborting, one);
    // An empty text adds no entry, which is why only three entries are listed below.
    IETIFFAddString(list, stream, 305, aborting, "");
    // Nothing went to the stream, so every value so far was stored inline.
    EXPECT_EQ(stream.Size(), 0);
    ASSERT_EQ(list.Entries.size(), 3u);
    EXPECT_EQ(list.Entries[2].Value, 70000u);
    EXPECT_EQ(list.Entries[0].DataType, kAscii);
    EXPECT_EQ(list.Entries[0].Count, 4) << "three characters and their NUL";
    // The value field holds the bytes 'a', 'b', 'c' and NUL in little-endian order, giving
    // 0x00636261.
    EXPECT_EQ(list.Entries[0].Value, 0x00636261u);
    EXPECT_EQ(list.Entries[1].DataType, kShort);
    EXPECT_EQ(list.Entries[1].Count, 2);
    // The two SHORTs of 2 share the field, one per half.
    EXPECT_EQ(list.Entries[1].Value, 0x00020002u);

    IETIFFAddString(list, stream, 271, aborting, "abcd");
    // Five bytes do not fit, so the text is written to the stream and the entry points at it.
    EXPECT_EQ(stream.Size(), 5) << "four characters and their NUL do not fit the entry";
    EXPECT_EQ(list.Entries[3].Count, 5);
    // Value is the offset of the text, which is 0 because the stream was empty when it was
    // written.
    EXPECT_EQ(list.Entries[3].Value, 0u);
    EXPECT_EQ(stream.Memory()[4], 0);
    EXPECT_FALSE(aborting);
}

TEST(TiffDirectoryWriter, DirectoriesAreSortedAndStartOnAnEvenOffset) {
    TMemoryStream stream;
    stream.SetSize(1001);
    // Starting at an odd position checks that the directory is moved to an even offset.
    stream.SetPosition(1001);
    TIETIFFTagList list;
    for (uint16_t tag : {297, 256, 34665, 258}) IETIFFAddShort(list, tag, 1);
    bool aborting = false;
    // The directory goes to 1002, the next even offset, and the returned value is that offset.
    EXPECT_EQ(IETIFFWriteDirectory(list, stream, aborting, 0), 1002u);
    // Writing empties the list, so it can be reused for another directory.
    EXPECT_TRUE(list.Entries.empty());
    std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
    stream.SetPosition(0);
    stream.Read(bytes.data(), stream.Size());
    // The byte skipped to reach an even offset is written as 0.
    EXPECT_EQ(bytes[1001], 0);
    EXPECT_EQ(bytes[1002], 4);
    std::vector<uint16_t> tags;
    // Entries start after the 2-byte count at 1004 and take 12 bytes each. The first two bytes of
    // each entry are its tag, read little-endian.
    for (size_t i = 0; i < 4; ++i) tags.push_back(uint16_t(bytes[1004 + 12 * i] | bytes[1005 + 12 * i] << 8));
    // The tags were added as 297, 256, 34665, 258 and come out in ascending order.
    EXPECT_EQ(tags, (std::vector<uint16_t>{256, 258, 297, 34665}));
}

// Writes a TIFF structure of every kind of entry at position, its offsets counted from there;
// texts of odd lengths come before other values.
void WriteStructure(TStream& stream, int64_t position, bool& aborting) {
    stream.SetPosition(position);
    const uint8_t header[8] = {'I', 'I', 42, 0, 0, 0, 0, 0};
    // The first-directory pointer is left as zero here and filled in once the directory's offset
    // is known.
    stream.Write(header, 8);
    TIETIFFTagList list;
    // Offsets in the entries count from position, the start of this structure, not from the start
    // of the stream.
    list.HeaderPosition = position;
    IETIFFAddShort(list, 256, 640);
    IETIFFAddLong(list, 257, 70000);
    // This 17-byte text, with its NUL, ends on an odd offset, which tests the alignment of the
    // values that follow it.
    IETIFFAddString(list, stream, 271, aborting, "Maker of cameras");
    IETIFFAddString(list, stream, 272, aborting, "X1");
    IETIFFAddString(list, stream, 285, aborting, "Page");
    IETIFFAddString(list, stream, 269, aborting, "harbour");
    IETIFFAddRational(list, stream, 282, 300, 1, aborting);
    const uint32_t white[] = {3127, 10000, 329, 1000};
    IETIFFAddRationals(list, stream, 318, aborting, white);
    const uint32_t strips[] = {8, 108, 208};
    IETIFFAddLongArray(list, stream, 273, aborting, strips);
    const uint16_t bits[] = {8, 8, 8};
    IETIFFAddShortArray(list, stream, 258, aborting, bits);
    IETIFFAddWideString(list, stream, 40092, aborting, u"hi there");
    // The directory is written last, after all out-of-line values, and its offset is returned
    // relative to the header.
    const uint32_t first = IETIFFWriteDirectory(list, stream, aborting, 0);
    stream.SetPosition(position + 4);
    const uint8_t firstBytes[4] = {uint8_t(first), uint8_t(first >> 8), uint8_t(first >> 16), uint8_t(first >> 24)};
    stream.Write(firstBytes, 4);
}

TEST(TiffDirectoryWriter, WrittenStructuresReadBackWordAlignedAboveAnyPosition) {
    // Position 37 is odd, so the even offsets checked below must be counted from the structure's
    // base, not from the stream.
    for (int64_t position : {0, 37}) {
        TMemoryStream stream;
        bool aborting = false;
        WriteStructure(stream, position, aborting);
        ASSERT_FALSE(aborting);
        stream.Seek(0, SeekOrigin::End);
        stream.Write("\0\0\0\0", 4);  // data after the directory
        TTIFFDirectory directory;
        directory.Stream = &stream;
        directory.BaseOffset = position;
        uint8_t first[4];
        stream.SetPosition(position + 4);
        stream.Read(first, 4);
        int32_t count = 0;
        // Only the low two bytes of the first-directory offset are combined, which is enough for a
        // structure this small.
        ASSERT_TRUE(IETIFFReadDirectory(0, first[0] | first[1] << 8, directory, count)) << position;
        EXPECT_EQ(IETIFFGetInteger(directory, 256, 0), 640);
        EXPECT_EQ(IETIFFGetInteger(directory, 257, 0), 70000);
        EXPECT_EQ(IETIFFGetString(directory, 271), "Maker of cameras");
        EXPECT_EQ(IETIFFGetString(directory, 272), "X1");
        EXPECT_EQ(IETIFFGetString(directory, 285), "Page");
        EXPECT_EQ(IETIFFGetString(directory, 269), "harbour");
        EXPECT_EQ(IETIFFGetRational(directory, 282), 300.0);
        // The second item of the white point is 329/1000.
        EXPECT_DOUBLE_EQ(IETIFFGetRationalItem(directory, 318, 1), 0.329);
        EXPECT_EQ(IETIFFGetIntegerArray(directory, 273), (std::vector<int32_t>{8, 108, 208}));
        EXPECT_EQ(IETIFFGetIntegerArray(directory, 258), (std::vector<int32_t>{8, 8, 8}));
        EXPECT_EQ(IETIFFGetWideString(directory, 40092), u"hi there");
        // No out-of-line value may start on an odd offset from the base, whatever the position of
        // the structure.
        EXPECT_EQ(testing::TagsAtOddOffsets(directory), std::vector<uint16_t>{}) << position;
    }
}

TEST(TiffDirectoryWriter, TiffdumpReadsWhatWasWritten) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tiffdump"), "tiffdump");
    testing::TempFolder folder;
    const auto path = folder / "written.tif";
    {
        // The file stream is closed at the end of this block, before tiffdump reads the file.
        TFileStream file(path, FileMode::Create);
        bool aborting = false;
        WriteStructure(file, 0, aborting);
        ASSERT_FALSE(aborting);
    }
    const auto dump = testing::ToolOutput("tiffdump '" + path.string() + "'");
    ASSERT_TRUE(dump);
    // The figure in parentheses is the TIFF type code: 3 SHORT, 4 LONG, 2 ASCII, 5 RATIONAL. An
    // ASCII count includes the NUL, so "Maker of cameras" counts 17.
    for (const char* line : {"(256) SHORT (3) 1<640>", "(257) LONG (4) 1<70000>",
                             "(271) ASCII (2) 17<Maker of cameras\\0>", "(272) ASCII (2) 3<X1\\0>", "(285) ASCII (2) 5<Page\\0>",
                             "(282) RATIONAL (5) 1<300>", "(318) RATIONAL (5) 2<0.3127 0.329>",
                             "(273) LONG (4) 3<8 108 208>", "(258) SHORT (3) 3<8 8 8>"})
        EXPECT_NE(dump->find(line), std::string::npos) << line << "\n" << *dump;
}

}  // namespace
}  // namespace vantrel
