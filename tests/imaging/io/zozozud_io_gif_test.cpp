/*
 * Tests how the GIF path of TZozozUdIO builds an animation frame on the logical screen, using a
 * fake GIF codec that ignores the stream and serves each frame from ReadAnimation according to
 * GIFImageIndex. Each test installs the fake for its scope, loads, and checks the composed pixels,
 * their alpha and the parameters left behind.
 */
#include <vector>

#include <gtest/gtest.h>

#include "fake_codec.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr int kFrames = 5;

uint8_t FrameGrey(int frame) { return static_cast<uint8_t>((frame + 1) * 40); }

// Five 2 x 2 frames on a 6 x 2 white screen, frame i at x = i; frame 1 is restored to the
// background after it is shown, the others stay.
void ReadAnimation(TStream&, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress&, TIECodecExtras& extras, bool) {
    const int i = params.GIFImageIndex;
    extras.ImageCount = kFrames;
    params.GIFWinWidth = 6;
    params.GIFWinHeight = 2;
    params.GIFBackground = {255, 255, 255};
    params.GIFXPos = i;
    params.GIFYPos = 0;
    // Disposal 2 restores the background after the frame; 1 leaves it in place.
    params.GIFDisposalMethod = i == 1 ? 2 : 1;
    bitmap.Allocate(2, 2, ie24RGB);
    bitmap.Fill(RGB(FrameGrey(i), FrameGrey(i), FrameGrey(i)));
}

TEST(ZozozUdIOGifTest, ComposesTheFramesUpToTheOneAskedFor) {
    testing::ScopedFakeCodec gif(ioftGIF, ReadAnimation);
    TZozozUdIO io;
    io.Params().SetImageIndex(2);
    TMemoryStream stream;
    stream.WriteBuffer("GIF89a", 6);
    stream.SetPosition(0);
    // The load returns the frame count the codec reports, not the index asked for.
    EXPECT_EQ(io.LoadGIFFromStream(stream), kFrames);
    TIEBitmap& picture = *io.IEBitmap();
    ASSERT_EQ(picture.GetWidth(), 6);
    ASSERT_EQ(picture.GetHeight(), 2);
    // Frame 0 fills x 0 to 1, frame 1 covers x 1 to 2 and is then cleared to background, and frame
    // 2 fills x 2 to 3; frames 3 and 4 are not drawn. Background pixels stay transparent.
    const std::vector<uint8_t> expected = {FrameGrey(0), 255, FrameGrey(2), FrameGrey(2), 255, 255};
    const std::vector<uint8_t> expectedAlpha = {255, 0, 255, 255, 0, 0};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(picture.GetPixel24(x, 1).g, expected[x]) << x;
        EXPECT_EQ(picture.GetAlpha(x, 1), expectedAlpha[x]) << x;
    }
    EXPECT_EQ(io.Params().GIFImageIndex, 2);
    EXPECT_EQ(io.Params().GIFDisposalMethod, 2);
    EXPECT_EQ(io.Params().FileType, ioftGIF);
    EXPECT_EQ(io.Background(), RGB(255, 255, 255));
}

TEST(ZozozUdIOGifTest, IndexZeroShowsTheFirstFrameOnTheScreen) {
    testing::ScopedFakeCodec gif(ioftGIF, ReadAnimation);
    TZozozUdIO io;
    TMemoryStream stream;
    // An empty stream suffices, as the fake codec never reads it.
    EXPECT_EQ(io.LoadGIFFromStream(stream), kFrames);
    EXPECT_EQ(io.IEBitmap()->GetWidth(), 6);  // a multi-frame file is always shown on its screen
    EXPECT_EQ(io.IEBitmap()->GetPixel24(1, 0).g, FrameGrey(0));
    EXPECT_EQ(io.IEBitmap()->GetPixel24(2, 0).g, 255);
}

}  // namespace
}  // namespace vantrel
