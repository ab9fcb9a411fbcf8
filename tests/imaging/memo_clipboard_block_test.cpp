/*
 * Checks the memo clipboard block: the UTF-8 bytes of a run of characters, a closing NUL, then one
 * fixed-size character-format record per text byte, so a multi-byte character repeats its format.
 * SampleMemo builds a two-format memo, and the first test encodes a slice of it, inspects raw
 * bytes, decodes it and compares formats with SameFormat. The other tests pin the byte layout of
 * one record, how face names are cut, and the conversion between per-character and per-byte format
 * indexes. They also cover how that conversion mends indexes that name no format, bytes with no
 * index and bytes that start no UTF-8 sequence.
 */
#include "imaging/model/memo_clipboard_block.h"

#include <gtest/gtest.h>

#include "coding/little_endian.h"

namespace vantrel {
namespace {

// Colours and brush style are the same for every format built here, so the tests tell formats
// apart only by face, height, style and alignment.
TIEVCharFormat Format(std::string_view face, int32_t height, uint8_t style, uint8_t alignment) {
    TIEVCharFormat format;
    format.SetFaceName(face);
    format.Height = height;
    format.Style = style;
    format.TextColor = 0x0000FF;
    format.BackColor = 0x00FF00;
    format.BrushStyle = 1;
    format.Alignment = alignment;
    return format;
}

// "aé\nb" with the accented letter bold and the rest plain.
TIEMemoText SampleMemo() {
    TIEMemoText memo;
    memo.Text = U"a\u00e9\nb";
    memo.Formats = {Format("Arial", -14, 0, ievaLeft), Format("Times New Roman", -20, ievcBold, ievaJustified)};
    // FormatIndex has one entry per character, so index 1 marks only the accented letter at
    // position 1.
    memo.FormatIndex = {0, 1, 0, 0};
    return memo;
}

TEST(MemoClipboardBlock, HoldsOneFormatPerByteAndReadsBackPerCharacter) {
    const TIEMemoText memo = SampleMemo();
    // The slice leaves out the leading 'a', so the block holds the accented letter, the newline
    // and 'b'.
    const std::vector<uint8_t> block = EncodeMemoClipboardBlock(memo, 1, 4);
    // "é\nb" is four UTF-8 bytes: 4 + NUL + 4 records, the two bytes of "é" carrying its format.
    ASSERT_EQ(block.size(), 4u + 1 + 4 * kCharFormatSize);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 5), std::string("\xC3\xA9\nb\0", 5));
    // Each record opens with a 4-byte use count, so byte 4 of a record is the face-name length; 15
    // is the length of "Times New Roman".
    EXPECT_EQ(block[5 + 4], 15);                            // face-name length of the bold format
    EXPECT_EQ(block[5 + kCharFormatSize + 4], 15);          // its second byte has the same
    EXPECT_EQ(block[5 + 2 * kCharFormatSize + 4], 5);       // "Arial"

    const std::optional<TIEMemoText> decoded = DecodeMemoClipboardBlock(block);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Text, U"\u00e9\nb");
    // Three characters decode to three formats with indexes 0, 1, 2: each decoded character gets
    // its own entry, even though the newline and 'b' share the Arial format.
    ASSERT_EQ(decoded->Formats.size(), 3u);
    EXPECT_TRUE(decoded->Formats[0].SameFormat(memo.Formats[1]));
    EXPECT_TRUE(decoded->Formats[1].SameFormat(memo.Formats[0]));
    EXPECT_EQ(decoded->FormatIndex, (std::vector<int32_t>{0, 1, 2}));
}

TEST(MemoClipboardBlock, RefusesBlocksWhoseSizeDoesNotMatchTheirText) {
    // The encoded size is text bytes plus one NUL plus one record per text byte, so cutting or
    // adding a single byte breaks that sum.
    const std::vector<uint8_t> good = EncodeMemoClipboardBlock(SampleMemo(), 0, 2);
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    const std::vector<uint8_t> noNul = {'a', 'b'};
    // A NUL with nothing after it is refused because the one text byte 'a' needs one record.
    const std::vector<uint8_t> textWithoutRecords = {'a', 0};
    for (const auto& block : {shorter, longer, noNul, textWithoutRecords, std::vector<uint8_t>{}}) {
        EXPECT_FALSE(DecodeMemoClipboardBlock(block)) << block.size() << " bytes";
    }
    // A lone NUL is a zero-byte text that needs zero records, so its size matches.
    EXPECT_TRUE(DecodeMemoClipboardBlock(std::vector<uint8_t>{0}));  // an empty text
}

TEST(CharFormat, WritesTheFixedLayoutWithZeroReservedBytes) {
    std::array<uint8_t, kCharFormatSize> bytes;
    // The 0xEE fill would show through in any reserved byte that WriteTo left untouched.
    bytes.fill(0xEE);
    TIEVCharFormat format = Format("Arial", -14, ievcItalic | ievcUnderline, ievaCenter);
    format.UseCount = 7;
    format.WriteTo(bytes);
    // Layout: use count at 0, the face-name length at 4 and its bytes from 5 up to 259, height at
    // 260, style at 264, text and back colours at 268 and 272, brush style at 276 and alignment at
    // 277.
    EXPECT_EQ(GetLE32(&bytes[0]), 7u);
    EXPECT_EQ(bytes[4], 5);
    EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 10), "Arial");
    EXPECT_EQ(static_cast<int32_t>(GetLE32(&bytes[260])), -14);
    EXPECT_EQ(bytes[264], ievcItalic | ievcUnderline);
    EXPECT_EQ(GetLE32(&bytes[268]), 0x0000FFu);
    EXPECT_EQ(GetLE32(&bytes[272]), 0x00FF00u);
    EXPECT_EQ(bytes[276], 1);
    EXPECT_EQ(bytes[277], ievaCenter);
    // Checked: the byte just past "Arial", the last byte of the name area, the three bytes after
    // the style and the two after the alignment; all must be written as zero.
    for (size_t at : {10u, 259u, 265u, 266u, 267u, 278u, 279u}) EXPECT_EQ(bytes[at], 0) << "byte " << at;
}

TEST(CharFormat, StrayBytesInARecordDoNotMakeItADifferentFormat) {
    std::array<uint8_t, kCharFormatSize> bytes;
    const TIEVCharFormat clean = Format("Arial", -14, 0, ievaLeft);
    clean.WriteTo(bytes);
    // Bytes 20 and 259 lie in the name area past the five bytes of "Arial", and 265 and 279 are
    // reserved; ReadFrom gives them no weight in SameFormat.
    for (size_t at : {20u, 259u, 265u, 279u}) bytes[at] = 0x5A;
    EXPECT_TRUE(TIEVCharFormat::ReadFrom(bytes).SameFormat(clean));
    // The style byte, in contrast, is part of the format.
    bytes[264] = ievcBold;
    EXPECT_FALSE(TIEVCharFormat::ReadFrom(bytes).SameFormat(clean));
}

TEST(CharFormat, FaceNameKeeps255BytesWithoutCuttingACharacter) {
    TIEVCharFormat format;
    // Byte 254 plus two would pass the 255-byte limit, so the whole two-byte letter is dropped
    // rather than its first byte kept.
    format.SetFaceName(std::string(254, 'x') + "\u00e9");  // the accent would need bytes 255 and 256
    EXPECT_EQ(format.FaceName(), std::string(254, 'x'));
    // A name made of one-byte characters is simply cut at 255 bytes.
    format.SetFaceName(std::string(300, 'y'));
    EXPECT_EQ(format.FaceName().size(), 255u);
}

TEST(MemoText, StorageGivesEveryByteItsCharacterFormat) {
    const TIEMemoText memo = SampleMemo();
    std::string text;
    std::vector<int32_t> index;
    // Storage has one index per UTF-8 byte: both bytes of the accented letter get format 1, the
    // other three bytes format 0.
    MemoTextToStorage(memo, text, index);
    EXPECT_EQ(text, "a\xC3\xA9\nb");
    EXPECT_EQ(index, (std::vector<int32_t>{0, 1, 1, 0, 0}));

    // Reading back recounts uses per character: three characters use Arial and one the bold
    // format.
    const TIEMemoText back = MemoTextFromStorage(text, index, memo.Formats);
    EXPECT_EQ(back.Text, memo.Text);
    EXPECT_EQ(back.FormatIndex, memo.FormatIndex);
    EXPECT_EQ(back.Formats[0].UseCount, 3);
    EXPECT_EQ(back.Formats[1].UseCount, 1);
}

TEST(MemoText, StoredIndexesNamingNoFormatAndBadBytesAreMended) {
    // Index 9 names no format, the last byte has none, and 0xFF starts no UTF-8 sequence.
    const TIEMemoText memo = MemoTextFromStorage("ab\xFF" "c", {1, 9, 0}, {Format("A", -10, 0, 0), Format("B", -10, 0, 0)});
    EXPECT_EQ(memo.Text, U"ab\uFFFDc");
    // 'a' keeps format 1; 'b' with index 9, the 0xFF byte and 'c', which has no index at all, fall
    // back to 0, giving use counts 3 and 1.
    EXPECT_EQ(memo.FormatIndex, (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(memo.Formats[0].UseCount, 3);
    EXPECT_EQ(memo.Formats[1].UseCount, 1);
    // The text ends at the embedded NUL, and with no indexes and no formats the call still returns
    // that text.
    EXPECT_EQ(MemoTextFromStorage(std::string("x\0y", 3), {}, {}).Text, U"x");
}

}  // namespace
}  // namespace vantrel
