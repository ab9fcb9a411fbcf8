/*
 * Checks the Exif, GPS, maker-note, IPTC and XMP tag code by writing a structure into a memory
 * stream and reading it back through the directory reader. WrittenExif first lays down filler
 * bytes. The Exif writer then adds its sub-directories, the main directory is written, and a
 * little-endian header pointing at it is patched in, with all offsets counted from a chosen base
 * position. Sub follows a pointer tag to a sub-directory, and EntryOf and TagsOf inspect entries.
 * IETIFFReadExifTags turns the directories back into parameters. Maker-note cases build big-endian
 * structures byte by byte and check that the note is converted, filtered and relocated.
 */
#include "imaging/io/tiff/tiff_exif_tags.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_metadata_tags.h"
#include "tiff_field_types.h"
#include "tiff_test_bytes.h"

namespace vantrel {
namespace {

using testing::kAscii;
using testing::kByte;
using testing::kShort;
using testing::kSRational;
using testing::kUndefined;
using testing::TiffBytes;

// A written structure: an 8-byte header at position, then what the Exif writer puts there.
struct WrittenExif {
    TMemoryStream stream;
    TTIFFDirectory image;
    // Passed to both writer calls; the first test asserts it is still false after construction.
    bool aborting = false;

    WrittenExif(const TIOParamsVals& params, int64_t position) {
        // position + 8 filler bytes, so the header has room at position and the writers append
        // after it.
        std::vector<uint8_t> lead(static_cast<size_t>(position) + 8, 0xAA);
        stream.Write(lead.data(), int64_t(lead.size()));
        // The list starts empty with position as its base; the reader below gets the same base
        // through BaseOffset, so offsets written and read agree.
        TIETIFFTagList list{{}, position};
        // Exif tags go in first: the writer adds the Exif and GPS sub-directories to the stream
        // and their pointer entries to the list, which the main directory then carries.
        IETIFFWriteExifTags(list, stream, params, aborting);
        // The main directory's offset is known only once it is written, so the header is patched
        // afterwards.
        const uint32_t first = IETIFFWriteDirectory(list, stream, aborting, 0);
        // "II", the magic 42, then the first directory offset in little-endian order; for example
        // 0x1A2 is stored as A2 01 00 00.
        const uint8_t header[8] = {'I', 'I', 42, 0, uint8_t(first), uint8_t(first >> 8), uint8_t(first >> 16),
                                   uint8_t(first >> 24)};
        // Seeks back over the filler at position to put the header there.
        stream.SetPosition(position);
        stream.Write(header, 8);
        image.Stream = &stream;
        image.BaseOffset = position;
        int32_t count = 0;
        EXPECT_TRUE(IETIFFReadDirectory(0, first, image, count));
    }

    // Copies image so that the sub-directory keeps its stream and base offset, then reads at the
    // offset the pointer tag holds, or at 0 when the tag is absent. The read's result is not
    // checked here; the tests check the entries instead.
    TTIFFDirectory Sub(uint16_t pointer) {
        TTIFFDirectory directory = image;
        int32_t count = 0;
        IETIFFReadDirectory(0, uint32_t(IETIFFGetInteger(image, pointer, 0)), directory, count);
        return directory;
    }
};

// Fails the test when the tag is absent, then falls back to index 0 so that at never gets a
// negative index.
const TTIFFTagEntry& EntryOf(const TTIFFDirectory& directory, uint16_t tag) {
    const int32_t index = IETIFFFindTag(directory, tag);
    EXPECT_GE(index, 0) << tag;
    return directory.Tags.at(static_cast<size_t>(index < 0 ? 0 : index));
}

TEST(TiffExifTags, WritesStandardTypesAndSaturatesSignedRationals) {
    TIOParamsVals params;
    // 3e9 does not fit the int32 numerator of a signed rational, so it is expected back as
    // INT32_MAX; -3000 and -0.7 come back as set.
    params.EXIFShutterSpeedValue = 3e9;
    params.EXIFBrightnessValue = -3000;
    params.EXIFExposureBiasValue = -0.7;
    // The length argument keeps the embedded zeros that a plain literal would cut off at the first
    // NUL; the same holds for the GPS bytes below.
    params.EXIFUserCommentCode = std::string("ASCII\0\0\0", 8);
    params.EXIFUserComment = "hello";
    params.EXIFGPSVersionID = std::string("\2\2\0\0", 4);
    params.EXIFGPSAltitudeRef = std::string("\1", 1);
    params.EXIFGPSLatitudeRef = "N";
    WrittenExif written(params, 101);  // a structure above position 0, at an odd one
    ASSERT_FALSE(written.aborting);
    const TTIFFDirectory exif = written.Sub(kTIFFTagExifIFD);
    const TTIFFDirectory gps = written.Sub(kTIFFTagGPSIFD);
    // The shutter speed, brightness and exposure bias set above, each stored as SRATIONAL.
    for (uint16_t tag : {37377, 37379, 37380}) EXPECT_EQ(EntryOf(exif, tag).DataType, kSRational) << tag;
    EXPECT_DOUBLE_EQ(IETIFFGetRational(exif, 37377), INT32_MAX);
    EXPECT_DOUBLE_EQ(IETIFFGetRational(exif, 37379), -3000);
    EXPECT_DOUBLE_EQ(IETIFFGetRational(exif, 37380), -0.7);
    // The user comment, code prefix plus text, goes out as UNDEFINED. The Exif version is written
    // although no one set it, and it reads inline as 0220.
    EXPECT_EQ(EntryOf(exif, 37510).DataType, kUndefined);
    EXPECT_EQ(EntryOf(exif, 36864).DataType, kUndefined);
    EXPECT_EQ(IETIFFGetInlineString(exif, 36864), "0220");
    // GPS tags 0 and 5 hold the version and altitude reference as BYTE. Tag 1, the latitude
    // reference, is ASCII with count 2: the letter plus its terminating NUL.
    EXPECT_EQ(EntryOf(gps, 0).DataType, kByte);
    EXPECT_EQ(EntryOf(gps, 5).DataType, kByte);
    EXPECT_EQ(EntryOf(gps, 1).DataType, kAscii);
    EXPECT_EQ(EntryOf(gps, 1).Count, 2);
    EXPECT_LT(IETIFFFindTag(gps, 3), 0);  // an empty reference is not written
    EXPECT_LT(IETIFFFindTag(exif, 41986), 0);  // "not present" is not written

    TIOParamsVals back;
    // Reading the main directory follows the Exif and GPS pointers, sets EXIFHasData and restores
    // the comment text without its code prefix.
    IETIFFReadExifTags(written.image, back);
    EXPECT_TRUE(back.EXIFHasData);
    EXPECT_EQ(back.EXIFUserComment, "hello");
    EXPECT_EQ(back.EXIFGPSAltitudeRef, std::string("\1", 1));
    EXPECT_EQ(back.EXIFGPSLatitudeRef, "N");
}

// Collects tags in stored order, so whole lists, order included, can be compared.
std::vector<uint16_t> TagsOf(const TTIFFDirectory& directory) {
    std::vector<uint16_t> tags;
    for (const TTIFFTagEntry& entry : directory.Tags) tags.push_back(entry.Tag);
    return tags;
}

// Tags that no file or caller gave stay out, and read back as not present; those given are
// written, zeros too. The description goes out and comes back.
TEST(TiffExifTags, WritesOnlyTheTagsGiven) {
    TIOParamsVals params;
    params.EXIFHasData = true;
    params.EXIFMake = "Maker";
    params.EXIFImageDescription = "Quay";
    WrittenExif bare(params, 0);
    ASSERT_FALSE(bare.aborting);
    // Besides the description, make and Exif pointer, the writer adds 274 and 296 unasked, in
    // ascending tag order.
    EXPECT_EQ(TagsOf(bare.image), (std::vector<uint16_t>{270, 271, 274, 296, kTIFFTagExifIFD}));
    EXPECT_EQ(TagsOf(bare.Sub(kTIFFTagExifIFD)), std::vector<uint16_t>{36864});  // the Exif version alone
    TIOParamsVals back;
    IETIFFReadExifTags(bare.image, back);
    EXPECT_EQ(back.EXIFImageDescription, "Quay");
    // Absent integer tags read back as -1, and absent optional ones as empty.
    EXPECT_EQ(back.EXIFFlash, -1);
    EXPECT_EQ(back.EXIFSceneType, -1);
    EXPECT_FALSE(back.EXIFCompressedBitsPerPixel.has_value());

    // Zero counts as given, not absent: flash, scene type and exposure bias now appear as 37385,
    // 41729 and 37380.
    params.EXIFFlash = 0;
    params.EXIFSceneType = 0;
    params.EXIFExposureBiasValue = 0.0;
    WrittenExif zeros(params, 0);
    const TTIFFDirectory exif = zeros.Sub(kTIFFTagExifIFD);
    EXPECT_EQ(TagsOf(exif), (std::vector<uint16_t>{36864, 37380, 37385, 41729}));
    // back is reused, and this read replaces its -1 values with the zeros.
    IETIFFReadExifTags(zeros.image, back);
    EXPECT_EQ(back.EXIFFlash, 0);
    EXPECT_EQ(back.EXIFSceneType, 0);
    EXPECT_EQ(back.EXIFExposureBiasValue, 0.0);
}

TEST(TiffExifTags, AnEmptyExifDirectoryStillMarksExifData) {
    TiffBytes tiff(false);
    // Big-endian: the main directory at 8 holds a width and a LONG Exif pointer to 100.
    tiff.AddDirectory({{256, kShort, 1, 1}, {34665, 4, 1, 100}});
    tiff.Bytes().resize(120, 0);  // directory at 100 with no entries
    TReadOnlyMemoryStream stream(tiff.Bytes().data(), int64_t(tiff.Bytes().size()));
    TTIFFDirectory image;
    image.IntelOrder = false;
    image.Stream = &stream;
    int32_t count = 0;
    ASSERT_TRUE(IETIFFReadDirectory(0, 8, image, count));
    TIOParamsVals params;
    IETIFFReadExifTags(image, params);
    // The Exif pointer alone marks Exif data, even with no entries behind it, while every tag
    // stays at -1.
    EXPECT_TRUE(params.EXIFHasData);
    EXPECT_EQ(params.EXIFExposureMode, -1);
}

// A big-endian structure whose Exif directory holds a maker note of the given entries, the note
// at offset 200 and the data of its long values at 300.
std::vector<uint8_t> StructureWithMakerNote(uint16_t declaredEntries, const std::vector<TiffBytes::Entry>& entries) {
    TiffBytes tiff(false);
    // Main directory at 8, holding only the Exif pointer to 100.
    tiff.AddDirectory({{34665, 4, 1, 100}});
    tiff.Bytes().resize(100, 0);
    // The Exif directory at 100: one UNDEFINED maker note at 200, whose byte count follows the
    // declared entry count (2 + 12 per entry), so 3 entries give 38.
    tiff.AddDirectory({{37500, kUndefined, uint32_t(2 + 12 * declaredEntries), 200}});
    tiff.Bytes().resize(200, 0);
    // The note's own directory: a count that may differ from the entries given, then 12-byte
    // entries whose offsets are absolute file offsets such as 300.
    tiff.Put16(declaredEntries);
    for (const auto& entry : entries) {
        tiff.Put16(entry.tag);
        tiff.Put16(entry.type);
        tiff.Put32(entry.count);
        tiff.Put32(entry.value);
    }
    // Pads to at least 300, or further when a large declared count needs the room (300 entries
    // reach 200 + 2 + 3600 = 3802), then appends the ten text bytes.
    tiff.Bytes().resize(std::max<size_t>(300, 200 + 2 + 12 * size_t{declaredEntries}), 0);
    tiff.PutBytes({'C', 'a', 'n', 'o', 'n', ' ', 'E', 'O', 'S', 0});
    return tiff.Bytes();
}

// Reads the structure's first directory, extracts the Exif parameters and loads the maker note
// into a tag handler.
TIETagsHandler ReadNote(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), int64_t(bytes.size()));
    TTIFFDirectory image;
    image.IntelOrder = false;
    image.Stream = &stream;
    int32_t count = 0;
    EXPECT_TRUE(IETIFFReadDirectory(0, 8, image, count));
    TIOParamsVals params;
    IETIFFReadExifTags(image, params);
    TIETagsHandler note;
    note.Assign(params.EXIFMakerNote);
    return note;
}

TEST(TiffExifTags, MakerNotesBecomeLittleEndianAndMoveWithTheirBlock) {
    // Entry 1 is a SHORT whose big-endian value field 00 07 00 00 holds 7 in its first two bytes.
    // Entry 6 points at the text at 300. Entry 9 points at 5000, past the end, so it is dropped
    // and two tags remain.
    const TIETagsHandler note = ReadNote(StructureWithMakerNote(
        3, {{1, kShort, 1, 0x00070000}, {6, kAscii, 10, 300}, {9, kAscii, 10, 5000}}));  // the last lies outside
    ASSERT_EQ(note.GetTagCount(), 2);
    EXPECT_EQ(note.Tags()[0].Value, 7u);
    // Once read, the text's Value is an offset into the note's own data block, not into the file.
    const TTIFFTagEntry text = note.Tags()[1];
    const auto& data = note.Data().Data();
    ASSERT_LE(text.Value + 10u, data.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&data[text.Value])), "Canon EOS");

    TIOParamsVals params;
    params.EXIFMakerNote.Assign(note);
    // Written again at base 37, the note moves: a directory read at the block's new offset must
    // still find 7 and the text.
    WrittenExif written(params, 37);
    const TTIFFDirectory exif = written.Sub(kTIFFTagExifIFD);
    const TTIFFTagEntry block = EntryOf(exif, 37500);
    TTIFFDirectory inNote = exif;
    int32_t count = 0;
    ASSERT_TRUE(IETIFFReadDirectory(0, block.Value, inNote, count));
    EXPECT_EQ(IETIFFGetInteger(inNote, 1, 0), 7);
    EXPECT_EQ(IETIFFGetString(inNote, 6), "Canon EOS");
}

TEST(TiffExifTags, ImplausibleMakerNotesAreDropped) {
    // A declared count of 300 entries, or an entry of field type 13 beside a valid one, drops the
    // whole note and leaves no data.
    EXPECT_EQ(ReadNote(StructureWithMakerNote(300, {})).Data().Size(), 0);
    EXPECT_EQ(ReadNote(StructureWithMakerNote(2, {{1, kShort, 1, 0}, {2, 13, 1, 0}})).Data().Size(), 0);
}

TEST(TiffExifTags, BigMakerNoteEntriesAreNotWritten) {
    TIOParamsVals params;
    // A little-endian note of two entries: tag 1 as BYTE with count 1024 at offset 26, and tag 2
    // as SHORT with the value 5 inline.
    std::vector<uint8_t> note = {2, 0, 1, 0, kByte, 0, 0, 4, 0, 0, 26, 0, 0, 0,  // 1024 bytes: dropped
                                 2, 0, kShort, 0, 1, 0, 0, 0, 5, 0, 0, 0};
    // Ones fill the 1024 bytes after the 26-byte directory, so the big entry's data is present.
    note.resize(26 + 1024, 1);
    params.EXIFMakerNote.Data().Write(note.data(), int64_t(note.size()));
    params.EXIFMakerNote.ReadTags();
    WrittenExif written(params, 0);
    const TTIFFDirectory exif = written.Sub(kTIFFTagExifIFD);
    // 2 + 12 bytes is a count and one entry, so only the SHORT entry was written.
    EXPECT_EQ(EntryOf(exif, 37500).Count, 2 + 12);
}

TEST(TiffMetadataTags, IPTCIsPaddedToItsLongCount) {
    // Each IPTC record comes out padded to whole LONGs, so both 14 and 16 bytes give 16 bytes and
    // count 4.
    for (size_t dataLength : {2u, 4u}) {  // 7 + 5 + 2 = 14 bytes, 7 + 5 + 4 = 16 bytes
        TIOParamsVals params;
        const std::string data(dataLength, 'x');
        params.IPTCInfoList.AddItem(2, 120, reinterpret_cast<const uint8_t*>(data.data()), int(dataLength));
        TMemoryStream stream;
        TIETIFFTagList list;
        bool aborting = false;
        IETIFFAddIPTC(list, stream, params, aborting);
        ASSERT_EQ(list.Entries.size(), 1u);
        EXPECT_EQ(list.Entries[0].Count, 4);
        EXPECT_EQ(stream.Size(), 16);
    }
    TIOParamsVals empty;
    TMemoryStream stream;
    TIETIFFTagList list;
    bool aborting = false;
    // Empty parameters add neither IPTC nor XMP; a packet then becomes tag 700, with its 12
    // characters as the count.
    IETIFFAddIPTC(list, stream, empty, aborting);
    IETIFFAddXMP(list, stream, empty, aborting);
    EXPECT_TRUE(list.Entries.empty());
    empty.XMPPacket = "<x:xmpmeta/>";
    IETIFFAddXMP(list, stream, empty, aborting);
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_EQ(list.Entries[0].Tag, 700);
    EXPECT_EQ(list.Entries[0].Count, 12);
}

}  // namespace
}  // namespace vantrel
