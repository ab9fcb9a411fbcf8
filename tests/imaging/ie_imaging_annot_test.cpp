/*
 * Checks TIEImagingAnnot, a list of marks saved to and loaded from a byte block. It covers a round
 * trip of four sample marks, copying with Assign, truncated blocks cut at every length, the stored
 * text scale, carrying the marks through the TIFF writer and reader, and the seed files in the
 * source tree. Mark builds one object with its type in the first four attribute bytes and a byte
 * pattern in the rest, plus a font height and text. SampleMarks gives a freehand line with a
 * negative coordinate, a text, an image and a filled rectangle, and ExpectSameMarks compares them
 * field by field.
 */
#include "support/build_tree.h"
#include "imaging/model/ie_imaging_annot.h"

#include <gtest/gtest.h>

#include "coding/little_endian.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_reader.h"
#include "imaging/io/tiff/tiff_writer.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

std::unique_ptr<TIEImagingObject> Mark(int32_t type, int32_t fontHeight = 0, std::string text = {}) {
    auto mark = std::make_unique<TIEImagingObject>();
    mark->Text = std::move(text);
    // The type is stored little-endian in attribute bytes 0 to 3.
    PutLE32(mark->Attributes.data(), static_cast<uint32_t>(type));
    // The i * 3 pattern gives the remaining bytes distinct values, so any misplaced byte breaks
    // the comparison.
    for (size_t i = 4; i < mark->Attributes.size(); ++i) mark->Attributes[i] = static_cast<uint8_t>(i * 3);
    mark->SetFontHeight(fontHeight);
    return mark;
}

TIEImagingAnnot SampleMarks() {
    TIEImagingAnnot annot;
    auto line = Mark(imtFreehandLine);
    line->Points = {{1, 2}, {-30, 40}, {5, 6}};
    annot.Objects.push_back(std::move(line));
    annot.Objects.push_back(Mark(imtLastText, 12, "Checked (ok)"));
    auto image = Mark(imtImage);
    image->Image = std::make_unique<TIEBitmap>(5, 3, ie24RGB);
    image->Image->SetPixel24(4, 2, 0x123456);
    annot.Objects.push_back(std::move(image));
    annot.Objects.push_back(Mark(imtFilledRect));
    return annot;
}

void ExpectSameMarks(const TIEImagingAnnot& loaded, const TIEImagingAnnot& saved) {
    ASSERT_EQ(loaded.GetCount(), saved.GetCount());
    for (int i = 0; i < saved.GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.Objects[i]->Attributes, saved.Objects[i]->Attributes);
        EXPECT_EQ(loaded.Objects[i]->Points, saved.Objects[i]->Points);
        EXPECT_EQ(loaded.Objects[i]->Text, saved.Objects[i]->Text);
        ASSERT_EQ(loaded.Objects[i]->Image != nullptr, saved.Objects[i]->Image != nullptr);
        if (saved.Objects[i]->Image) {
            // Only the image mark has an image: it must be 5 wide, and pixel (4,2), set to
            // 0x123456, must read red 0x12 and blue 0x56.
            EXPECT_EQ(loaded.Objects[i]->Image->GetWidth(), 5);
            EXPECT_EQ(loaded.Objects[i]->Image->GetPixel24(4, 2).r, 0x12);
            EXPECT_EQ(loaded.Objects[i]->Image->GetPixel24(4, 2).b, 0x56);
        }
    }
}

TEST(ImagingAnnot, SaveThenLoadKeepsEveryMarkAndTheTextScaleIsFor96Dpi) {
    const TIEImagingAnnot saved = SampleMarks();
    const std::vector<uint8_t> block = saved.SaveToBuffer();
    // The text header: orientation, 1000, the scale 72000 / 96, the text length.
    const std::string text = "OiAnText";
    // The "OiAnText" name is 8 bytes, the block size follows at +8, and the header starts at +12,
    // with the scale as its third word at +20.
    const auto at = std::search(block.begin(), block.end(), text.begin(), text.end()) - block.begin();
    // "Checked (ok)" is 12 characters, or 13 with its closing 0, after a 16-byte header of four
    // words; and 72000 / 96 = 750.
    EXPECT_EQ(GetLE32(&block[at + 8]), 16u + 13u);
    EXPECT_EQ(GetLE32(&block[at + 12 + 8]), 750u);

    TIEImagingAnnot loaded;
    // Changed is set beforehand so the test can show that loading clears it.
    loaded.Changed = true;
    loaded.LoadFromBuffer(block);
    EXPECT_FALSE(loaded.Changed);
    ExpectSameMarks(loaded, saved);

    TIEImagingAnnot copy;
    copy.Assign(loaded);
    ExpectSameMarks(copy, saved);
    // An empty list saves to an empty block.
    EXPECT_TRUE(TIEImagingAnnot().SaveToBuffer().empty());
}

TEST(ImagingAnnot, HeaderOnlyBlocksMarkTypeZeroAndTruncatedBlocksGiveNoMark) {
    TIEImagingAnnot source;
    source.Objects.push_back(Mark(0));
    source.Objects.push_back(Mark(imtStraightLine));
    source.Objects.back()->Points = {{0, 0}, {9, 9}};
    std::vector<uint8_t> block = source.SaveToBuffer();

    TIEImagingAnnot annot;
    annot.LoadFromBuffer(block);
    EXPECT_EQ(annot.GetCount(), 1);  // the type-0 mark makes no object

    // Cut anywhere: no read leaves the buffer, and a truncated point block is refused whole.
    for (size_t length = 0; length < block.size(); ++length) {
        TIEImagingAnnot cut;
        // Each pass loads only the first length bytes of the block.
        cut.LoadFromBuffer(std::span(block.data(), length));
        ASSERT_LE(cut.GetCount(), 1) << length;
        if (cut.GetCount() == 1) {
            // The straight line comes back with both points or with none.
            EXPECT_TRUE(cut.Objects[0]->Points.empty() || cut.Objects[0]->Points.size() == 2) << length;
        }
    }
}

TEST(ImagingAnnot, TextScaleZeroKeepsTheFontHeight) {
    TIEImagingAnnot source;
    source.Objects.push_back(Mark(imtFirstText, 10, "a"));
    std::vector<uint8_t> block = source.SaveToBuffer();
    const std::string name = "OiAnText";
    const auto at = std::search(block.begin(), block.end(), name.begin(), name.end()) - block.begin();
    // The scale word is overwritten with 0; the font height must still come back as 10.
    PutLE32(&block[at + 12 + 8], 0);
    TIEImagingAnnot annot;
    annot.LoadFromBuffer(block);
    ASSERT_EQ(annot.GetCount(), 1);
    EXPECT_EQ(annot.Objects[0]->FontHeight(), 10);
    EXPECT_EQ(annot.Objects[0]->Text, "a");

    // A stored scale of 1500 on a 96 DPI screen halves the height: Round(72000 / 1500 * 10 / 96).
    PutLE32(&block[at + 12 + 8], 1500);
    TIEImagingAnnot scaled;
    scaled.LoadFromBuffer(block);
    EXPECT_EQ(scaled.Objects[0]->FontHeight(), 5);
}

TEST(ImagingAnnot, TiffWriterAndReaderCarryTheMarks) {
    TIEBitmap picture(8, 8, ie24RGB);
    TIOParamsVals params;
    params.GetImagingAnnot().Assign(SampleMarks());
    bool aborting = false;
    // The writer holds a pointer to the local aborting flag, while the reader later takes the same
    // flag by reference; the test then asserts it is still false.
    TIECodecProgress progress{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &aborting};
    TMemoryStream stream;
    // The writer is expected to answer 1.
    ASSERT_EQ(IEWriteTIFFStream(stream, false, &picture, progress, params), 1);

    TIOParamsVals loadedParams;
    TIEBitmap loaded;
    // The stream is rewound so the reader starts at the first byte.
    stream.SetPosition(0);
    int32_t imageCount = 0;
    TTIFFReadRequest request{.Aborting = aborting, .Progress = {}};
    std::unique_ptr<TIEMask> alpha;
    IEReadTIFFStream(loaded, stream, imageCount, loadedParams, request, alpha);
    ASSERT_FALSE(aborting);
    ASSERT_NE(loadedParams.ImagingAnnot(), nullptr);
    // The comparison uses a fresh SampleMarks, because Assign gave the parameters their own
    // objects.
    ExpectSameMarks(*loadedParams.ImagingAnnot(), SampleMarks());
}

// The fuzz seeds, spelled out in fuzz/make-seeds, in both layouts: four marks with their parts.
TEST(ImagingAnnot, FuzzSeedsHoldFourMarks) {
    for (const char* name : {"marks.bin", "marks_older_layout.bin"}) {
        SCOPED_TRACE(name);
        // Each seed is read from the source tree, so both layouts are loaded from the same folder.
        const std::string bytes =
            testing::ReadFileBytes(vantrel::testing::SourceTree().string() + "/fuzz/seeds/tiff_annotations/" + name);
        TIEImagingAnnot annot;
        annot.LoadFromBuffer(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_EQ(annot.GetCount(), 4);
        EXPECT_EQ(annot.Objects[0]->Points.size(), 3u);
        EXPECT_EQ(annot.Objects[1]->Text, "Note");
        ASSERT_NE(annot.Objects[2]->Image, nullptr);
        EXPECT_EQ(annot.Objects[2]->Image->GetWidth(), 2);
        // MarkType reads back the type that Mark put into the attributes.
        EXPECT_EQ(annot.Objects[3]->MarkType(), imtFilledRect);
    }
}

}  // namespace
}  // namespace vantrel
