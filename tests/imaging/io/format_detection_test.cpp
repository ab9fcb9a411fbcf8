/*
 * Tests how picture formats are recognised: IEFindStreamFormat judges a stream by its bytes, and
 * IEFindFileFormat judges a file, optionally also requiring the file's extension to agree with
 * what the content shows. Files made by ImageMagick cover the common formats and a few encoding
 * variants of each. Hand-built byte sequences probe the edges of each signature: minimum sizes,
 * offsets that must lie inside the stream, and counts that must stay in range. Other tests check
 * that detection leaves the stream position where it was, that formats registered at run time are
 * tried with their own type and can be removed again, and how the registry looks up extensions and
 * stores texts.
 */
#include "imaging/io/ie_format_detection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/io/ie_file_format_registry.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::HasTool;
using testing::RunTool;
using testing::TempFolder;

std::vector<uint8_t> BytesOfText(std::string_view text) { return {text.begin(), text.end()}; }

// Detection by content alone, with no file name involved, so extension rules never apply here.
TIOFileType FormatOf(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    return IEFindStreamFormat(stream);
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Each test gets its own TempFolder, so files made under the same name by different tests do not
// meet.
class ConvertedFiles : public ::testing::Test {
protected:
    // A small picture written by ImageMagick; the name's extension chooses the format.
    std::filesystem::path Make(const std::string& name, const std::string& options = "") {
        const auto path = folder_ / name;
        // The path is single-quoted for the shell. EXPECT rather than ASSERT lets the caller still
        // get a path and report the detection result for that name.
        EXPECT_TRUE(RunTool("convert -size 9x7 gradient:red-blue " + options + " '" + path.string() + "'")) << name;
        return path;
    }
    TempFolder folder_;
};

TEST_F(ConvertedFiles, FormatsAreFoundByContentWithAndWithoutTheExtensionCheck) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert"), "ImageMagick convert");
    // The rows named b.* change the encoding within a format (run-length TGA, a 16-colour palette
    // BMP, big-endian TIFF), so that a signature is not matched against only one writer's variant.
    // The three PNM extensions all map to ioftPXM.
    const struct {
        const char* name;
        const char* options;
        TIOFileType expected;
    } cases[] = {
        {"a.jpg", "", ioftJPEG},   {"a.png", "", ioftPNG},   {"a.gif", "", ioftGIF},
        {"a.bmp", "", ioftBMP},    {"a.tif", "", ioftTIFF},  {"a.pcx", "", ioftPCX},
        {"a.tga", "", ioftTGA},    {"a.ppm", "", ioftPXM},   {"a.pgm", "", ioftPXM},
        {"a.pbm", "", ioftPXM},    {"a.psd", "", ioftPSD},   {"a.ico", "", ioftICO},
        {"b.tga", "-compress RLE", ioftTGA}, {"b.bmp", "-colors 16 -type Palette", ioftBMP},
        {"b.tif", "-define tiff:endian=msb", ioftTIFF},
    };
    for (const auto& c : cases) {
        const auto path = Make(c.name, c.options);
        // The extension always matches the content here, so the result must be the same with the
        // check on and off.
        EXPECT_EQ(IEFindFileFormat(path, true), c.expected) << c.name;
        EXPECT_EQ(IEFindFileFormat(path, false), c.expected) << c.name;
    }
}

TEST_F(ConvertedFiles, TheExtensionCheckRefusesAMismatchExceptForIconsAndCursors) {
    VANTREL_REQUIRE_ORACLE(HasTool("convert"), "ImageMagick convert");
    const auto jpegNamedPng = folder_ / "photo.png";
    const auto jpeg = Make("photo.jpg");
    std::filesystem::rename(jpeg, jpegNamedPng);
    // With the check on, JPEG content under a .png name gives no type at all; without the check,
    // the content alone decides.
    EXPECT_EQ(IEFindFileFormat(jpegNamedPng, true), ioftUnknown);
    EXPECT_EQ(IEFindFileFormat(jpegNamedPng, false), ioftJPEG);

    const auto icon = Make("icon.ico");
    const auto iconNamedCur = folder_ / "icon.cur";
    const auto iconNamedPng = folder_ / "icon.png";
    std::filesystem::copy_file(icon, iconNamedCur);
    std::filesystem::copy_file(icon, iconNamedPng);
    // Under the check, an icon takes the type its name gives, CUR or PNG, where another format
    // would be refused. Without the check, the content gives ICO.
    EXPECT_EQ(IEFindFileFormat(iconNamedCur, true), ioftCUR);
    EXPECT_EQ(IEFindFileFormat(iconNamedPng, true), ioftPNG);
    EXPECT_EQ(IEFindFileFormat(iconNamedPng, false), ioftICO);
    // A name that no format lists takes no type under the check.
    const auto iconNamedXyz = folder_ / "icon.xyz";
    std::filesystem::copy_file(icon, iconNamedXyz);
    EXPECT_EQ(IEFindFileFormat(iconNamedXyz, true), ioftUnknown);
    EXPECT_EQ(IEFindFileFormat(iconNamedXyz, false), ioftICO);
}

// An empty name and a path in a folder that does not exist both give ioftUnknown instead of
// raising.
TEST(FormatDetection, MissingOrEmptyNamesGiveUnknownWithoutRaising) {
    EXPECT_EQ(IEFindFileFormat("", true), ioftUnknown);
    EXPECT_EQ(IEFindFileFormat("/nonexistent/folder/picture.png", false), ioftUnknown);
}

// Builds a little-endian TIFF whose only directory holds the given SHORT entries.
std::vector<uint8_t> TiffWithShorts(const std::vector<std::pair<uint16_t, uint16_t>>& shorts) {
    // A little-endian TIFF header whose first directory starts at offset 8, right after these
    // eight bytes.
    std::vector<uint8_t> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    // The entry count is a 16-bit value, but only its low byte is set, so fewer than 256 entries
    // fit.
    bytes.push_back(static_cast<uint8_t>(shorts.size()));
    bytes.push_back(0);
    for (const auto& [tag, value] : shorts) {
        // Each 12-byte entry is the tag, type 3 (SHORT), count 1, and the value in the first two
        // bytes of the value field.
        const uint8_t entry[12] = {uint8_t(tag), uint8_t(tag >> 8), 3, 0, 1, 0, 0, 0, uint8_t(value), uint8_t(value >> 8), 0, 0};
        bytes.insert(bytes.end(), entry, entry + 12);
    }
    bytes.insert(bytes.end(), 8, 0);  // next offset and some data after it
    return bytes;
}

TEST(FormatDetection, CameraRawTiffIsRawOnlyWhenTheNameSaysSo) {
    TempFolder folder;
    // Tags 256 and 257 give a 160 x 120 picture; the two directories differ only in the value of
    // tag 262.
    const auto raw = TiffWithShorts({{256, 160}, {257, 120}, {262, 32803}});
    EXPECT_EQ(FormatOf(raw), ioftUnknown);  // the camera-raw identification is not part of this test set
    const auto plain = TiffWithShorts({{256, 160}, {257, 120}, {262, 2}});
    ASSERT_EQ(FormatOf(plain), ioftTIFF);
    // The content is a plain TIFF, yet the .nef name makes it RAW both with and without the
    // extension check.
    WriteFile(folder / "camera.nef", plain);
    EXPECT_EQ(IEFindFileFormat(folder / "camera.nef", true), ioftRAW);
    EXPECT_EQ(IEFindFileFormat(folder / "camera.nef", false), ioftRAW);
}

// Zero-fills up to size; the callers only ever grow the vector with it.
std::vector<uint8_t> Padded(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

TEST(FormatDetection, SignaturesBuiltByHand) {
    std::vector<uint8_t> emf(120, 0);
    emf[0] = 1;
    emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
    const std::vector<uint8_t> wmfHeader = {1, 0, 9, 0, 0, 3, 40, 0, 0, 0, 2, 0, 8, 0, 0, 0, 0, 0};
    std::vector<uint8_t> placeableWmf = {0xD7, 0xCD, 0xC6, 0x9A};
    placeableWmf.resize(22, 0);
    placeableWmf.insert(placeableWmf.end(), wmfHeader.begin(), wmfHeader.end());
    // The 12 in dcx is a page offset inside the padded 40-byte stream; dcxOutside points to 200 in
    // a 12-byte stream with no padding.
    std::vector<uint8_t> dcx = {0xB1, 0x68, 0xDE, 0x3A, 12, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> dcxOutside = {0xB1, 0x68, 0xDE, 0x3A, 200, 0, 0, 0, 0, 0, 0, 0};
    // An icon directory of 6 bytes and one 16-byte entry. Byte 18 starts the image data offset,
    // here 22, right after the directory.
    std::vector<uint8_t> cursor = {0, 0, 2, 0, 1, 0, 16, 16, 0, 0, 1, 0, 1, 0, 40, 0, 0, 0, 22, 0, 0, 0};
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        TIOFileType expected;
    } cases[] = {
        {"stream header TIFF", Padded(BytesOfText("TIFF"), 40), ioftTIFF},
        {"stream header JFIF", Padded(BytesOfText("JFIF"), 40), ioftJPEG},
        {"stream header PCX2", Padded(BytesOfText("PCX2"), 40), ioftPCX},
        {"legacy PCX header", Padded(BytesOfText("PCX"), 8), ioftPCX},
        {"PCX version byte", Padded({0x0A, 5}, 129), ioftPCX},
        {"PCX of 128 bytes", Padded({0x0A, 5}, 128), ioftUnknown},
        {"JPEG after junk", Padded({1, 2, 3, 0xFF, 0xD8, 0xFF, 0xE0}, 40), ioftJPEG},
        {"JPEG too far in", [] { auto b = Padded({}, 100); b.insert(b.end(), {0xFF, 0xD8, 0xFF, 0}); return b; }(),
         ioftUnknown},
        {"JP2 signature box", Padded({0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A}, 40), ioftJP2},
        {"J2K code stream", Padded({0xFF, 0x4F, 0xFF, 0x51}, 40), ioftJ2K},
        {"AVI", Padded(BytesOfText(std::string_view("RIFF\x10\0\0\0AVI LIST", 16)), 40), ioftAVI},
        {"WAVE is not AVI", Padded(BytesOfText(std::string_view("RIFF\x10\0\0\0WAVEfmt ", 16)), 40), ioftUnknown},
        {"DCX", Padded(dcx, 40), ioftDCX},
        {"DCX page outside", dcxOutside, ioftUnknown},
        {"WMF", Padded(wmfHeader, 40), ioftWMF},
        {"placeable WMF", Padded(placeableWmf, 60), ioftWMF},
        {"EMF", emf, ioftEMF},
        {"PSD", Padded({'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 4, 0, 8, 0, 3}, 40),
         ioftPSD},
        {"PSD of 25 channels", Padded({'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 4, 0, 0, 0, 4, 0, 8, 0, 3}, 40),
         ioftUnknown},
        {"cursor", Padded(cursor, 62), ioftCUR},
        {"cursor data inside its directory", [&] { auto b = Padded(cursor, 62); b[18] = 10; return b; }(), ioftUnknown},
        {"PNM with comment", BytesOfText("P2\n# made by hand\n3 2\n255\n0 1 2 3 4 5\n"), ioftPXM},
        {"PNM without height", BytesOfText("P2\n3 x\n255\n0 1 2\n"), ioftUnknown},
        {"empty", {}, ioftUnknown},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatOf(c.bytes), c.expected) << c.what;
}

// The stream starts at 20, where the GIF bytes begin, so detection reads from the current
// position.
TEST(FormatDetection, SizeTestsUseTheWholeStreamAndThePositionIsKept) {
    // A GIF signature 20 bytes into a 33-byte stream: the size test counts the whole stream.
    auto bytes = Padded({}, 20);
    const auto gif = Padded(BytesOfText("GIF89a"), 13);
    bytes.insert(bytes.end(), gif.begin(), gif.end());
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(20);
    EXPECT_EQ(IEFindStreamFormat(stream), ioftGIF);
    // The position is put back both after a match and after a miss.
    EXPECT_EQ(stream.Position(), 20);
    const auto unknown = Padded(BytesOfText("nothing to see here"), 300);
    TReadOnlyMemoryStream other(unknown.data(), static_cast<int64_t>(unknown.size()));
    other.SetPosition(7);
    EXPECT_EQ(IEFindStreamFormat(other), ioftUnknown);
    EXPECT_EQ(other.Position(), 7);
}

TEST(FormatDetection, RegisteredContentTestsRunAfterTheBuiltInOnes) {
    constexpr TIOFileType kCustom = 90;
    TIEFileFormatEntry entry;
    entry.FileType = kCustom;
    entry.FullName = "Custom";
    entry.Extensions = "CST";
    TIOFileType askedFor = 0;
    // The function receives the type it was registered under, which askedFor records.
    entry.TryFunction = [&](TStream& stream, TIOFileType type) {
        askedFor = type;
        char first = 0;
        stream.Read(&first, 1);  // the detection puts the position back
        return first == 'Z';
    };
    IERegisterFileFormat(entry);
    const auto custom = Padded(BytesOfText("Zzz"), 40);
    EXPECT_EQ(FormatOf(custom), kCustom);
    EXPECT_EQ(askedFor, kCustom);
    EXPECT_EQ(FormatOf(Padded(BytesOfText("Yzz"), 40)), ioftUnknown);
    // Unregistering removes both the content test and the registry entry.
    IEUnregisterFileFormat(kCustom);
    EXPECT_EQ(FormatOf(custom), ioftUnknown);
    EXPECT_EQ(IEGetFileFormatEntry(kCustom), nullptr);
}

TEST(FileFormatRegistry, ExtensionsAreFoundInAnyCaseWithOrWithoutADot) {
    // Lookups ignore case and accept at most one leading dot.
    for (const char* ext : {"TIFF", ".tiff", "tIf", ".XIF"}) EXPECT_EQ(IEFileTypeOfExtension(ext), ioftTIFF) << ext;
    EXPECT_EQ(IEFindFileFormatByExt("..tif"), nullptr);
    EXPECT_EQ(IEFindFileFormatByExt("xyz"), nullptr);
    EXPECT_EQ(IEFindFileFormatByExt(""), nullptr);
    EXPECT_EQ(IEFileTypeOfExtension("eps"), ioftPS);
    // TIFF lists six extensions, so index 5 is its last and index 6 gives an empty text, as an
    // unused type does.
    EXPECT_EQ(IEGetFileFormatExtCount(ioftRAW), 12);
    EXPECT_EQ(IEGetFileFormatExt(ioftTIFF, 5), "XIF");
    EXPECT_EQ(IEGetFileFormatExt(ioftTIFF, 6), "");
    EXPECT_EQ(IEGetFileFormatExt(22, 0), "");
    ASSERT_NE(IEGetFileFormatEntry(ioftJ2K), nullptr);
    EXPECT_EQ(IEGetFileFormatEntry(ioftJ2K)->FullName, "JPEG2000 Code Stream");
    EXPECT_EQ(IEGetFileFormatEntry(ioftJ2K)->DialogPages, iepJ2000);
    EXPECT_TRUE(IEGetFileFormatEntry(ioftJ2K)->Internal);
}

// Longer names and extension lists are cut to 80 characters when registered.
TEST(FileFormatRegistry, RegisteredTextsAreCutTo80Characters) {
    TIEFileFormatEntry entry;
    entry.FileType = 91;
    entry.FullName = std::string(100, 'n');
    entry.Extensions = std::string(100, 'E');
    IERegisterFileFormat(entry);
    EXPECT_EQ(IEGetFileFormatEntry(91)->FullName.size(), 80u);
    EXPECT_EQ(IEGetFileFormatEntry(91)->Extensions.size(), 80u);
    IEUnregisterFileFormat(91);
}

}  // namespace
}  // namespace vantrel
