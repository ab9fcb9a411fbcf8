// Every GIF fixture loaded and saved again (LZW, run lengths, compacted), the files kept in
// the artifacts folder and read back by giflib and ImageMagick.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/build_tree.h"
#include "formats/gif/gif_encoder.h"
#include "support/oracles/giflib_oracle.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"
#include "gif_test_support.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::GiflibImage;
using testing::ReadWithGiflib;

// Uses VANTREL_ARTIFACTS when it is set and not empty, else the build tree's artifacts folder. It
// creates the gif_image subfolder on each call, so callers can write into it at once.
fs::path ArtifactsFolder() {
    const char* chosen = std::getenv("VANTREL_ARTIFACTS");
    const fs::path artifacts = chosen && *chosen ? fs::path(chosen) : vantrel::testing::BuildTree() / "artifacts";
    const fs::path folder = artifacts / "gif_image";
    fs::create_directories(folder);
    return folder;
}

std::vector<fs::path> Fixtures() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(vantrel::testing::FixturesFolder() / "gif")) {
        if (entry.path().extension() == ".gif") files.push_back(entry.path());
    }
    // Sorting makes fixtures run, and failures appear, in the same order on every system, since
    // directory_iterator gives no set order.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
    TMemoryStream stream;
    stream.LoadFromFile(path);
    return stream.Data();
}

// What ImageMagick reads of each frame: place, delay, disposal, transparent colour, loop
// count and comment.
std::string ImageMagickFrames(const fs::path& file) {
    // Single quotes wrap the path for the shell, so names with spaces pass. %W %H give the canvas
    // size, %w %h the frame size, %X %Y its offset, %T the delay and %D the disposal.
    std::string places = "identify -format '%W %H %w %h %X %Y %T %D\\n' '";
    places.append(file.string()).append("'");
    std::string details = "identify -verbose '";
    details.append(file.string()).append("' | grep -E 'Iterations|comment|Transparent color'");
    // A tool that fails adds "(failed)" in place of its output rather than stopping the test. The
    // two outputs are joined into one string for a single comparison.
    return testing::ToolOutput(places).value_or("(failed)").append(testing::ToolOutput(details).value_or("(failed)"));
}

// ImageMagick's composed frames on one background colour, repeated neighbours merged.
std::vector<std::string> ComposedFrames(const fs::path& file, size_t frameBytes) {
    std::string command = "convert '";
    // -coalesce turns each frame into a full composed picture. Removing alpha over #123456
    // flattens transparent areas to one known colour, so the raw 8-bit RGB output can be cut into
    // equal frames.
    command.append(file.string()).append("' -coalesce -background '#123456' -alpha remove -alpha off -depth 8 RGB:-");
    const std::string pixels = testing::ToolOutput(command).value_or("");
    std::vector<std::string> frames;
    // frameBytes is width * height * 3. A trailing partial frame is dropped, and a size of zero
    // yields no frames instead of looping forever.
    for (size_t at = 0; frameBytes > 0 && at + frameBytes <= pixels.size(); at += frameBytes) {
        std::string frame = pixels.substr(at, frameBytes);
        // Repeated neighbours are merged, so frames that compose alike but are counted
        // differently, as when ooMerge joins them, still compare equal.
        if (frames.empty() || frames.back() != frame) frames.push_back(std::move(frame));
    }
    return frames;
}

void Write(const TGIFImage& image, const fs::path& path) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    stream.SaveToFile(path);
}

// The three files written for a fixture: saved with LZW, with run lengths, and compacted.
struct WrittenFiles {
    fs::path lzw, rle, compact;
};

WrittenFiles WriteForOutsideChecks(const fs::path& fixture, const fs::path& folder) {
    const std::string name = fixture.stem().string();
    WrittenFiles files{folder / (name + ".lzw.gif"), folder / (name + ".rle.gif"), folder / (name + ".compact.gif")};
    TGIFImage image;
    gif_test::Load(image, FileBytes(fixture));
    // One loaded image is written three times. Compaction changes it, so it must come after the
    // two plain saves.
    image.CompressionKind = gcLZW;
    Write(image, files.lzw);
    image.CompressionKind = gcRLE;
    Write(image, files.rle);
    // Switches back from run lengths, so the compacted file is written with LZW.
    image.CompressionKind = gcLZW;
    image.CompactAnimation(ooCrop | ooMerge | ooCleanup | ooColorMap, 0, 8, 0);
    Write(image, files.compact);
    return files;
}

TEST(GIFOutsideCheck, GiflibReadsTheSameFrames) {
    for (const fs::path& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.filename().string());
        const GiflibImage expected = ReadWithGiflib(FileBytes(fixture));
        const WrittenFiles files = WriteForOutsideChecks(fixture, ArtifactsFolder());
        // The LZW and run-length saves must decode to exactly the fixture's frames. The compacted
        // save only has to be readable, since its frames and tables may differ.
        EXPECT_EQ(ReadWithGiflib(FileBytes(files.lzw)), expected);
        EXPECT_EQ(ReadWithGiflib(FileBytes(files.rle)), expected);
        EXPECT_NO_THROW(ReadWithGiflib(FileBytes(files.compact)));
    }
}

TEST(GIFOutsideCheck, ImageMagickReadsTheSameFramesAndComposesTheSamePictures) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert") && testing::HasTool("identify"), "ImageMagick");
    // Its own copies: the artifacts may be rewritten by the other test meanwhile.
    const testing::TempFolder folder;
    for (const fs::path& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.filename().string());
        const WrittenFiles files = WriteForOutsideChecks(fixture, folder.Path());
        const std::string expected = ImageMagickFrames(fixture);
        EXPECT_EQ(ImageMagickFrames(files.lzw), expected);
        EXPECT_EQ(ImageMagickFrames(files.rle), expected);
        const GiflibImage screen = ReadWithGiflib(FileBytes(fixture));
        // The fixture's screen size, read by giflib, gives the bytes in one composed RGB frame;
        // for example, a 10 x 8 screen gives 240.
        const size_t frameBytes = static_cast<size_t>(screen.width) * screen.height * 3;
        EXPECT_EQ(ComposedFrames(files.compact, frameBytes), ComposedFrames(fixture, frameBytes));
    }
}

}  // namespace
}  // namespace vantrel
