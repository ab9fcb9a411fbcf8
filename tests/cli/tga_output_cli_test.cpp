#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/script_lines.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/oracles/netpbm_oracle.h"
#include "support/temp_folder.h"

// Every Targa a batch writes opens in netpbm and ImageMagick with the pixels that ImageMagick gives
// the source after the same operation: 1-bit pictures whose colour tables list any two colours in
// either order, 4-bit, 8-bit palette, grey and true-colour sources, converted with no script, through
// a Flip and through a Resize to half, with run-length coding (the Options dialog's TGA setting) on
// and off. Through a script the output depth follows what the source's reader found (1, 4 or 8
// bits); grey output and every depth on one picture are the TgaWriter table's.
namespace vantrel::tga_output_cli {
namespace {

namespace fs = std::filesystem;
using testing::NetpbmPicture;

constexpr int kSide = 32;  // of the square sources, drawn in blocks of 8 x 8 pixels
constexpr int kBlock = 8;

struct Rgb {
    int red, green, blue;
};
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGreen{0, 128, 0}, kYellow{255, 255, 0}, kRed{255, 0, 0},
    kBlue{0, 0, 255};

// ---- The sources, drawn here and stored by netpbm

void Append(NetpbmPicture& picture, const Rgb& c) {
    picture.rgb.insert(picture.rgb.end(),
                       {static_cast<uint8_t>(c.red), static_cast<uint8_t>(c.green), static_cast<uint8_t>(c.blue)});
}

NetpbmPicture Drawn(const std::function<Rgb(int x, int y)>& pixel) {
    NetpbmPicture picture{kSide, kSide, {}, 255, true};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) Append(picture, pixel(x, y));
    }
    return picture;
}

// A chessboard of 8 x 8 blocks of the two colours with its diagonal swapped: mirrored, it is
// neither itself nor itself in swapped colours.
NetpbmPicture TwoColours(const Rgb& first, const Rgb& second) {
    return Drawn([=](int x, int y) { return ((x / kBlock + y / kBlock) % 2 == 0) != (x == y) ? first : second; });
}

Rgb SixteenColour(int index) { return {16 * index, 255 - 16 * index, 37 * index % 256}; }

NetpbmPicture SixteenColours() {
    return Drawn([](int x, int y) { return SixteenColour(x / kBlock + 4 * (y / kBlock)); });
}

// 128 colours in cells of 2 x 4 pixels.
NetpbmPicture ManyColours() {
    return Drawn([](int x, int y) { return Rgb{16 * (x / 2), 32 * (y / 4), 255 - 8 * (x / 2 + y / 4)}; });
}

NetpbmPicture Greys() {
    return Drawn([](int x, int y) {
        const int level = 7 * x + 4 * (y / kBlock);
        return Rgb{level, level, level};
    });
}

NetpbmPicture TrueColours() {
    return Drawn([](int x, int y) { return Rgb{8 * x, 8 * y, 255 - 4 * (x + y)}; });
}

struct Source {
    const char* name;  // of the file; the stems differ, as the outputs share a folder
    std::function<NetpbmPicture()> picture;
    std::vector<Rgb> colourTable;  // in this order, for an encoder that takes it as MAP
    const char* encoder;           // from the picture on standard input to the file on standard output
    // How the source is read for ImageMagick: by itself, or through netpbm where ImageMagick
    // ignores the file's colours (a 1-bit PCX's header palette).
    const char* decoder = "";
};

const Source kSources[] = {
    {"black_first.bmp", [] { return TwoColours(kBlack, kWhite); }, {kBlack, kWhite}, "ppmtobmp -bpp 1 -mapfile=MAP"},
    {"white_first.bmp", [] { return TwoColours(kBlack, kWhite); }, {kWhite, kBlack}, "ppmtobmp -bpp 1 -mapfile=MAP"},
    {"green_yellow.bmp", [] { return TwoColours(kGreen, kYellow); }, {kGreen, kYellow}, "ppmtobmp -bpp 1 -mapfile=MAP"},
    {"blue_red.bmp", [] { return TwoColours(kRed, kBlue); }, {kBlue, kRed}, "ppmtobmp -bpp 1 -mapfile=MAP"},
    {"red_blue.pcx", [] { return TwoColours(kRed, kBlue); }, {kRed, kBlue}, "ppmtopcx -palette=MAP", "pcxtoppm"},
    {"black_white.png", [] { return TwoColours(kWhite, kBlack); }, {}, "ppmtopgm | pgmtopbm | pnmtopng"},
    {"sixteen_bmp.bmp", SixteenColours, {}, "ppmtobmp -bpp 4"},
    {"sixteen_gif.gif", SixteenColours, {}, "ppmtogif"},
    {"sixteen_png.png", SixteenColours, {}, "pnmtopng"},
    {"palette.png", ManyColours, {}, "pnmtopng"},
    {"grey.png", Greys, {}, "ppmtopgm | pnmtopng"},
    {"colour.png", TrueColours, {}, "pnmtopng"},
};

// Stores the source in the folder; false when netpbm failed.
bool Store(const Source& source, const fs::path& folder) {
    const std::string stem = fs::path(source.name).stem().string();
    const fs::path drawn = folder / (stem + ".ppm");
    testing::WriteNetpbmFile(drawn, source.picture());
    std::string command = source.encoder;
    if (const size_t map = command.find("MAP"); map != std::string::npos) {
        const fs::path mapFile = folder / (stem + ".map.ppm");
        NetpbmPicture table{static_cast<int>(source.colourTable.size()), 1, {}, 255, true};
        for (const Rgb& c : source.colourTable) Append(table, c);
        testing::WriteNetpbmFile(mapFile, table);
        command.replace(map, 3, testing::ShellQuoted(mapFile.string()));
    }
    return testing::RunTool("(" + command + ") <" + testing::ShellQuoted(drawn.string()) + " >" +
                            testing::ShellQuoted((folder / source.name).string()));
}

// ---- The operations: each a script (none for -batchconv) and ImageMagick's same operation

struct Operation {
    const char* name;
    std::function<std::string()> script;  // its command lines; none for a conversion without script
    const char* magick;
    bool resamples;
};

const Operation kOperations[] = {
    {"no script", nullptr, "", false},
    {"Flip", [] { return testing::ScriptCommandLine("Flip"); }, "-flop", false},
    {"Resize 50 %", [] { return testing::ScriptCommandLine("Resize", [](PTFuntype& p) { p.Int1 = p.Int2 = 50; }); },
     "-resize 50%", true},
};

// ---- The comparison

// A resized output is compared by the mean colour of each 4 x 4 block (a source block of 8 x 8),
// within this many levels: the filters blend the blocks' edges differently (up to 32 levels), a
// black-and-white source is dithered to black and white again, and a 4-bit one is mapped to
// 16 colours again. Swapped colours of a 1-bit source are off by 128 levels or more.
constexpr int kResizedBlockTolerance = 40;

// The first cell of cell x cell pixels (counted along the rows) whose mean colour in got differs
// from want's by more than tolerance; the pictures are of one size.
std::optional<int> FirstDifferingCell(const NetpbmPicture& got, const NetpbmPicture& want, int cell, int tolerance) {
    const auto mean = [&](const NetpbmPicture& p, int cellX, int cellY, int channel) {
        int sum = 0;
        for (int y = cellY * cell; y < (cellY + 1) * cell; ++y) {
            for (int x = cellX * cell; x < (cellX + 1) * cell; ++x) sum += p.rgb[3 * (y * p.width + x) + channel];
        }
        return sum / (cell * cell);
    };
    for (int cellY = 0; cellY < want.height / cell; ++cellY) {
        for (int cellX = 0; cellX < want.width / cell; ++cellX) {
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(mean(got, cellX, cellY, channel) - mean(want, cellX, cellY, channel)) > tolerance) {
                    return cellY * want.width / cell + cellX;
                }
            }
        }
    }
    return std::nullopt;
}

::testing::AssertionResult Matches(const NetpbmPicture& got, const NetpbmPicture& want, const Operation& operation) {
    if (got.width == 0) return ::testing::AssertionFailure() << "refused";
    if (got.width != want.width || got.height != want.height) {
        return ::testing::AssertionFailure() << "size " << got.width << " x " << got.height;
    }
    const std::optional<int> differs = operation.resamples
                                           ? FirstDifferingCell(got, want, kBlock / 2, kResizedBlockTolerance)
                                           : FirstDifferingCell(got, want, 1, 0);
    if (!differs) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (operation.resamples ? "block " : "pixel ") << *differs << " differs";
}

// ImageMagick's reading of the source after the operation; a source it does not read in its own
// colours is read by netpbm first.
NetpbmPicture Reference(const fs::path& source, const char* decoder, const Operation& operation) {
    fs::path read = source;
    if (*decoder) {
        read += ".ppm";
        const std::string quoted = testing::ShellQuoted(source.string());
        EXPECT_TRUE(testing::RunTool(std::string(decoder) + " " + quoted + " >" + testing::ShellQuoted(read.string())));
    }
    const NetpbmPicture picture = testing::MagickPicture(read, "", operation.magick);
    EXPECT_NE(picture.width, 0) << "ImageMagick refuses " << source;
    return picture;
}

NetpbmPicture ReadWithNetpbm(const fs::path& file) {
    return testing::ParseNetpbm(testing::ToolOutput("tgatoppm " + testing::ShellQuoted(file.string())).value_or(""));
}

// Converts every source of the folder's list to TGA in one batch: by -batchconv, or by
// -batchscript with the operation's script.
testing::CliRun RunBatch(const fs::path& folder, const Operation& operation) {
    const std::map<std::string, std::string> home{{"VANTREL_HOME", folder.string()}};
    if (!operation.script) return testing::RunCli(folder, {"-batchconv", "-totga", "list.txt"}, home);
    testing::WriteFileBytes(folder / "s.qxs", operation.script() + "[Output]\r\nType=7\r\n");
    return testing::RunCli(folder, {"-batchscript", "s.qxs", "list.txt"}, home);
}

void WriteSettings(const fs::path& folder, bool runLength) {
    const std::string settings = "[Convert]\r\nExisting=3\r\n[TGA]\r\nCompression=";
    testing::WriteFileBytes(folder / "vantrel.ini", settings + (runLength ? "1" : "0") + "\r\n");
}

TEST(TgaOutputCliTest, EveryTargaOpensInNetpbmAndImageMagickWithTheSourcesPixels) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("tgatoppm") && testing::HasImageMagick(), "netpbm or ImageMagick");
    const testing::TempFolder folder;
    {
        std::ofstream list(folder / "list.txt", std::ios::binary);
        for (const Source& source : kSources) {
            ASSERT_TRUE(Store(source, folder.Path())) << "netpbm cannot make " << source.name;
            list << (folder / source.name).string() << "\n";
        }
    }
    for (const Operation& operation : kOperations) {
        std::vector<NetpbmPicture> references;
        for (const Source& source : kSources) {
            references.push_back(Reference(folder / source.name, source.decoder, operation));
        }
        for (const bool runLength : {false, true}) {
            WriteSettings(folder.Path(), runLength);
            const testing::CliRun run = RunBatch(folder.Path(), operation);
            ASSERT_EQ(run.status, 0) << operation.name << "\n" << run.out << run.err;
            for (size_t i = 0; i < std::size(kSources); ++i) {
                SCOPED_TRACE(std::string(kSources[i].name) + ", " + operation.name + ", run-length " +
                             (runLength ? "on" : "off"));
                const fs::path output = folder.Path() / fs::path(kSources[i].name).replace_extension(".tga");
                EXPECT_TRUE(Matches(ReadWithNetpbm(output), references[i], operation)) << "netpbm";
                EXPECT_TRUE(Matches(testing::MagickPicture(output, "tga:"), references[i], operation))
                    << "ImageMagick";
            }
        }
    }
}

}  // namespace
}  // namespace vantrel::tga_output_cli
