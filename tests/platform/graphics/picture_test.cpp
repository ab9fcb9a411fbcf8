/*
 * Tests TPicture, which keeps static registrations mapping file extensions to graphic factories
 * and picks one by a file's extension when loading. Extensions match without regard to case or a
 * leading dot. A later registration takes an extension over, and unregistering a class hands its
 * extensions back to whatever held them before. SetGraphic keeps a copy, and asking for a bitmap
 * replaces a non-bitmap graphic.
 */
#include "platform/graphics/picture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "graphics_test_support.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"

namespace vantrel {
namespace {

TEST(Picture, LoadsByTheRegisteredClassWhateverTheCaseOfTheExtension) {
    test::TempFolder folder;
    TBitmap bitmap;
    bitmap.SetSize(2, 3);
    bitmap.SaveToFile(folder / "a.BMP");
    TMetafile metafile;
    metafile.SetSize(4, 5);
    TMetafileCanvas(metafile).Draw(0, 0, bitmap);
    metafile.SaveToFile(folder / "a.Emf");

    TPicture picture;
    picture.LoadFromFile(folder / "a.BMP");
    EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 2);
    picture.LoadFromFile(folder / "a.Emf");
    EXPECT_NE(dynamic_cast<TMetafile*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Height(), 5);
    // FileFormatFor returns a factory; calling it builds a new graphic of the registered class.
    EXPECT_NE(dynamic_cast<TIcon*>(TPicture::FileFormatFor(".ICO")().get()), nullptr);
}

TEST(Picture, FailedLoadsKeepThePictureAndNameTheExtension) {
    test::TempFolder folder;
    TBitmap bitmap;
    bitmap.SetSize(2, 3);
    bitmap.SaveToFile(folder / "good.bmp");
    // These cover a known extension with bad content, no extension, a bare trailing dot and an
    // unregistered extension.
    for (const char* name : {"bad.bmp", "noextension", "trailing.", "unknown.xyz"}) {
        std::ofstream(folder / name) << "not a picture";
    }
    TPicture picture;
    picture.LoadFromFile(folder / "good.bmp");
    EXPECT_THROW(picture.LoadFromFile(folder / "bad.bmp"), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(folder / "noextension"), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(folder / "trailing."), EInvalidGraphic);
    try {
        picture.LoadFromFile(folder / "unknown.xyz");
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphic& error) {
        EXPECT_STREQ(error.what(), "Unknown picture file extension (.xyz)");
    }
    // The earlier 2 x 3 bitmap survives all four failed loads.
    EXPECT_EQ(picture.Width(), 2);
}

TEST(Picture, ALaterRegistrationTakesTheExtensionOver) {
    TPicture::RegisterFileFormat("vtst", "first", [] { return std::make_unique<TBitmap>(); });
    // ".VTST" names the same extension as "vtst", so the second registration replaces the first.
    TPicture::RegisterFileFormat(".VTST", "second", [] { return std::make_unique<TIcon>(); });
    EXPECT_NE(dynamic_cast<TIcon*>(TPicture::FileFormatFor("vtst")().get()), nullptr);
    // An empty extension finds no factory, and the empty function converts to false.
    EXPECT_FALSE(TPicture::FileFormatFor(""));
}

TEST(Picture, UnregisteringAClassGivesItsExtensionsBackToEarlierRegistrations) {
    static const TGraphicClass first{"First", [] { return std::make_unique<TBitmap>(); }};
    static const TGraphicClass second{"Second", [] { return std::make_unique<TIcon>(); }};
    TPicture::RegisterFileFormat("vtsu", "first", first);
    TPicture::RegisterFileFormat("vtsu", "second", second);
    TPicture::RegisterFileFormat("vtsv", "second only", second);
    // Removing second restores first on vtsu, where first was registered before it, and leaves
    // vtsv with nothing.
    TPicture::UnregisterGraphicClass(second);
    EXPECT_NE(dynamic_cast<TBitmap*>(TPicture::FileFormatFor("vtsu")().get()), nullptr);
    EXPECT_FALSE(TPicture::FileFormatFor("vtsv"));
    TPicture::UnregisterGraphicClass(first);
    EXPECT_FALSE(TPicture::FileFormatFor("vtsu"));
}

TEST(Picture, HoldsCopiesAndGivesABitmapOnRequest) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    TPicture picture;
    picture.SetGraphic(&bitmap);
    // The picture holds its own copy, so resizing the source bitmap afterwards does not change it.
    bitmap.SetSize(5, 5);
    EXPECT_EQ(picture.Width(), 2);

    TMetafile metafile;
    metafile.SetSize(7, 7);
    picture.SetGraphic(&metafile);
    // A metafile picture answers Bitmap() with an empty bitmap, and afterwards holds a bitmap
    // instead of the metafile.
    EXPECT_TRUE(picture.Bitmap().Empty());
    EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
}

}  // namespace
}  // namespace vantrel
