/*
 * Round-trips Exif APP1 payloads between TIParams and bytes: BuildExifApp1 writes the fields,
 * ParseExifApp1 reads them back, and ExpectSameExif compares the result field by field. RawBlock
 * assembles TIFF-structured blocks by hand in either byte order, so the parser can be fed layouts
 * the writer never produces, including maker notes, bad counts and offsets that point outside the
 * block. Other tests open the written bytes with ExifBytes and ExifDirectory to check which
 * entries and value types were chosen. The remaining tests cover rational encoding, resolution
 * conversion to inches, rejection of non-Exif payloads, and the size limit that drops the maker
 * note first.
 */
#include "conversion/codecs/exif_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "coding/exif_block_writer.h"
#include "coding/exif_directory.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

// Hand-made blocks in either byte order.
struct RawBlock {
    // Chooses the byte order for every Word and DWord; Header writes the matching 'II' or 'MM'
    // mark.
    bool littleEndian = true;
    Bytes bytes;

    // Appends the low 16 bits in the block's order; higher bits are dropped by the casts, so
    // 0x1234 becomes 34 12 little-endian and 12 34 big-endian.
    void Word(uint32_t v) {
        const uint8_t lo = static_cast<uint8_t>(v), hi = static_cast<uint8_t>(v >> 8);
        bytes.insert(bytes.end(), littleEndian ? std::initializer_list<uint8_t>{lo, hi} : std::initializer_list<uint8_t>{hi, lo});
    }
    void DWord(uint32_t v) {
        // Splits the value into two words, low word first for little-endian and high word first
        // for big-endian, so 0x00010002 becomes 02 00 01 00 or 00 01 00 02.
        littleEndian ? (Word(v & 0xFFFF), Word(v >> 16)) : (Word(v >> 16), Word(v & 0xFFFF));
    }
    // Offsets, including ifd0, are counted from the start of bytes, which is the start of this
    // header and not of the APP1 payload.
    void Header(uint32_t ifd0) {
        bytes.push_back(littleEndian ? 'I' : 'M');
        bytes.push_back(littleEndian ? 'I' : 'M');
        Word(42);
        DWord(ifd0);
    }
    // Writes one 12-byte directory entry, with the value field as a DWord; a big-endian SHORT
    // stored inline must therefore be shifted left by 16 to land in the field's first two bytes.
    void Entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        Word(tag);
        Word(type);
        DWord(count);
        DWord(value);
    }
    // An entry whose value is stored inside it, left-aligned, from raw bytes.
    void InlineEntry(uint16_t tag, uint16_t type, uint32_t count, Bytes value) {
        Word(tag);
        Word(type);
        DWord(count);
        // resize both pads short values with zeros and cuts longer ones, so the value field is
        // always exactly four bytes.
        value.resize(4, 0);
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    Bytes App1() const {
        // The six-byte identifier that ParseExifApp1 expects in front of the TIFF header; tests
        // that open the bytes directly skip it with subspan(6).
        Bytes payload{'E', 'x', 'i', 'f', 0, 0};
        std::copy(bytes.begin(), bytes.end(), std::back_inserter(payload));
        return payload;
    }
};

Bytes Payload(TIParams& params) { return BuildExifApp1(params); }

// A failed parse is reported as a non-fatal failure and the params are still returned, so the
// caller's checks run and show which fields went wrong.
TIParams Parsed(const Bytes& payload) {
    TIParams params;
    EXPECT_TRUE(ParseExifApp1(payload, params));
    return params;
}

// The values exercise each encoding: negative rationals, a pixel width of 70000 that does not fit
// 16 bits, and UTF-16 XP texts. Resolutions of 300 with unit 2 come back unchanged.
void FillCameraFields(TIParams& p) {
    p.ExifMake = "Maker";
    p.ExifModel = "Model 7";
    p.ExifOrientation = 6;
    p.ExifXResolution = 300;
    p.ExifYResolution = 300;
    p.ExifResolutionUnit = 2;
    p.ExifSoftware = "Vantrel 5";
    p.ExifArtist = "A";  // short texts fit inside their entry
    p.ExifCopyright = "(c) someone";
    p.ExifWhitePoint = {0.3127, 0.329};
    p.ExifPrimaryChromaticities = {0.64, 0.33, 0.3, 0.6, 0.15, 0.06};
    p.ExifYCbCrCoefficients = {0.299, 0.587, 0.114};
    p.ExifYCbCrPositioning = 2;
    p.ExifReferenceBlackWhite = {0, 255, 128, 255, 128, 255};
    p.ExifExposureTime = 0.004;
    p.ExifFNumber = 2.8;
    p.ExifExposureProgram = 2;
    p.ExifISOSpeedRatings = {400, 0};
    p.ExifVersion = "0220";
    p.ExifDateTimeOriginal = "2024:05:06 07:08:09";
    p.ExifDateTimeDigitized = "2024:05:06 07:08:10";
    p.ExifShutterSpeedValue = -1.5;
    p.ExifBrightnessValue = -0.25;
    p.ExifExposureBiasValue = -0.5;
    p.ExifApertureValue = 2.97;
    p.ExifFocalLength = 35;
    p.ExifFlash = 16;
    p.ExifSubsecTime = "12";
    p.ExifFlashpixVersion = "0100";
    p.ExifColorSpace = 1;
    p.ExifPixelXDimension = 70000;
    p.ExifPixelYDimension = 480;
    p.ExifSceneType = 1;
    // The explicit length keeps the trailing zero bytes, which a plain string literal would cut at
    // the first zero.
    p.ExifUserCommentCode = std::string("ASCII\0\0\0", 8);
    p.ExifUserComment = "hello";
    p.ExifXPTitle = u"Tit";
    p.ExifXPKeywords = u"a;b";
}

// Field by field, so that a failure names the field.
void ExpectSameExif(const TExifFields& a, const TExifFields& b) {
#define SAME(field) EXPECT_EQ(a.field, b.field) << #field
    SAME(HasExif); SAME(ExifImageDescription); SAME(ExifMake); SAME(ExifModel); SAME(ExifOrientation);
    SAME(ExifXResolution); SAME(ExifYResolution); SAME(ExifResolutionUnit); SAME(ExifSoftware); SAME(ExifArtist);
    SAME(ExifDateTime); SAME(ExifWhitePoint); SAME(ExifPrimaryChromaticities); SAME(ExifYCbCrCoefficients);
    SAME(ExifYCbCrPositioning); SAME(ExifReferenceBlackWhite); SAME(ExifCopyright); SAME(ExifExposureTime);
    SAME(ExifFNumber); SAME(ExifExposureProgram); SAME(ExifISOSpeedRatings); SAME(ExifVersion);
    SAME(ExifDateTimeOriginal); SAME(ExifDateTimeDigitized); SAME(ExifCompressedBitsPerPixel);
    SAME(ExifShutterSpeedValue); SAME(ExifApertureValue); SAME(ExifBrightnessValue); SAME(ExifExposureBiasValue);
    SAME(ExifMaxApertureValue); SAME(ExifSubjectDistance); SAME(ExifMeteringMode); SAME(ExifLightSource);
    SAME(ExifFlash); SAME(ExifFocalLength); SAME(ExifSubsecTime); SAME(ExifSubsecTimeOriginal);
    SAME(ExifSubsecTimeDigitized); SAME(ExifFlashpixVersion); SAME(ExifColorSpace); SAME(ExifPixelXDimension);
    SAME(ExifPixelYDimension); SAME(ExifRelatedSoundFile); SAME(ExifFocalPlaneXResolution);
    SAME(ExifFocalPlaneYResolution); SAME(ExifFocalPlaneResolutionUnit); SAME(ExifExposureIndex);
    SAME(ExifSensingMethod); SAME(ExifFileSource); SAME(ExifSceneType); SAME(ExifUserComment);
    SAME(ExifUserCommentCode); SAME(ExifXPTitle); SAME(ExifXPComment);
    SAME(ExifXPAuthor); SAME(ExifXPKeywords); SAME(ExifXPSubject);
#undef SAME
}

TEST(ExifBlock, FieldsSurviveABuildAndARead) {
    TIParams written;
    FillCameraFields(written);
    written.ExifImageDescription = "not carried";
    const TIParams read = Parsed(Payload(written));

    // Payload takes written by non-const reference and the build stamps ExifDateTime into it, so
    // copying only now gives expected the same time the block carries. Copying into TExifFields
    // keeps only the Exif fields.
    TExifFields expected = written;  // DateTime now holds the time of writing
    expected.HasExif = true;
    // The description is set before the build but is not expected back, so the read value must be
    // empty.
    expected.ExifImageDescription.clear();
    // 19 characters is the "YYYY:MM:DD HH:MM:SS" form used by the dates in FillCameraFields.
    EXPECT_EQ(read.ExifDateTime.size(), 19u);
    ExpectSameExif(read, expected);
}

TEST(ExifBlock, AnEmptyParameterSetGivesTheFixedEntries) {
    TIParams params;
    const Bytes payload = Payload(params);
    // Drops the six identifier bytes so that offsets in the block line up with the TIFF header.
    const ExifBytes block(std::span<const uint8_t>(payload).subspan(6), true);
    ExifDirectory ifd0(block);
    ASSERT_TRUE(ifd0.Load(block.DWord(4)));
    std::vector<uint16_t> tags;
    for (const ExifEntry& e : ifd0.Entries()) tags.push_back(e.tag);
    // With no fields set, IFD0 still holds exactly these eight entries, in ascending tag order.
    EXPECT_EQ(tags, (std::vector<uint16_t>{256, 257, 274, 296, 297, 306, 531, 34665}));
    // The Exif directory entry's value field holds that directory's offset; the word stored there
    // is its entry count, which is zero here.
    EXPECT_EQ(block.Word(ifd0.Find(34665)->valueField), 0) << "empty Exif directory";
    // DWord(4) is the IFD0 offset from the header, and the word there is IFD0's entry count: 8,
    // matching the tag list above.
    EXPECT_EQ(block.Word(block.DWord(4)) , 8);
    EXPECT_EQ(ifd0.Integer(296, 0), 2);
}

TEST(ExifBlock, SignedAndLargeValuesKeepTheirTypes) {
    TIParams params;
    params.ExifExposureBiasValue = -0.5;
    params.ExifPixelXDimension = 70000;
    params.ExifPixelYDimension = 600;
    const Bytes payload = Payload(params);
    const ExifBytes block(std::span<const uint8_t>(payload).subspan(6), true);
    ExifDirectory ifd0(block), exif(block);
    ASSERT_TRUE(ifd0.Load(block.DWord(4)));
    ASSERT_TRUE(exif.Load(ifd0.Find(34665)->valueField));
    // Each type follows the value: the negative bias needs a signed rational, 70000 needs a LONG
    // for 40962, and 600 still fits a SHORT for 40963.
    EXPECT_EQ(exif.Find(37380)->type, kExifSRational);
    EXPECT_EQ(exif.Find(40962)->type, kExifLong);
    EXPECT_EQ(exif.Find(40963)->type, kExifShort);
    EXPECT_EQ(ifd0.Find(256)->type, kExifLong);
}

struct RationalCase {
    double value;
    bool isSigned;
    // When isSigned is set, numerator holds the signed value's two's-complement bit pattern.
    uint32_t numerator, denominator;
};

TEST(ExifBlock, RationalsScaleTheirDenominatorAndCapLargeValues) {
    // Scaling follows the cases. A denominator of 1000000 is used while the numerator fits, so
    // 0.004 gives 4000/1000000. It drops by tens when the numerator would not fit: 5000.5 x 1e6
    // overflows 32 bits, so 5000.5 x 1e5 = 500050000 is used. Above that the value is capped, at
    // 4294967295 unsigned or -2147483647 signed. Negative values when unsigned, and NaN, give 0/1.
    // 2.5e-7 x 1e6 = 0.25 becomes 0 but keeps its denominator.
    for (const RationalCase c : {RationalCase{0.004, false, 4000, 1000000}, RationalCase{5000.5, false, 500050000, 100000},
                                 RationalCase{72, false, 72000000, 1000000}, RationalCase{3e9, false, 3000000000u, 1},
                                 RationalCase{1e12, false, 4294967295u, 1}, RationalCase{-1, false, 0, 1},
                                 RationalCase{-0.5, true, static_cast<uint32_t>(-500000), 1000000},
                                 RationalCase{-1e12, true, static_cast<uint32_t>(-2147483647), 1},
                                 RationalCase{std::nan(""), true, 0, 1}, RationalCase{2.5e-7, false, 0, 1000000}}) {
        const ExifRationalValue r = EncodeExifRational(c.value, c.isSigned);
        EXPECT_EQ(r.first, c.numerator) << c.value;
        EXPECT_EQ(r.second, c.denominator) << c.value;
        // No case may produce a zero denominator, which would make the rational undefined.
        EXPECT_NE(r.second, 0u);
    }
}

TEST(ExifBlock, ResolutionIsWrittenWholeInInches) {
    TIParams params;
    params.ExifXResolution = 72.6;
    params.ExifYResolution = 28;
    params.ExifResolutionUnit = 3;  // per centimetre: 28 per cm is 71.12 per inch
    const TIParams read = Parsed(Payload(params));
    // 72.6 x 2.54 = 184.4 and 28 x 2.54 = 71.12 come back as 184 and 71, with the unit switched to
    // inches.
    EXPECT_EQ(read.ExifXResolution, 184);  // 72.6 x 2.54 = 184.4
    EXPECT_EQ(read.ExifYResolution, 71);
    EXPECT_EQ(read.ExifResolutionUnit, 2);

    params.ExifXResolution = 72.6;
    params.ExifResolutionUnit = 2;
    // The same 72.6 already in inches reads back as 72, so the fraction is dropped rather than
    // rounded up to 73.
    EXPECT_EQ(Parsed(Payload(params)).ExifXResolution, 72);
}

TEST(ExifBlock, BigEndianBlocksReadLikeLittleEndianOnes) {
    TIParams fromBlock[2];
    for (const bool littleEndian : {true, false}) {
        // Builds the same logical block in both byte orders; the offsets in the comments below are
        // the same for both.
        RawBlock b{littleEndian, {}};
        b.Header(8);
        b.Word(5);
        // IFD0 takes 2 + 5 x 12 + 4 = 66 bytes from offset 8, so its data starts at 74. "Canon"
        // with its terminating zero takes 6 bytes, which puts the rational at 80 and the Exif
        // directory at 88.
        b.Entry(271, kExifAscii, 6, 8 + 2 + 5 * 12 + 4);                   // Make at 74
        b.Entry(274, kExifShort, 1, littleEndian ? 3 : 3u << 16);          // Orientation 3
        b.Entry(282, kExifRational, 1, 80);                                 // XResolution at 80
        b.Entry(34665, kExifLong, 1, 88);                                   // Exif directory at 88
        // Two SHORTs packed into one value field, with 200 in the first two bytes whatever the
        // byte order.
        b.Entry(34855, kExifShort, 2, littleEndian ? (200u | 100u << 16) : (200u << 16 | 100u));
        // A zero next-directory offset ends the IFD0 chain.
        b.DWord(0);
        for (const char ch : std::string("Canon", 6)) b.bytes.push_back(static_cast<uint8_t>(ch));
        // 720/10 is read as an XResolution of 72.
        b.DWord(720);
        b.DWord(10);
        b.Word(2);  // Exif directory: version inline, exposure bias signed
        b.InlineEntry(36864, kExifUndefined, 4, {'0', '2', '3', '0'});
        // The Exif directory takes 2 + 2 x 12 + 4 = 30 bytes from 88, so the rational's data is at
        // 118.
        b.Entry(37380, kExifSRational, 1, 88 + 2 + 2 * 12 + 4);
        b.DWord(0);
        // -3/2 gives the expected bias of -1.5.
        b.DWord(static_cast<uint32_t>(-3));
        b.DWord(2);
        // The bool indexes the array, so index 1 holds the little-endian read and index 0 the
        // big-endian one.
        ASSERT_TRUE(ParseExifApp1(b.App1(), fromBlock[littleEndian]));
    }
    for (const TIParams& p : fromBlock) {
        EXPECT_EQ(p.ExifMake, "Canon");
        EXPECT_EQ(p.ExifOrientation, 3);
        EXPECT_EQ(p.ExifXResolution, 72);
        EXPECT_EQ(p.ExifVersion, "0230");
        EXPECT_EQ(p.ExifExposureBiasValue, -1.5);
        EXPECT_EQ(p.ExifResolutionUnit, 2) << "default";
    }
    // Beyond the checked fields, every Exif field must agree between the two byte orders.
    ExpectSameExif(fromBlock[0], fromBlock[1]);
}

// A maker note in big-endian order: a SHORT inside the entry and a RATIONAL in the data area.
// It is stored little-endian and self-contained, and it survives being written into a new block.
TEST(ExifBlock, MakerNoteIsCarriedAsALittleEndianDirectory) {
    RawBlock b{false, {}};
    b.Header(8);
    b.Word(1);
    // IFD0 takes 2 + 12 + 4 = 18 bytes from offset 8, so the Exif directory is at 26; that
    // directory ends at 26 + 18 = 44, where the note starts.
    b.Entry(34665, kExifLong, 1, 26);
    b.DWord(0);
    b.Word(1);                                       // Exif directory at 26
    // The count covers the note's entry-count word and three entries, 38 bytes, with no
    // next-directory offset.
    b.Entry(37500, kExifUndefined, 2 + 3 * 12, 44);  // maker note at 44
    b.DWord(0);
    b.Word(3);
    b.Entry(1, kExifShort, 1, 0x1234u << 16);
    b.Entry(2, kExifRational, 1, 44 + 38);      // data right after the note
    b.Entry(3, kExifRational, 1, 0xFFFFFFF0u);  // outside the block: left out
    b.DWord(7);
    b.DWord(2);
    TIParams read;
    ASSERT_TRUE(ParseExifApp1(b.App1(), read));
    // Only two entries are kept. The SHORT is inline as 34 12, and the rational's offset of 26 = 2
    // + 2 x 12 is counted from the note's own start, with 7 and 2 following directly.
    const Bytes expectedNote{2, 0, 1, 0, 3, 0, 1, 0, 0, 0, 0x34, 0x12, 0, 0, 2, 0, 5, 0, 1, 0, 0, 0,
                             26, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(read.MakerNote.Stream().Data(), expectedNote);
    EXPECT_EQ(read.MakerNote.GetEntryCount(), 2);

    read.ExifUserComment = "abcd";  // an odd-length value right before the note
    // The note must come back byte for byte after a rebuild, so its offsets do not depend on where
    // it lands in the new block.
    const TIParams again = Parsed(Payload(read));
    EXPECT_EQ(again.MakerNote.Stream().Data(), expectedNote);
}

// Blocks that lie: each must read without touching memory outside the payload.
TEST(ExifBlock, HostileBlocksReadSafely) {
    std::vector<Bytes> blocks;
    {
        RawBlock b;  // header only, IFD0 past the end
        b.Header(0xFFFFFFF0u);
        blocks.push_back(b.App1());
    }
    {
        // Count 0x20000001 rationals at 8 bytes each is 0x100000008 bytes, which wraps to 8 in
        // 32-bit arithmetic; the Exif directory pointing back to IFD0 makes a loop.
        RawBlock b;  // entry count far beyond the bytes, values pointing anywhere
        b.Header(8);
        b.Word(0xFFFF);
        b.Entry(271, kExifAscii, 0xFFFFFFFFu, 0xFFFFFFFFu);
        b.Entry(282, kExifRational, 0x20000001u, 0xFFFFFFF8u);
        b.Entry(34665, kExifLong, 1, 8);  // Exif directory is IFD0 itself
        b.Entry(40091, kExifByte, 0x7FFFFFFFu, 2);
        blocks.push_back(b.App1());
    }
    {
        // The note at 56 (after the Exif directory's 2 + 2 x 12 + 4 bytes from 26) is 14 bytes
        // long: a count of 300 followed by one entry.
        RawBlock b;  // maker note claiming 300 entries, and one claiming more than it holds
        b.Header(8);
        b.Word(1);
        b.Entry(34665, kExifLong, 1, 26);
        b.DWord(0);
        b.Word(2);
        b.Entry(37500, kExifUndefined, 14, 56);
        b.Entry(37510, kExifUndefined, 0xFFFFFFFFu, 1);
        b.DWord(0);
        b.Word(300);
        b.Entry(1, kExifShort, 1, 0);
        blocks.push_back(b.App1());
    }
    {
        // The count promises three entries but only one tag word follows.
        RawBlock b;  // a block cut inside its first directory
        b.Header(8);
        b.Word(3);
        b.Word(271);
        blocks.push_back(b.App1());
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        TIParams params;
        params.ExifModel = "before";
        // Each block has a valid header, so the parse succeeds; it must also clear fields set
        // beforehand, such as Model, and keep no maker note.
        ASSERT_TRUE(ParseExifApp1(blocks[i], params)) << i;
        EXPECT_TRUE(params.HasExif);
        EXPECT_EQ(params.ExifModel, "") << i;
        EXPECT_EQ(params.MakerNote.Stream().Data().size(), 0u) << i;
        // Every prefix of the block must be as safe as the whole.
        for (size_t cut = 0; cut < blocks[i].size(); ++cut) {
            TIParams partial;
            // The result is not checked: only reading every cut length, down to zero bytes,
            // matters here.
            ParseExifApp1(std::span(blocks[i]).first(cut), partial);
        }
    }
}

// The four payloads are, in turn: empty, too short, carrying a wrong byte after "Exif", and not
// Exif at all. Each is rejected, and a rejected payload leaves the params untouched, unlike a
// successful parse, which clears them.
TEST(ExifBlock, OtherPayloadsAreNotExif) {
    TIParams params;
    params.ExifMake = "kept";
    for (const Bytes& payload : {Bytes{}, Bytes{'E', 'x', 'i', 'f'}, Bytes{'E', 'x', 'i', 'f', 'X', 0, 'I', 'I'},
                                 Bytes{'h', 't', 't', 'p', ':', '/', '/'}}) {
        EXPECT_FALSE(ParseExifApp1(payload, params));
    }
    EXPECT_EQ(params.ExifMake, "kept");
    EXPECT_FALSE(params.HasExif);
}

TEST(ExifBlock, ATooLongBlockDropsTheMakerNoteFirst) {
    TIParams params;
    params.ExifMake = "Maker";
    // A little-endian directory with one entry: type 7, a count of 0xFF78 = 65400, and data at
    // offset 14, directly after the entry; the note totals 65414 bytes.
    Bytes note{1, 0, 1, 0, 7, 0, 0x78, 0xFF, 0, 0, 14, 0, 0, 0};  // one UNDEFINED value of 65400 bytes
    note.resize(note.size() + 65400, 0xAB);
    params.MakerNote.Stream().Write(note.data(), static_cast<int64_t>(note.size()));
    // Makes the note's entry count match the bytes just written to its stream.
    params.MakerNote.ReadTags();
    const Bytes payload = Payload(params);
    ASSERT_FALSE(payload.empty());
    // 65533 is the largest APP1 payload, since a segment's 16-bit length counts its own two bytes.
    EXPECT_LE(payload.size(), 65533u);
    const TIParams read = Parsed(payload);
    EXPECT_EQ(read.ExifMake, "Maker");
    EXPECT_EQ(read.MakerNote.Stream().Data().size(), 0u);

    // 70000 bytes of artist text alone exceed the limit, and with no maker note left to drop, the
    // build yields nothing.
    params.ExifArtist.assign(70000, 'x');
    EXPECT_TRUE(Payload(params).empty());
}

}  // namespace
}  // namespace vantrel
