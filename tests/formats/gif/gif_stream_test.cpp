/*
 * Checks how TGIFImage reads and writes GIF streams, mostly with hand-built bytes. SmallGif
 * assembles a one-pixel GIF89a around whatever blocks a test puts before its image. Tests load
 * such streams and check frames, warnings, stream positions and thrown errors, or save them and
 * compare bytes. Coverage runs from signature and trailer handling through extension blocks, table
 * size fields and resource limits to copying, picture registration and progress events.
 */
#include <gtest/gtest.h>

#include "support/build_tree.h"
#include "engine/gif/gif_exception.h"
#include "formats/gif/gif_application_extensions.h"
#include "formats/gif/gif_registration.h"
#include "formats/gif/gif_text_extensions.h"
#include "support/oracles/giflib_oracle.h"
#include "gif_test_support.h"
#include "platform/graphics/picture.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

using gif_test::Load;
using gif_test::OneFrameImage;
using gif_test::Saved;
using gif_test::WarningLog;

std::vector<uint8_t> BytesOf(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    // Each int is cut to its low byte, so values are meant to lie between 0 and 255.
    for (const int value : values) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) { to.insert(to.end(), more.begin(), more.end()); }
void Append(std::vector<uint8_t>& to, std::string_view text) { to.insert(to.end(), text.begin(), text.end()); }

// A 1 x 1 GIF89a with two colours and the given blocks in front of its image.
std::vector<uint8_t> SmallGif(const std::vector<uint8_t>& blocksBeforeImage, bool trailer = true) {
    std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a'};
    // The logical screen descriptor gives width 1 and height 1. Flags 0x80 mark a global table of
    // two entries, followed by the background and aspect bytes and then the two table entries.
    Append(bytes, BytesOf({1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255}));
    Append(bytes, blocksBeforeImage);
    // The image descriptor 0x2C places a 1 x 1 image at 0,0 with no local table. Then come LZW
    // minimum code size 2, one two-byte data sub-block and the terminator.
    Append(bytes, BytesOf({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0}));
    // 0x3B is the trailer; leaving it out lets tests check a stream that simply ends.
    if (trailer) bytes.push_back(0x3B);
    return bytes;
}

// The signature is found after leading bytes and accepted in lower case. A wrong signature throws
// "Invalid GIF signature" and leaves the stream where it started.
TEST(GIFStream, SignatureBehindAPrefixOrInLowerCaseLoads) {
    std::vector<uint8_t> prefixed = BytesOf({0, 0, 0, 42});
    Append(prefixed, SmallGif({}));
    std::vector<uint8_t> lower = SmallGif({});
    lower[0] = 'g', lower[1] = 'i', lower[2] = 'f';
    for (const auto& bytes : {prefixed, lower}) {
        TGIFImage image;
        Load(image, bytes);
        ASSERT_EQ(image.Count(), 1u);
        EXPECT_EQ(image.Image(0).Pixel(0, 0), 1);
    }
    std::vector<uint8_t> wrong = SmallGif({});
    wrong[1] = 'X';
    TGIFImage image;
    TReadOnlyMemoryStream stream(wrong.data(), static_cast<int64_t>(wrong.size()));
    stream.SetPosition(0);
    try {
        image.LoadFromStream(stream);
        FAIL();
    } catch (const GIFException& error) {
        EXPECT_STREQ(error.what(), "Invalid GIF signature");
        EXPECT_EQ(stream.Position(), 0);
    }
}

// A missing trailer loads without warning. A stray byte where a block should begin gives two
// warnings, yet the frame still loads.
TEST(GIFStream, TrailerWarnings) {
    const struct {
        std::vector<uint8_t> bytes;
        std::vector<std::string> warnings;
    } cases[] = {
        {SmallGif({}, false), {}},
        {[] { auto bytes = SmallGif({}, false); bytes.push_back('x'); return bytes; }(), {"Unknown GIF block type", "Invalid Image trailer"}},
        {SmallGif({}), {}},
    };
    for (const auto& example : cases) {
        TGIFImage image;
        WarningLog log;
        log.Attach(image);
        Load(image, example.bytes);
        EXPECT_EQ(image.Count(), 1u);
        EXPECT_EQ(log.messages, example.warnings);
    }
}

// Reading stops at the first trailer and leaves the stream just after it, at the start of the
// second GIF.
TEST(GIFStream, TwoStreamsInARowReadOnlyTheFirst) {
    std::vector<uint8_t> both = SmallGif({});
    const size_t first = both.size();
    Append(both, SmallGif({}));
    TGIFImage image;
    TReadOnlyMemoryStream stream(both.data(), static_cast<int64_t>(both.size()));
    image.LoadFromStream(stream);
    EXPECT_EQ(image.Count(), 1u);
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(first));
}

// Each block, loaded and saved again, must give back the same bytes. The unknown identifier's two
// data sub-blocks and the comment cover blocks kept as read.
TEST(GIFStream, ApplicationBlocksComeBackUnchanged) {
    std::vector<uint8_t> loop = BytesOf({0x21, 0xFF, 11});
    Append(loop, "NETSCAPE2.0");
    Append(loop, BytesOf({3, 1, 0, 0, 0}));
    std::vector<uint8_t> animexts = BytesOf({0x21, 0xFF, 11});
    Append(animexts, "ANIMEXTS1.0");
    Append(animexts, BytesOf({3, 1, 5, 0, 0}));
    std::vector<uint8_t> unknown = BytesOf({0x21, 0xFF, 11});
    Append(unknown, "VANTRELT1.0");
    Append(unknown, BytesOf({4, 'a', 'b', 'c', 'd', 1, 'e', 0}));
    std::vector<uint8_t> comment = BytesOf({0x21, 0xFE, 5});
    Append(comment, "hello");
    comment.push_back(0);
    for (const auto& block : {loop, animexts, unknown, comment}) {
        TGIFImage image;
        Load(image, SmallGif(block));
        EXPECT_EQ(Saved(image), SmallGif(block));
    }
    // A block size above 11 is kept as an unknown application's block.
    std::vector<uint8_t> longer = BytesOf({0x21, 0xFF, 13});
    Append(longer, "LONGERID1.0xy");
    Append(longer, BytesOf({2, 7, 8, 0}));
    TGIFImage image;
    Load(image, SmallGif(longer));
    auto* kept = dynamic_cast<TGIFUnknownAppExtension*>(image.Image(0).Extensions().at(0).get());
    ASSERT_NE(kept, nullptr);
    // Only the data sub-block lands in Blocks; the 13-byte identifier is not part of it.
    EXPECT_EQ(kept->Blocks, std::vector<std::string>{"\x07\x08"});
}

// The expected bytes are the same loop block that ApplicationBlocksComeBackUnchanged reads back
// unchanged.
TEST(GIFStream, LoopCountZeroIsWrittenWithoutBufferSize) {
    auto image = OneFrameImage(1, 1, {0, 0xFFFFFF}, {1});
    image->Image(0).AddExtension<TGIFAppExtNSLoop>().LoopCount = 0;
    std::vector<uint8_t> expected = BytesOf({0x21, 0xFF, 11});
    Append(expected, "NETSCAPE2.0");
    Append(expected, BytesOf({3, 1, 0, 0, 0}));
    EXPECT_EQ(Saved(*image), SmallGif(expected));
}

// A table of 2^(n+1) entries is written with size field n, so 16 global colours give 3 and 256
// local colours give 7.
TEST(GIFStream, TableSizeFieldsFollowTheTables) {
    std::vector<uint8_t> pixels(4, 0);
    auto image = OneFrameImage(2, 2, {}, pixels);
    for (int c = 0; c < 16; ++c) image->Header().ColorMap().AddColor(RGB(static_cast<uint8_t>(c), 0, 0));
    for (int c = 0; c < 256; ++c) image->Image(0).ColorMap().AddColor(RGB(0, static_cast<uint8_t>(c), 0));
    image->Image(0).SetInterlaced(true);
    const auto bytes = Saved(*image);
    // Byte 10 is the screen descriptor's packed field.
    EXPECT_EQ(bytes[10] & 7, 3);
    // The image descriptor follows 13 bytes of header and screen descriptor plus 16 three-byte
    // entries, so it starts at offset 61. Its byte 9 is the packed field, where 0x40 marks
    // interlacing.
    const size_t descriptor = 13 + 3 * 16;
    ASSERT_EQ(bytes[descriptor], 0x2C);
    EXPECT_EQ(bytes[descriptor + 9] & 7, 7);
    EXPECT_TRUE(bytes[descriptor + 9] & 0x40);
    TGIFImage reloaded;
    Load(reloaded, bytes);
    EXPECT_TRUE(reloaded.Image(0).Interlaced());
    EXPECT_EQ(reloaded.Image(0).ColorMap().Count(), 256);
}

// A comment with no image after it becomes an empty frame, so saving puts the comment back after
// the image and the bytes match.
TEST(GIFStream, CommentAfterTheLastImageIsAFrameWithoutImage) {
    std::vector<uint8_t> bytes = SmallGif({}, false);
    Append(bytes, BytesOf({0x21, 0xFE, 2, 'h', 'i', 0, 0x3B}));
    TGIFImage image;
    Load(image, bytes);
    ASSERT_EQ(image.Count(), 2u);
    EXPECT_TRUE(image.Image(1).Empty());
    EXPECT_EQ(Saved(image), bytes);
}

// With no frames there is no version to write, and saving throws instead of producing a stream.
TEST(GIFStream, EmptyImageHasNoVersionToSave) {
    TGIFImage image;
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(image.Width(), 0);
    TMemoryStream stream;
    try {
        image.SaveToStream(stream);
        FAIL();
    } catch (const GIFException& error) {
        EXPECT_STREQ(error.what(), "Unsupported GIF version");
    }
}

TEST(GIFStream, FramesWithoutSizeOnAScreenWithoutSizeAreRefused) {
    std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a'};
    // The screen is 0 x 0 and the frame at 0,0 is 0 x 0 as well; loading them throws
    // EInvalidGraphic.
    Append(bytes, BytesOf({0, 0, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0x4C, 0x01, 0, 0x3B}));
    TGIFImage image;
    EXPECT_THROW(Load(image, bytes), EInvalidGraphic);
}

// Many frames each within the limit, together beyond it: refused before they are allocated.
TEST(GIFStream, FramesTogetherBeyondThePictureLimitAreRefused) {
    std::vector<uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a'};
    Append(bytes, BytesOf({0, 1, 0, 1, 0x80, 0, 0, 0, 0, 0, 255, 255, 255}));
    // Each frame is 256 x 256 (bytes 0, 1 little-endian), or 65536 pixels. Forty of them exceed
    // the limit of 20 x 65536 bytes.
    for (int i = 0; i < 40; ++i) Append(bytes, BytesOf({0x2C, 0, 0, 0, 0, 0, 1, 0, 1, 0, 2, 2, 0x4C, 0x01, 0}));
    bytes.push_back(0x3B);
    TGIFImage image;
    {
        const TPictureLimitsScope small(PictureLimits{.maxBytes = 20 * 65536});
        EXPECT_THROW(Load(image, bytes), EPictureTooLarge);
    }
    // At most 20 frames were kept, so the load was refused before more frames than the limit holds
    // were allocated.
    EXPECT_LE(image.Count(), 20u);
}

// Assigning an image to itself keeps its one frame. A copy carries the frames and saves the same
// bytes, but its OnReportWarning stays unset.
TEST(GIFStream, AssignmentCopiesFramesButNotTheWarningHandler) {
    TGIFImage source;
    gif_test::WarningLog log;
    log.Attach(source);
    Load(source, SmallGif(BytesOf({0x21, 0xFE, 2, 'h', 'i', 0})));
    source.Assign(source);
    EXPECT_EQ(source.Count(), 1u);
    TGIFImage copy;
    copy.Assign(source);
    EXPECT_FALSE(copy.OnReportWarning);
    EXPECT_EQ(Saved(copy), Saved(source));
    const auto clone = source.Clone();
    EXPECT_EQ(clone->Width(), 1);
}

// After RegisterGIFImage, TPicture loads a .gif file as a TGIFImage; this fixture has four frames.
TEST(GIFStream, ThePictureClassLoadsGifFilesAsGifImages) {
    RegisterGIFImage();
    TPicture picture;
    picture.LoadFromFile(vantrel::testing::FixturesFolder() / "gif" / "anim_disposal.gif");
    const auto* image = dynamic_cast<const TGIFImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Count(), 4u);
}

// A good load reports stage 0 at 0, stage 1 at 97 and stage 2 at 100. A stream cut to 15 bytes
// throws and ends with stage 2 at 0, and compacting an empty image reports nothing.
TEST(GIFStream, LoadingReportsProgressAndEndsAtZeroOnFailure) {
    std::vector<std::string> stages;
    TGIFImage image;
    image.OnProgress = [&](TGraphic&, TProgressStage stage, uint8_t percent, bool, const TRect&, const std::string& message) {
        stages.push_back(message + " " + std::to_string(static_cast<int>(stage)) + " " + std::to_string(percent));
    };
    Load(image, SmallGif({}));
    EXPECT_EQ(stages, (std::vector<std::string>{"Loading... 0 0", "Loading... 1 97", "Loading... 2 100"}));
    stages.clear();
    std::vector<uint8_t> cut = SmallGif({});
    cut.resize(15);
    EXPECT_THROW(Load(image, cut), GIFException);
    EXPECT_EQ(stages, (std::vector<std::string>{"Loading... 0 0", "Loading... 2 0"}));
    stages.clear();
    TGIFImage empty;
    empty.OnProgress = image.OnProgress;
    empty.CompactAnimation(ooCleanup, 0, 8, 0);
    EXPECT_TRUE(stages.empty());
}

}  // namespace
}  // namespace vantrel
