// Every sample file of the bitmap formats, loaded and saved again as BMP, has the pixels another
// project's decoder makes of the source.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/build_tree.h"
#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;
namespace fs = std::filesystem;

// The decoder that reads the format as its file layout defines it: netpbm for Targa (ImageMagick
// ignores a bottom-left origin) and PCX (ImageMagick takes a set bit of 1-bit PCX as black),
// ImageMagick for the others. Nothing when that decoder does not read the file.
std::unique_ptr<TIEBitmap> DecodeSource(const fs::path& file, const fs::path& folder) {
    const std::string extension = file.extension().string();
    if (extension == ".tga") return DecodeWithNetpbm("tgatoppm", file, folder);
    if (extension == ".pcx") return DecodeWithNetpbm("pcxtoppm", file, folder);
    return DecodeWithImageMagick(file, folder);
}

TEST(CorpusToBmp, SavedAsBmpKeepsTheSourcePixels) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick() && HasTool("tgatoppm"), "ImageMagick and netpbm");
    const fs::path root = vantrel::testing::SourceTree();
    TempFolder folder;
    int checked = 0;
    for (const fs::path& dir : {root / "tests/fixtures/pcx", root / "tests/fixtures/pnm", root / "tests/fixtures/tga",
                               root / "tests/fixtures/wbmp", root / "fuzz/seeds/imaging_bmp",
                               root / "fuzz/seeds/imaging_ico"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            const fs::path& file = entry.path();
            if (file.extension() == ".sh") continue;
            const auto expected = DecodeSource(file, folder.Path());
            if (!expected) continue;  // a seed that is no complete picture, or a Targa netpbm does not read
            TZozozUdIO io;
            io.LoadFromFile(file.string());
            ASSERT_FALSE(io.Aborting) << file;
            io.Params().BitsPerSample = 8;
            io.Params().SamplesPerPixel = 3;
            io.IEBitmap()->RemoveAlphaChannel();
            const fs::path saved = folder.Path() / "saved.bmp";
            io.SaveToFile(saved.string());
            TZozozUdIO back;
            back.LoadFromFile(saved.string());
            ASSERT_FALSE(back.Aborting) << file;
            EXPECT_EQ(FirstDifference(*back.IEBitmap(), *expected), "") << file;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace vantrel
