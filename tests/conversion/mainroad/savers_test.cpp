/*
 * Saves bitmaps through SaveOutputFile, the single-file converters and the same-format helpers,
 * then checks both the files on disk and what the user would have been told. MainRoadTest supplies
 * a folder for each test and scripts the answers to overwrite questions with UseAnswers. It counts
 * those questions with Questions and collects message boxes in Boxes. The folder is shared by all
 * the rows of a test, so rows clear or overwrite their own targets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "conversion/batch_engines.h"
#include "conversion/iparams.h"
#include "conversion/run_context.h"
#include "conversion/savers.h"
#include "mainroad_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/string_list.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

class SaversTest : public MainRoadTest {
protected:
    std::string Path(const std::string& name) const { return (Folder() / name).string(); }
    // Only regular files count, which lets a test prove that a failed save left no extra file
    // behind.
    size_t FilesInFolder() const {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(Folder())) count += entry.is_regular_file();
        return count;
    }
};

// Each row gives a policy, whether the target exists beforehand, the scripted answer, the expected
// result, which file receives the picture and how many questions are asked. Rename moves to
// t_2.bmp, Ask asks only when the target exists, Skip writes only when it is absent, and the
// unknown policy 7 fails without writing.
TEST_F(SaversTest, ExistingFilePolicies) {
    struct Case {
        int32_t existing;
        bool targetExists;
        TModalResult answer;
        TSaveResult expected;
        const char* writtenName;  // empty: nothing written
        int questions;
    };
    const Case cases[] = {
        {kExistingRename, false, TModalResult::mrNo, srWrittenUnique, "t.bmp", 0},
        {kExistingRename, true, TModalResult::mrNo, srWrittenUnique, "t_2.bmp", 0},
        {kExistingAsk, false, TModalResult::mrNo, srWrittenAsked, "t.bmp", 0},
        {kExistingAsk, true, TModalResult::mrYes, srWrittenAsked, "t.bmp", 1},
        {kExistingAsk, true, TModalResult::mrNo, srSkipped, "", 1},
        {kExistingSkip, false, TModalResult::mrNo, srWrittenNew, "t.bmp", 0},
        {kExistingSkip, true, TModalResult::mrNo, srSkipped, "", 0},
        {kExistingReplace, true, TModalResult::mrNo, srReplaced, "t.bmp", 0},
        {7, false, TModalResult::mrNo, srFailed, "", 0},
    };
    for (const Case& c : cases) {
        // Both possible outputs are removed so that every row starts from an empty target;
        // remove_all does not fail when they are absent.
        fs::remove_all(Folder() / "t.bmp");
        fs::remove_all(Folder() / "t_2.bmp");
        if (c.targetExists) WriteBytes("t.bmp", "old");
        UseAnswers({c.answer});
        TIParams params;
        params.Existing = c.existing;
        const auto bitmap = SolidBitmap(3, 3);
        EXPECT_EQ(SaveOutputFile(TOutputFormat::Bmp, *bitmap, Path("t.bmp"), params), c.expected) << c.existing;
        EXPECT_EQ(Questions(), c.questions) << c.existing;
        // "BM" at the start shows a BMP was written.
        if (*c.writtenName) {
            EXPECT_EQ(ReadBytes(Path(c.writtenName)).substr(0, 2), "BM") << c.existing;
        }
        // Whenever an existing target was not the written file, its old bytes must survive.
        if (c.targetExists && std::string(c.writtenName) != "t.bmp") {
            EXPECT_EQ(ReadBytes(Path("t.bmp")), "old") << c.existing;
        }
    }
}

// A width of 65536 exceeds the 16-bit width field of GIF, so the write fails. The old file must
// keep its bytes, and a file count of one shows no temporary file was left.
TEST_F(SaversTest, AFailedWriteKeepsTheExistingTargetAndLeavesNothingBehind) {
    const std::string target = WriteBytes("t.gif", "precious old bytes");
    TIParams params;
    params.Existing = kExistingReplace;
    TBitmap tooWideForGif;
    tooWideForGif.SetPixelFormat(pf24bit);
    tooWideForGif.SetSize(65536, 1);
    EXPECT_EQ(SaveOutputFile(TOutputFormat::Gif, tooWideForGif, target, params), srFailed);
    EXPECT_EQ(ReadBytes(target), "precious old bytes");
    EXPECT_EQ(FilesInFolder(), 1u);

    // The output's folder would lie below a regular file, so it cannot be created.
    const std::string blocked = WriteBytes("file", "x") + "/sub/t.bmp";  // its folder cannot exist
    EXPECT_EQ(SaveOutputFile(TOutputFormat::Bmp, *SolidBitmap(2, 2), blocked, params), srFailed);
    TBitmap empty;
    // A bitmap with no size fails and creates nothing.
    EXPECT_EQ(SaveOutputFile(TOutputFormat::Bmp, empty, Path("e.bmp"), params), srFailed);
    EXPECT_FALSE(fs::exists(Path("e.bmp")));
}

// BitmapColors picks the bit depth written; 12 has no depth of its own and gives 24 bits, and
// dithering does not change the depth.
TEST_F(SaversTest, BmpDepthFollowsTheSettings) {
    struct Case {
        int32_t colors;
        int32_t dither;
        TPixelFormat expected;
    };
    const Case cases[] = {{1, 0, pf1bit},  {4, 0, pf4bit},   {4, 50, pf4bit},  {8, 0, pf8bit},
                          {8, 50, pf8bit}, {16, 0, pf16bit}, {32, 0, pf32bit}, {12, 0, pf24bit}};
    for (const Case& c : cases) {
        TIParams params;
        params.Existing = kExistingReplace;
        params.BitmapColors = c.colors;
        params.BitmapDither = c.dither;
        // ASSERT stops the row before it could read a d.bmp left from an earlier row.
        ASSERT_EQ(SaveOutputFile(TOutputFormat::Bmp, *SolidBitmap(7, 5, 0x10E0A0), Path("d.bmp"), params), srReplaced);
        TBitmap written;
        written.LoadFromFile(Path("d.bmp"));
        EXPECT_EQ(written.PixelFormat(), c.expected) << c.colors << " " << c.dither;
        EXPECT_EQ(written.Width(), 7);
    }
}

// Every format is looked up by its index, and its output is read back by converting it to BMP,
// except TIFF and ICO.
TEST_F(SaversTest, EveryFormatWritesAPictureItsReaderLoadsBack) {
    for (int32_t type = 0; type < kOutputFormatCount; ++type) {
        const auto format = static_cast<TOutputFormat>(type);
        const std::string target = Path(std::string("w").append(OutputFormatInfo(format).Extension));
        TIParams params;
        params.Existing = kExistingReplace;
        EXPECT_EQ(SaveOutputFile(format, *SolidBitmap(20, 10), target, params), srReplaced) << target;
        if (format == TOutputFormat::Tiff || format == TOutputFormat::Ico) continue;  // read elsewhere
        EXPECT_EQ(ConvertFileTo(TOutputFormat::Bmp, target, Path("back.bmp"), params), srReplaced) << target;
    }
}

// A single-file converter loads its source as the batch engine does, so the two write the same
// file for every source (ICO and WBMP once read only what the picture classes read).
TEST_F(SaversTest, ConvertersAndTheBatchEngineWriteTheSameFile) {
    TIParams params;
    params.Existing = kExistingReplace;
    // The batch output goes to its own folder, created beforehand, so it cannot overwrite the
    // single-file result it is compared with.
    params.OutputPath = Path("batch");
    fs::create_directories(params.OutputPath);
    for (const TOutputFormat source : {TOutputFormat::Jpeg, TOutputFormat::Gif, TOutputFormat::Png}) {
        const std::string sourceFile = Path(std::string("s").append(OutputFormatInfo(source).Extension));
        ASSERT_EQ(SaveOutputFile(source, *SolidBitmap(20, 10), sourceFile, params), srReplaced);
        for (const TOutputFormat target : {TOutputFormat::Ico, TOutputFormat::Wbmp, TOutputFormat::Tga}) {
            const std::string ext(OutputFormatInfo(target).Extension);
            SCOPED_TRACE(sourceFile + " to " + ext);
            EXPECT_EQ(ConvertFileTo(target, sourceFile, Path("single" + ext), params), srReplaced);
            TStringList list;
            list.Add(sourceFile);
            EXPECT_EQ(BatchConvert(static_cast<int32_t>(target), list, params).Failed, 0);
            // The two outputs must match byte for byte.
            EXPECT_EQ(ReadBytes(Path("single" + ext)), ReadBytes(Path("batch/s" + ext)));
        }
    }
    // None of the conversions may have shown a message box.
    EXPECT_TRUE(Boxes().Boxes().empty());
}

// A source that does not load fails. Outside a run it shows one box with the not-valid-file text
// and the reason.
TEST_F(SaversTest, ConvertersReportSourcesThatDoNotLoad) {
    TIParams params;
    params.Existing = kExistingReplace;
    const std::string bad = WriteBytes("bad.png", "nope");
    EXPECT_EQ(ConvertFileTo(TOutputFormat::Jpeg, bad, Path("bad.jpg"), params), srFailed);
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().Boxes()[0].text, "\"" + bad + "\" is not a valid file. (Unexpected end of file)");
    {
        // Inside the TRunScope made from RunContextOf(params, true), the same failure adds no box;
        // the scope ends at the brace.
        const TRunScope batch(RunContextOf(params, true));
        EXPECT_EQ(ConvertFileTo(TOutputFormat::Jpeg, bad, Path("bad.jpg"), params), srFailed);
    }
    EXPECT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_FALSE(fs::exists(Path("bad.jpg")));
}

// SaveSameFormat with no target derives it from the source. Because .JPEG maps to .bmp, a BMP is
// written. With an explicit target, a .PNG source gives PNG bytes whatever the target is called.
// WriteByExtension writes BMP for ".jpeg" but GIF for ".gif".
TEST_F(SaversTest, SameFormatAndByExtensionFallBackToBmp) {
    TIParams params;
    params.Existing = kExistingReplace;
    const std::string source = WritePpm("s.JPEG", 2, 2);
    EXPECT_EQ(SaveSameFormat(source, "", *SolidBitmap(2, 2), params, true), srReplaced);
    EXPECT_EQ(ReadBytes(Path("s.bmp")).substr(0, 2), "BM");
    EXPECT_EQ(SaveSameFormat(Path("x.PNG"), Path("y.out"), *SolidBitmap(2, 2), params, false), srReplaced);
    EXPECT_EQ(ReadBytes(Path("y.out")).substr(1, 3), "PNG");
    EXPECT_TRUE(WriteByExtension(*SolidBitmap(2, 2), ".jpeg", Path("z.jpeg"), params));
    EXPECT_EQ(ReadBytes(Path("z.jpeg")).substr(0, 2), "BM");
    EXPECT_TRUE(WriteByExtension(*SolidBitmap(2, 2), ".gif", Path("z.gif"), params));
    EXPECT_EQ(ReadBytes(Path("z.gif")).substr(0, 3), "GIF");
}

}  // namespace
}  // namespace vantrel::testing
