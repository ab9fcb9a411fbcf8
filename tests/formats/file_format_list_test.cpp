/*
 * Exercises TFileFormatList, the table that maps file extensions to graphic reader classes and
 * groups the extensions under one entry per class with a count of its rows. Most tests fill a
 * local list through AddRows, then check extension lookups, duplicate registration, removal,
 * replacement and detection by file content through AcceptsStream. The tests also check
 * TPicture::FileFormatFor, which changes along with the list as rows are added, removed or moved.
 * The last test uses the global list that RegisterPictureFormats fills.
 */
#include "formats/file_format_list.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/graphic_qx_graphic.h"
#include "formats/picture_formats.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// A reader that accepts streams starting with "TEST" and leaves the position where it was.
class TTestGraphic : public TGraphicQxGraphic {
public:
    // Restores the start position even when the stream is refused, so a caller trying several
    // readers in turn sees the stream unmoved; a read of fewer than four bytes also counts as
    // refusal.
    static bool AcceptsStream(TStream& stream) {
        const int64_t start = stream.Position();
        char magic[4] = {};
        const bool accepted = stream.Read(magic, 4) == 4 && std::string(magic, 4) == "TEST";
        stream.SetPosition(start);
        return accepted;
    }
};

// Has no AcceptsStream of its own; it serves only as a second class to register against, replace
// with or remove under.
class TOtherGraphic : public TGraphicQxGraphic {};

// The tests compare the returned addresses with those the list hands back, so each call for the
// same type must yield the same entry.
const TGraphicClass& TestClass() { return ReaderClassOf<TTestGraphic>("TTestGraphic"); }
const TGraphicClass& OtherClass() { return ReaderClassOf<TOtherGraphic>("TOtherGraphic"); }

// Returns the message of an EInvalidGraphic thrown by action, or an empty string when action
// completes; other exception types pass through.
std::string ErrorOf(auto action) {
    try {
        action();
    } catch (const EInvalidGraphic& error) {
        return error.what();
    }
    return "";
}

// A list with the start-up rows of the platform's classes plus the test readers.
void AddRows(TFileFormatList& list) {
    // Order matters: bmp comes first, so the bitmap class becomes ClassAt(0). Rows whose second
    // and third texts are empty report the description of an earlier row of their class, as vst
    // and tga take "Truevision images" from win. A non-empty third text takes precedence, as for
    // rle and dib.
    list.AddFormat("bmp", "Windows bitmaps", "", fkRaster, false, BitmapGraphicClass());
    list.AddFormat("ico", "Windows icons", "", fkRaster, false, IconGraphicClass());
    list.AddFormat("rle", "Windows bitmaps", "Run length encoded Windows bitmaps", fkRaster, false, BitmapGraphicClass());
    list.AddFormat("dib", "", "Device independant Windows bitmaps", fkRaster, false, BitmapGraphicClass());
    list.AddFormat("win", "Truevision images", "", fkRaster, false, TestClass());
    list.AddFormat("vst", "", "", fkRaster, false, TestClass());
    list.AddFormat("tga", "", "", fkRaster, false, TestClass());
}

// Seven rows give three classes. Lookup ignores case ("VST"), and the empty extension is not
// found. Registering an existing extension for another class with the flag false fails with the
// message shown and leaves that class unregistered.
TEST(FileFormatList, KeepsExtensionsPerClassWithTheirDescriptions) {
    TFileFormatList list;
    AddRows(list);
    ASSERT_EQ(list.ClassCount(), 3);
    EXPECT_EQ(list.ClassAt(0).Count, 3u);
    EXPECT_EQ(list.DescriptionOf(list.IndexOfExtension("VST")), "Truevision images");
    EXPECT_EQ(list.DescriptionOf(list.IndexOfExtension("rle")), "Run length encoded Windows bitmaps");
    EXPECT_EQ(list.IndexOfExtension(""), -1);
    EXPECT_EQ(ErrorOf([&] { list.AddFormat("TGA", "", "", fkRaster, false, OtherClass()); }),
              "Attempt to register TGA twice.");
    EXPECT_EQ(list.IndexOfClass(OtherClass()), -1);
    EXPECT_NE(dynamic_cast<TTestGraphic*>(TPicture::FileFormatFor("vst")().get()), nullptr);
}

// rle goes even though OtherClass is passed, so the extension decides here. The bitmap count drops
// from 3 to 2 and its class stays. Removing with an empty extension takes all three TestClass rows
// and the class entry. That leaves bmp, ico and dib, 3 extensions.
TEST(FileFormatList, RemovingAnExtensionKeepsItsClassUntilTheLastOneGoes) {
    TFileFormatList list;
    AddRows(list);
    list.RemoveFormat("rle", OtherClass());
    ASSERT_EQ(list.ClassAt(0).GraphicClass, &BitmapGraphicClass());
    EXPECT_EQ(list.ClassAt(0).Count, 2u);
    EXPECT_GE(list.IndexOfExtension("bmp"), 0);
    EXPECT_GE(list.IndexOfExtension("dib"), 0);
    EXPECT_EQ(list.IndexOfExtension("rle"), -1);

    list.RemoveFormat("", TestClass());
    EXPECT_EQ(list.IndexOfClass(TestClass()), -1);
    EXPECT_EQ(list.IndexOfExtension("tga"), -1);
    EXPECT_FALSE(TPicture::FileFormatFor("vst"));
    EXPECT_EQ(list.ExtensionCount(), 3);
}

// With the flag true, tga moves to OtherClass but keeps fkRaster rather than the fkVector passed,
// and TestClass falls from 3 rows to 2.
TEST(FileFormatList, ReplacingMovesTheExtensionToTheNewClass) {
    TFileFormatList list;
    AddRows(list);
    list.AddFormat("tga", "Other images", "", fkVector, true, OtherClass());
    const TExtensionEntry& tga = list.ExtensionAt(list.IndexOfExtension("tga"));
    EXPECT_EQ(tga.ClassEntry->GraphicClass, &OtherClass());
    EXPECT_EQ(tga.FormatKinds, fkRaster);
    EXPECT_EQ(list.ClassAt(list.IndexOfClass(TestClass())).Count, 2u);
    EXPECT_NE(dynamic_cast<TOtherGraphic*>(TPicture::FileFormatFor("tga")().get()), nullptr);
}

// Detection goes by content, not by name: a.bin starts with "TEST" and is accepted, while b.tga is
// refused although tga belongs to TestClass. A missing file throws EFOpenError rather than
// returning null.
TEST(FileFormatList, FindsTheReaderByContent) {
    TFileFormatList list;
    AddRows(list);
    const testing::TempFolder folder;
    const auto accepted = folder / "a.bin";
    const auto refused = folder / "b.tga";
    testing::WriteFileBytes(accepted, "TEST and more");
    testing::WriteFileBytes(refused, "BM not a test file");
    EXPECT_EQ(list.FindReaderForFile(accepted), &TestClass());
    EXPECT_TRUE(AcceptsFile(TestClass(), accepted));
    EXPECT_EQ(list.FindReaderForFile(refused), nullptr);
    EXPECT_THROW(list.FindReaderForFile(folder / "missing.bin"), EFOpenError);
}

// Calling RegisterPictureFormats twice must not add rows twice; the bitmap class still holds
// exactly 3 extensions. A .bmp file whose content no reader accepts yields null from
// CreateReaderForFile.
TEST(FileFormatList, StartUpRegistersTheBitmapFormatsOnce) {
    RegisterPictureFormats();
    RegisterPictureFormats();
    TFileFormatList& formats = FileFormats();
    ASSERT_GE(formats.ClassCount(), 3);
    EXPECT_EQ(formats.ClassAt(0).GraphicClass, &BitmapGraphicClass());
    EXPECT_EQ(formats.ClassAt(0).Count, 3u);
    EXPECT_EQ(formats.DescriptionOf(formats.IndexOfExtension("dib")), "Device independant Windows bitmaps");
    EXPECT_EQ(formats.DescriptionOf(formats.IndexOfExtension("wmf")), "Windows metafiles");
    EXPECT_NE(dynamic_cast<TBitmap*>(TPicture::FileFormatFor("dib")().get()), nullptr);
    const testing::TempFolder folder;
    testing::WriteFileBytes(folder / "c.bmp", "no reader knows this");
    EXPECT_EQ(CreateReaderForFile((folder / "c.bmp").string()), nullptr);
}

}  // namespace
}  // namespace vantrel
