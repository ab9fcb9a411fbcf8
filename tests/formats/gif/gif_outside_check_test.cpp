// Every GIF fixture loaded and saved again (LZW, run lengths, compacted), the files kept in
// the artifacts folder and read back by giflib and ImageMagick.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "formats/gif/gif_encoder.h"
#include "gif_oracle.h"
#include "gif_test_support.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using gif_test::OracleImage;
using gif_test::ReadWithGiflib;

fs::path ArtifactsFolder() {
    const char* chosen = std::getenv("VANTREL_ARTIFACTS");
    const fs::path folder = fs::path(chosen && *chosen ? chosen : VANTREL_ARTIFACTS_DIR) / "gif_image";
    fs::create_directories(folder);
    return folder;
}

std::vector<fs::path> Fixtures() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(VANTREL_FIXTURES) / "gif")) {
        if (entry.path().extension() == ".gif") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
    TMemoryStream stream;
    stream.LoadFromFile(path);
    return stream.Data();
}

std::string CommandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<char> output;
    char buffer[4096];
    size_t got = 0;
    while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.insert(output.end(), buffer, buffer + got);
    return std::string(output.begin(), output.end());
}

bool HaveImageMagick() { return std::system("convert -version >/dev/null 2>&1") == 0; }

// What ImageMagick reads of each frame: place, delay, disposal, transparent colour, loop
// count and comment.
std::string ImageMagickFrames(const fs::path& file) {
    std::string places = "identify -format '%W %H %w %h %X %Y %T %D\\n' '";
    places.append(file.string()).append("' 2>/dev/null");
    std::string details = "identify -verbose '";
    details.append(file.string()).append("' 2>/dev/null | grep -E 'Iterations|comment|Transparent color'");
    return CommandOutput(places).append(CommandOutput(details));
}

// ImageMagick's composed frames on one background colour, repeated neighbours merged.
std::vector<std::string> ComposedFrames(const fs::path& file, size_t frameBytes) {
    const std::string pixels = CommandOutput("convert '" + file.string() +
                                             "' -coalesce -background '#123456' -alpha remove -alpha off -depth 8 RGB:- 2>/dev/null");
    std::vector<std::string> frames;
    for (size_t at = 0; frameBytes > 0 && at + frameBytes <= pixels.size(); at += frameBytes) {
        std::string frame = pixels.substr(at, frameBytes);
        if (frames.empty() || frames.back() != frame) frames.push_back(std::move(frame));
    }
    return frames;
}

void Write(const TGIFImage& image, const fs::path& path) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    stream.SaveToFile(path);
}

TEST(GIFOutsideCheck, SavedFilesReadTheSameElsewhere) {
    const fs::path folder = ArtifactsFolder();
    const bool imageMagick = HaveImageMagick();
    for (const fs::path& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.filename().string());
        const std::vector<uint8_t> source = FileBytes(fixture);
        const OracleImage expected = ReadWithGiflib(source);
        TGIFImage image;
        gif_test::Load(image, source);
        const std::string name = fixture.stem().string();
        for (const auto& [kind, suffix] : {std::pair{gcLZW, ".lzw.gif"}, std::pair{gcRLE, ".rle.gif"}}) {
            image.CompressionKind = kind;
            const fs::path written = folder / (name + suffix);
            Write(image, written);
            EXPECT_EQ(ReadWithGiflib(FileBytes(written)), expected) << suffix;
            if (imageMagick) {
                EXPECT_EQ(ImageMagickFrames(written), ImageMagickFrames(fixture)) << suffix;
            }
        }
        image.CompressionKind = gcLZW;
        image.CompactAnimation(ooCrop | ooMerge | ooCleanup | ooColorMap, 0, 8, 0);
        const fs::path compact = folder / (name + ".compact.gif");
        Write(image, compact);
        EXPECT_NO_THROW(ReadWithGiflib(FileBytes(compact)));
        if (imageMagick) {
            const size_t frameBytes = static_cast<size_t>(expected.width) * expected.height * 3;
            EXPECT_EQ(ComposedFrames(compact, frameBytes), ComposedFrames(fixture, frameBytes));
        }
    }
}

}  // namespace
}  // namespace vantrel
