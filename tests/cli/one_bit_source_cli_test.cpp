#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/script_lines.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/giflib_oracle.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/oracles/libpng_oracle.h"
#include "support/oracles/netpbm_oracle.h"
#include "support/temp_folder.h"

// Scripts read a GIF or PNG source with its details, among them one bit per sample for a
// two-colour GIF or a 1-bit PNG. The PNG and TGA outputs of such a source keep its colours,
// and only a black-and-white source is dithered to black and white.
namespace vantrel::one_bit_source_cli {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 32;
constexpr int kHeight = 16;

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

// ---- The sources: 1-bit PNG files and two-entry GIF files, written by libpng and giflib

// Stripes of 1, 2, 3 ... pixels alternating between index 0 and 1, so that a resize blends them.
bool StripeIndex(int x) {
    int width = 1;
    int index = 0;
    for (int start = 0; start + width <= x; start += width++) index ^= 1;
    return index != 0;
}

std::vector<uint8_t> TwoEntryGif(GifColorType first, GifColorType second, bool striped) {
    testing::GifFrameOrder frame;
    frame.width = kWidth;
    frame.height = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) frame.indices.push_back(striped && StripeIndex(x) ? 1 : 0);
    }
    return testing::EncodeWithGiflib(kWidth, kHeight, {first, second}, {frame});
}

// A 1-bit PNG: grey (no palette) or of the palette given as red, green, blue bytes.
std::vector<uint8_t> OneBitPng(std::vector<uint8_t> palette, bool striped) {
    testing::PngEncodeRequest request;
    request.Width = kWidth;
    request.Height = kHeight;
    request.ColorType = palette.empty() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
    request.BitDepth = 1;
    request.Palette = std::move(palette);
    for (int y = 0; y < kHeight; ++y) {
        for (int byte = 0; byte < kWidth / 8; ++byte) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                bits = static_cast<uint8_t>(bits << 1 | (striped && StripeIndex(byte * 8 + bit)));
            }
            request.Samples.push_back(bits);
        }
    }
    return testing::EncodeWithLibpng(request);
}

struct Source {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
};

const Source kSources[] = {
    {"redblue.gif", [] { return TwoEntryGif({255, 0, 0}, {0, 0, 255}, true); }},
    {"redgif.gif", [] { return TwoEntryGif({255, 0, 0}, {255, 255, 255}, false); }},
    {"redpng.png", [] { return OneBitPng({255, 0, 0}, false); }},
    {"bwgif.gif", [] { return TwoEntryGif({0, 0, 0}, {255, 255, 255}, true); }},
    {"bwpng.png", [] { return OneBitPng({}, true); }},
};

const Source& SourceNamed(std::string_view name) {
    for (const Source& source : kSources) {
        if (source.name == name) return source;
    }
    throw std::invalid_argument(std::string(name));
}

// ---- The scripts

using testing::ScriptCommandLine;

// Three quarters of the size with the default (blending) filter.
std::string ResizeLine() {
    return ScriptCommandLine("Resize", [](PTFuntype& p) { p.Int1 = p.Int2 = 75; });
}

struct Script {
    const char* name;
    std::function<std::string()> lines;
};

const Script kFlip{"Flip", [] { return ScriptCommandLine("Flip"); }};
const Script kResize{"Resize", ResizeLine};
// Resized, then tinted red: greys become colours.
const Script kResizeAndTint{"ResizeAndTint", [] {
                                const auto tint = [](PTFuntype& p) { p.Int2 = p.Int3 = -80; };
                                return ResizeLine() + ScriptCommandLine("RGB", tint);
                            }};

// ---- What the output must show

enum class Expect {
    RedOrBlue,         // every pixel red or blue, both present
    RedBlueBlends,     // every pixel a blend of red and blue (no black, white or grey), both pure ones present
    Red,               // every pixel red
    BlackWhiteDither,  // every pixel black or white, both present, stored at one bit (TGA: 8-bit grey)
    Coloured,          // some pixel neither black, white nor grey
};

bool Present(const std::vector<Rgb>& pixels, const Rgb& colour) {
    return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
}

::testing::AssertionResult Shows(const std::vector<Rgb>& pixels, Expect expect) {
    if (pixels.empty()) return ::testing::AssertionFailure() << "no pixels decoded";
    const auto every = [&](const std::function<bool(const Rgb&)>& test) -> ::testing::AssertionResult {
        for (const Rgb& p : pixels) {
            if (!test(p)) return ::testing::AssertionFailure() << "pixel " << p.red << "," << p.green << "," << p.blue;
        }
        return ::testing::AssertionSuccess();
    };
    const auto both = [&](const Rgb& a, const Rgb& b) -> ::testing::AssertionResult {
        if (Present(pixels, a) && Present(pixels, b)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "one of the two colours is missing";
    };
    switch (expect) {
    case Expect::RedOrBlue:
        if (auto r = every([](const Rgb& p) { return p == kRed || p == kBlue; }); !r) return r;
        return both(kRed, kBlue);
    case Expect::RedBlueBlends:
        if (auto r = every([](const Rgb& p) { return p.green == 0 && std::abs(p.red + p.blue - 255) <= 2; }); !r) {
            return r;
        }
        return both(kRed, kBlue);
    case Expect::Red: return every([](const Rgb& p) { return p == kRed; });
    case Expect::BlackWhiteDither:
        if (auto r = every([](const Rgb& p) { return p == kBlack || p == kWhite; }); !r) return r;
        return both(kBlack, kWhite);
    case Expect::Coloured:
        for (const Rgb& p : pixels) {
            if (p.red != p.green || p.green != p.blue) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "every pixel is grey";
    }
    return ::testing::AssertionFailure();
}

std::vector<Rgb> PixelsOf(const std::vector<uint8_t>& samples, size_t channels) {
    std::vector<Rgb> pixels;
    for (size_t at = 0; at + channels <= samples.size(); at += channels) {
        pixels.push_back(Rgb{samples[at], samples[at + 1], samples[at + 2]});
    }
    return pixels;
}

std::vector<uint8_t> FileBytes(const fs::path& file) {
    const std::string bytes = testing::ReadFileBytes(file);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The output as libpng reads it; the dither is stored at one bit.
void CheckPng(const fs::path& file, Expect expect) {
    EXPECT_TRUE(Shows(PixelsOf(testing::DecodeRgbaWithLibpng(file), 4), expect)) << file;
    if (expect != Expect::BlackWhiteDither) return;
    const std::optional<testing::TOraclePng> png = testing::DecodePng(FileBytes(file));
    ASSERT_TRUE(png.has_value()) << file;
    EXPECT_EQ(png->bitDepth, 1) << file;
}

// The output as netpbm and ImageMagick read it; the dither is stored as 8-bit grey.
void CheckTga(const fs::path& file, Expect expect) {
    const std::optional<std::string> ppm = testing::ToolOutput("tgatoppm " + testing::ShellQuoted(file.string()));
    ASSERT_TRUE(ppm.has_value()) << "netpbm refuses " << file;
    EXPECT_TRUE(Shows(PixelsOf(testing::ParseNetpbm(*ppm).rgb, 3), expect)) << "netpbm: " << file;
    const std::optional<std::vector<uint8_t>> magick = testing::MagickRgba(file, "tga:");
    ASSERT_TRUE(magick.has_value()) << "ImageMagick refuses " << file;
    EXPECT_TRUE(Shows(PixelsOf(*magick, 4), expect)) << "ImageMagick: " << file;
    if (expect != Expect::BlackWhiteDither) return;
    const std::vector<uint8_t> bytes = FileBytes(file);
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ(bytes[2], 3) << file;  // grey
    EXPECT_EQ(bytes[16], 8) << file;
}

struct Output {
    int type;  // of the script's [Output] section
    const char* extension;
    void (*check)(const fs::path&, Expect);
};

const Output kOutputs[] = {{4, ".png", CheckPng}, {7, ".tga", CheckTga}};

struct Case {
    const char* source;
    const Script& script;
    Expect expect;
};

const Case kCases[] = {
    {"redblue.gif", kFlip, Expect::RedOrBlue},
    {"redblue.gif", kResize, Expect::RedBlueBlends},
    {"redgif.gif", kFlip, Expect::Red},
    {"redpng.png", kFlip, Expect::Red},
    {"bwgif.gif", kResize, Expect::BlackWhiteDither},
    {"bwpng.png", kResize, Expect::BlackWhiteDither},
    {"bwpng.png", kResizeAndTint, Expect::Coloured},
};

bool HasOracles() { return testing::HasTool("tgatoppm") && testing::HasImageMagick(); }

// A folder with the settings (outputs replace what is there) and the script.
struct ScriptFolder {
    testing::TempFolder folder;
    fs::path script;
    ScriptFolder(const Script& s, const Output& output) : script(folder / "s.qxs") {
        testing::WriteFileBytes(folder / "vantrel.ini", "[Convert]\r\nExisting=3\r\n");
        testing::WriteFileBytes(script, s.lines() + "[Output]\r\nType=" + std::to_string(output.type) + "\r\n");
    }
    fs::path WriteSource(const Source& source) const {
        const std::vector<uint8_t> bytes = source.bytes();
        testing::WriteFileBytes(folder / source.name, std::string(bytes.begin(), bytes.end()));
        return folder / source.name;
    }
    testing::CliRun Run(const std::vector<std::string>& arguments) const {
        return testing::RunCli(folder.Path(), arguments, {{"VANTREL_HOME", folder.Path().string()}});
    }
};

TEST(OneBitSourceCliTest, ScriptOnOnePictureKeepsItsColoursOrDithersBlackAndWhite) {
    VANTREL_REQUIRE_ORACLE(HasOracles(), "tgatoppm or ImageMagick");
    for (const Output& output : kOutputs) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.source) + " through " + c.script.name + " to " + output.extension);
            const ScriptFolder folder(c.script, output);
            const fs::path source = folder.WriteSource(SourceNamed(c.source));
            const testing::CliRun run = folder.Run({"-docmd", source.string(), folder.script.string()});
            ASSERT_EQ(run.status, 0) << run.out << run.err;
            output.check(fs::path(source).replace_extension(output.extension), c.expect);
        }
    }
}

// The batch writes beside the list; each file is written by what its own reader found, a
// black-and-white source after and before a coloured one.
TEST(OneBitSourceCliTest, BatchScriptKeepsEachPicturesColoursOrDithersBlackAndWhite) {
    VANTREL_REQUIRE_ORACLE(HasOracles(), "tgatoppm or ImageMagick");
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.extension);
        const ScriptFolder folder(kResize, output);
        std::ofstream list(folder.folder / "list.txt", std::ios::binary);
        for (const char* name : {"bwpng.png", "redblue.gif", "bwgif.gif"}) {
            list << folder.WriteSource(SourceNamed(name)).string() << "\n";
        }
        list.close();
        const testing::CliRun run = folder.Run({"-batchscript", folder.script.string(), "list.txt"});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        for (const Case& c : kCases) {
            if (&c.script != &kResize) continue;
            output.check(folder.folder.Path() / fs::path(c.source).replace_extension(output.extension), c.expect);
        }
    }
}

}  // namespace
}  // namespace vantrel::one_bit_source_cli
