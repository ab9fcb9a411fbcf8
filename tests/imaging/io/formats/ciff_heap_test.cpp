/*
 * Tests IEReadCIFFMetadata on files built by the synthetic CIFF helpers, where each entry is a tag
 * with bytes and heaps nest inside entries. It checks text and size fields copied into the EXIF
 * params, the loop and depth limits, and that non-CIFF input is left alone. It also checks the
 * choice of embedded picture kept as thumbnail. For the picture tests, FakeJpegReader swaps the
 * JPEG codec's Read for the fake codec's, so embedded fake files decode to the sizes they were
 * made with.
 */
#include "imaging/io/formats/ciff_heap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/io/fake_codec.h"
#include "imaging/io/formats/camera_raw.h"
#include "imaging/io/formats/synthetic_ciff.h"

namespace vantrel {
namespace {

using test::CiffEntry;
using test::CiffHeap;

TEST(CiffHeapTest, ReadsNamesSizesAndMakerNoteThroughNestedHeaps) {
    const std::vector<uint8_t> file = test::SampleCiffFile();
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TIOParamsVals params;
    IEReadCIFFMetadata(stream, params);
    EXPECT_EQ(params.EXIFMake, "Canon");
    EXPECT_EQ(params.EXIFModel, "Canon EOS Test");
    EXPECT_EQ(params.EXIFImageDescription, "hello");
    EXPECT_EQ(params.EXIFExifImageWidth, 3000);
    EXPECT_EQ(params.EXIFExifImageHeight, 2000);
    EXPECT_EQ(params.EXIFMakerNote.GetTagCount(), 1);
    // For a CIFF file a thumbnail object exists even when it stays empty; non-CIFF input below
    // leaves it null.
    ASSERT_NE(params.EXIFThumbnail(), nullptr);
    EXPECT_TRUE(params.EXIFThumbnail()->IsEmpty());
}

TEST(CiffHeapTest, EndsLoopsAndDeepNestingAndSkipsBadHeaps) {
    // Each heap holds the next one; the innermost points back at the root.
    CiffHeap innermost;
    // The innermost heap holds the description. After 40 wrappings it lies beyond the reader's
    // depth limit.
    innermost.Entries.push_back(CiffEntry{0x0805, test::Text("deep")});
    std::vector<uint8_t> nested = innermost.Bytes();
    for (int depth = 0; depth < 40; ++depth) {
        CiffHeap outer;
        outer.Entries.push_back(CiffEntry{0x300A, nested});
        // Every level also carries a 2-byte entry that the reader has to skip.
        outer.Entries.push_back(CiffEntry{0x300B, {1, 2}});  // below 4 bytes
        nested = outer.Bytes();
    }
    CiffHeap root;
    root.Entries.push_back(CiffEntry{0x3000, nested});
    // 12 bytes including the inner NUL, which splits the text into make and model.
    root.Entries.push_back(CiffEntry{0x080A, test::Text("Maker\0Model", 12)});
    // Gives the root a self reference, so a reader following heaps must stop rather than loop.
    root.SelfReference = 0x3004;
    const std::vector<uint8_t> file = test::CiffFile(root);
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TIOParamsVals params;
    IEReadCIFFMetadata(stream, params);
    EXPECT_EQ(params.EXIFMake, "Maker");
    EXPECT_EQ(params.EXIFModel, "Model");
    EXPECT_EQ(params.EXIFImageDescription, "");  // beyond the depth limit

    // Not a CIFF file: nothing is read, no thumbnail is made.
    const uint8_t other[16] = {'X', 'Y', 1, 2, 3, 4};
    // 16 bytes starting "XY" with no CIFF header; untouched keeps a null thumbnail.
    TReadOnlyMemoryStream plain(other, sizeof(other));
    TIOParamsVals untouched;
    IEReadCIFFMetadata(plain, untouched);
    EXPECT_EQ(untouched.EXIFThumbnail(), nullptr);
}

// The JPEG reader replaced by the fake codec for one test: embedded "JPEG" files are "FK" files.
class FakeJpegReader {
public:
    // Copies the whole JPEG codec entry before replacing its Read with the fake codec's reader.
    FakeJpegReader() : saved_(IECodecEntry(ioftJPEG)) { IECodecEntry(ioftJPEG).Read = testing::FakeRead; }
    // Restores the saved entry, so the swap lasts one test. Copying is deleted so the restore
    // happens once.
    ~FakeJpegReader() { IECodecEntry(ioftJPEG) = saved_; }
    FakeJpegReader(const FakeJpegReader&) = delete;
    FakeJpegReader& operator=(const FakeJpegReader&) = delete;

private:
    TIECodecEntry saved_;
};

// Three embedded pictures: only the one smaller on both sides than every other is taken.
std::vector<uint8_t> CiffWithThreeJpegs() {
    // The 4x3 picture sits in a nested heap, so the reader must descend to find it.
    CiffHeap sub;
    sub.Entries.push_back(CiffEntry{0x2008, testing::FakeFile(4, 3, 72)});
    CiffHeap root;
    root.Entries = {
        CiffEntry{0x2007, testing::FakeFile(9, 9, 72)},
        CiffEntry{0x300A, sub.Bytes()},
        CiffEntry{0x2008, testing::FakeFile(2, 5, 72)},
    };
    return test::CiffFile(root);
}

TEST(CiffHeapTest, SmallestEmbeddedJpegBecomesTheThumbnail) {
    const FakeJpegReader fake;
    const std::vector<uint8_t> file = CiffWithThreeJpegs();
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TIOParamsVals params;
    IEReadCIFFMetadata(stream, params);
    ASSERT_NE(params.EXIFThumbnail(), nullptr);
    // 4x3 is kept over 9x9, which it beats on both sides. It is also kept over 2x5, which is
    // smaller in area (10 against 12) but taller.
    EXPECT_EQ(params.EXIFThumbnail()->GetWidth(), 4);
    EXPECT_EQ(params.EXIFThumbnail()->GetHeight(), 3);
}

TEST(CiffHeapTest, ThumbnailShortcutReturnsTheEmbeddedPicture) {
    const FakeJpegReader fake;
    const std::vector<uint8_t> file = CiffWithThreeJpegs();
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TIOParamsVals params;
    // With this flag the raw reader returns the embedded picture instead of developing the file,
    // and the flag stays set.
    params.RAWGetExifThumbnail = true;
    TIEBitmap bitmap;
    bool aborting = false;
    TIECodecProgress progress;
    progress.Aborting = &aborting;
    IEReadRAWStream(stream, bitmap, params, progress, false);
    EXPECT_EQ(bitmap.GetWidth(), 4);
    EXPECT_EQ(bitmap.GetHeight(), 3);
    EXPECT_TRUE(params.RAWGetExifThumbnail);
}

}  // namespace
}  // namespace vantrel
