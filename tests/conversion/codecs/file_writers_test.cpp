/*
 * Checks that the GIF, PNG and WBMP file writers leave an existing file untouched when they refuse
 * a picture, replace it when they succeed, and raise Error when the target folder does not exist.
 * No extra files may be left behind. Each writer is wrapped in a FileWriter so one loop drives all
 * three.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../user_folder_fixture.h"
#include "conversion/codecs/gif_codec.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/wbmp_codec.h"
#include "conversion/iparams.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

using FileWriter = std::function<bool(const fs::path& fileName, TBitmap& bitmap)>;

struct WriterCase {
    const char* name;
    FileWriter write;
};

std::vector<WriterCase> WriterCases() {
    // These are static so the capture-free lambdas can reach them. One params object serves every
    // call.
    static TIParams params;
    static const TPngColorMap colorMap{};
    static const TPngAlphaTable alpha{};
    return {
        {"gif", [](const fs::path& f, TBitmap& b) { return WriteGifToFile(f, b, params); }},
        {"png", [](const fs::path& f, TBitmap& b) { return WritePngToFile(f, b, params, colorMap, alpha); }},
        {"wbmp", [](const fs::path& f, TBitmap& b) { return WriteWbmpToFile(b, f); }},
    };
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileWritersTest : public UserFolderTest {};

TEST_F(FileWritersTest, ReplaceTheFileOnlyWithAWholePicture) {
    const fs::path folder = Folder() / "writers";
    fs::create_directories(folder);
    for (const WriterCase& writer : WriterCases()) {
        const fs::path target = folder / (std::string("picture.") + writer.name);
        // Seeds the target with "old", so a partial write over it would show.
        std::ofstream(target, std::ios::binary) << "old";
        TBitmap empty;
        bool written = true;  // a writer refuses an empty picture by answering false or raising
        // A refusal counts whether the writer returns false or throws Error.
        try {
            written = writer.write(target, empty);
        } catch (const Error&) {
            written = false;
        }
        EXPECT_FALSE(written) << writer.name;
        EXPECT_EQ(ReadText(target), "old") << writer.name;

        TBitmap bitmap;
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(3, 2);
        EXPECT_TRUE(writer.write(target, bitmap)) << writer.name;
        EXPECT_NE(ReadText(target), "old") << writer.name;
        // The "missing" subfolder is never created, so opening the file must fail with Error.
        EXPECT_THROW(writer.write(folder / "missing" / "picture", bitmap), Error) << writer.name;
    }
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3u);  // no temporary file left behind
}

}  // namespace
}  // namespace vantrel::testing
