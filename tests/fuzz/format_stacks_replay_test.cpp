#include <gtest/gtest.h>
#include <tiffio.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coding/tga_header.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/codecs/pnm_reader.h"
#include "conversion/codecs/tga_codec.h"
#include "conversion/imaging_tiff_loader.h"
#include "entries/fuzz_entries.h"
#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/tiff_graphic.h"
#include "formats/readers/tool_oracles.h"
#include "fuzz/corpus_files.h"
#include "imaging/io/formats/ie_pcx_codec.h"
#include "imaging/io/formats/ie_pnm_codec.h"
#include "imaging/io/formats/ie_tga_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel::fuzz {
namespace {

namespace fs = std::filesystem;

// The fuzz entries of one byte format, one per reader stack that decodes it.
struct FormatStacks {
    std::string_view format;
    std::vector<std::string_view> entries;
};

const FormatStacks kPcx{"PCX", {"pcx", "pcx_graphic", "imaging_pcx"}};
const FormatStacks kTga{"TGA", {"tga", "targa_graphic", "imaging_tga"}};
const FormatStacks kPnm{"PNM", {"pnm", "ppm_graphic", "imaging_pnm"}};
// TIFF files, among them the fax-coded ones (see FaxTiffReplay below).
const FormatStacks kTiff{"TIFF", {"tiff_graphic", "imaging_tiff"}};
const FormatStacks* const kFormats[] = {&kPcx, &kTga, &kPnm, &kTiff};

// Every seed and kept finding of any of the format's entries.
std::vector<fs::path> FormatFiles(const FormatStacks& stacks) {
    std::vector<fs::path> files;
    for (std::string_view entry : stacks.entries) {
        for (const fs::path& folder : CorpusFolders(entry)) {
            if (!fs::is_directory(folder)) continue;
            for (const auto& file : fs::directory_iterator(folder)) files.push_back(file.path());
        }
    }
    return files;
}

// A decoded picture as rows of bytes, the same layout whichever stack read it: 1 bit per pixel
// or blue, green, red.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::vector<uint8_t>> rows;
    bool operator==(const DecodedPicture&) const = default;
};

size_t RowBytes(int width, int bitsPerPixel) { return (static_cast<size_t>(width) * bitsPerPixel + 7) / 8; }

std::optional<DecodedPicture> FromBitmap(TBitmap& bitmap) {
    DecodedPicture picture{bitmap.Width(), bitmap.Height(), bitmap.PixelFormat() == pf1bit ? 1 : 24, {}};
    if (bitmap.PixelFormat() != pf1bit && bitmap.PixelFormat() != pf24bit) return std::nullopt;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = bitmap.ScanLine(y);
        picture.rows.emplace_back(row, row + RowBytes(picture.width, picture.bitsPerPixel));
    }
    return picture;
}

std::optional<DecodedPicture> FromIEBitmap(TIEBitmap& bitmap) {
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    if (format != ie1g && format != ie24RGB) return std::nullopt;
    DecodedPicture picture{bitmap.GetWidth(), bitmap.GetHeight(), format == ie1g ? 1 : 24, {}};
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = bitmap.GetScanLine(y);
        picture.rows.emplace_back(row, row + RowBytes(picture.width, picture.bitsPerPixel));
    }
    return picture;
}

// The picture of the conversion core's reader; none when it refuses the bytes.
template <bool (*Read)(TStream&, TBitmap&)>
std::optional<DecodedPicture> ReadWithConversionCore(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    TBitmap bitmap;
    if (!Read(stream, bitmap)) return std::nullopt;
    return FromBitmap(bitmap);
}

bool ReadPcx(TStream& stream, TBitmap& bitmap) { return ReadPcxStream(stream, bitmap, stream.Size(), false); }
bool ReadTga(TStream& stream, TBitmap& bitmap) { return ReadTgaStream(stream, bitmap, false); }
bool ReadPnm(TStream& stream, TBitmap& bitmap) { return ReadPnmStream(stream, bitmap, false); }

// The picture of the imaging library's reader; none when it aborts.
template <void (*Read)(TStream&, TIEBitmap&, TIOParamsVals&, TIECodecProgress&)>
std::optional<DecodedPicture> ReadWithImagingLibrary(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    TIEBitmap bitmap;
    TIOParamsVals params;
    bool aborting = false;
    TIECodecProgress progress;
    progress.Aborting = &aborting;
    Read(stream, bitmap, params, progress);
    if (aborting) return std::nullopt;
    return FromIEBitmap(bitmap);
}

void IEReadPcx(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    IEReadPCXStream(stream, bitmap, params, 0, progress, false);
}
void IEReadTga(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    std::unique_ptr<TIEMask> alpha;
    IEReadTGAStream(stream, bitmap, params, progress, false, alpha, true);
}
void IEReadPnm(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    IEReadPNMStream(stream, bitmap, params, progress, false);
}

bool AnyFile(const std::vector<uint8_t>&) { return true; }
// The imaging library leaves 4-bit and run-length 1-bit Targa pixels undecoded and keeps
// 1-bit rows in file order; the conversion core decodes and mirrors them.
bool TgaOfEightBitsOrMore(const std::vector<uint8_t>& bytes) {
    const std::optional<TTgaHeader> header = ParseTgaHeader(bytes);
    return header && header->Depth >= 8;
}

// A format both the conversion core and the imaging library decode to 1-bit or true-colour
// rows, and the files on which they promise the same pixels.
struct SharedPictures {
    const FormatStacks* stacks;
    std::optional<DecodedPicture> (*conversionCore)(const std::vector<uint8_t>&);
    std::optional<DecodedPicture> (*imagingLibrary)(const std::vector<uint8_t>&);
    bool (*promised)(const std::vector<uint8_t>&);
};

// Each stack's reader of a format sees every input kept for any of them: one that went
// through one reader's fuzzer reaches the others too.
TEST(FormatStacksReplay, EveryFormatFileGoesThroughEveryStack) {
    PrepareFuzzing();
    for (const FormatStacks* format : kFormats) {
        const FormatStacks& stacks = *format;
        const std::vector<fs::path> files = FormatFiles(stacks);
        EXPECT_FALSE(files.empty()) << stacks.format;
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            const std::vector<uint8_t> bytes = FileBytes(file);
            for (std::string_view entry : stacks.entries) {
                const FuzzEntry* fuzzEntry = FindFuzzEntry(entry);
                ASSERT_NE(fuzzEntry, nullptr) << entry;
                fuzzEntry->run(bytes);
            }
        }
    }
}

// A file both stacks accept gives the same pixels. (The imaging library takes layouts the
// conversion core refuses, so only the pictures are compared, not the verdicts.)
class SharedPicturesReplay : public ::testing::TestWithParam<SharedPictures> {};

TEST_P(SharedPicturesReplay, BothStacksDecodeTheSamePixels) {
    PrepareFuzzing();
    int compared = 0;
    for (const fs::path& file : FormatFiles(*GetParam().stacks)) {
        SCOPED_TRACE(file.string());
        const std::vector<uint8_t> bytes = FileBytes(file);
        if (!GetParam().promised(bytes)) continue;
        const std::optional<DecodedPicture> core = GetParam().conversionCore(bytes);
        const std::optional<DecodedPicture> imaging = GetParam().imagingLibrary(bytes);
        if (!core || !imaging) continue;
        EXPECT_TRUE(*core == *imaging);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SharedPicturesReplay,
    ::testing::Values(
        SharedPictures{&kPcx, ReadWithConversionCore<ReadPcx>, ReadWithImagingLibrary<IEReadPcx>, AnyFile},
        SharedPictures{&kTga, ReadWithConversionCore<ReadTga>, ReadWithImagingLibrary<IEReadTga>, TgaOfEightBitsOrMore},
        SharedPictures{&kPnm, ReadWithConversionCore<ReadPnm>, ReadWithImagingLibrary<IEReadPnm>, AnyFile}),
    [](const auto& info) { return std::string(info.param.stacks->format); });

using testing::TRgba;

// The pixels of each stack's reading of a TIFF file; none when the stack refuses it.
std::optional<std::vector<TRgba>> ReadTiffWithFormatsLibrary(const fs::path& file) {
    try {
        TTIFFGraphic graphic;
        graphic.LoadFromFile(file);
        return testing::PixelsOf(graphic);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::vector<TRgba>> ReadTiffWithImagingLibrary(const fs::path& file) {
    const std::vector<uint8_t> bytes = FileBytes(file);
    TZozozUdIO io;
    io.LoadFromBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), ioftTIFF);
    TIEBitmap& bitmap = *io.IEBitmap();
    if (io.Aborting || bitmap.IsEmpty()) return std::nullopt;
    bitmap.SetPixelFormat(ie24RGB);
    std::vector<TRgba> pixels;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        const uint8_t* row = bitmap.GetScanLine(y);
        for (int x = 0; x < bitmap.GetWidth(); ++x) pixels.push_back(TRgba{row[3 * x + 2], row[3 * x + 1], row[3 * x], 255});
    }
    return pixels;
}

std::optional<std::vector<TRgba>> ReadTiffWithConversionCore(const fs::path& file) {
    TBitmap bitmap;
    if (!LoadTiffThroughImaging(file.string(), bitmap)) return std::nullopt;
    return testing::PixelsOf(bitmap);
}

// True for a TIFF file whose first image libtiff reads as fax-coded (modified Huffman, Group 3
// or Group 4).
bool IsFaxTiff(const fs::path& file) {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TIFF* tiff = TIFFOpen(file.c_str(), "r");
    if (tiff == nullptr) return false;
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tiff);
    return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3 ||
           compression == COMPRESSION_CCITTFAX4;
}

// Every fax-coded TIFF seed and finding: each stack that accepts it gives libtiff's pixels. The
// formats library reads one-dimensional rows only, the imaging library and the conversion core
// (which reads TIFF through it) every fax coding.
TEST(FaxTiffReplay, EveryStackThatAcceptsAFaxFileGivesLibtiffsPixels) {
    PrepareFuzzing();
    const struct {
        const char* name;
        std::optional<std::vector<TRgba>> (*read)(const fs::path&);
    } stacks[] = {{"formats", ReadTiffWithFormatsLibrary},
                  {"imaging", ReadTiffWithImagingLibrary},
                  {"conversion", ReadTiffWithConversionCore}};
    std::vector<int> compared(std::size(stacks));
    for (const fs::path& file : FormatFiles(kTiff)) {
        if (!IsFaxTiff(file)) continue;
        SCOPED_TRACE(file.string());
        const std::vector<TRgba> expected = testing::LibtiffPixels(file);
        ASSERT_FALSE(expected.empty());
        for (size_t stack = 0; stack < std::size(stacks); ++stack) {
            const std::optional<std::vector<TRgba>> pixels = stacks[stack].read(file);
            if (!pixels) continue;
            EXPECT_EQ(testing::FirstDifference(*pixels, expected), -1) << stacks[stack].name;
            ++compared[stack];
        }
    }
    // The seeds hold modified Huffman, Group 3 one- and two-dimensional and Group 4 files.
    EXPECT_GE(compared[0], 5);
    EXPECT_GE(compared[1], 7);
    EXPECT_GE(compared[2], 7);
}

}  // namespace
}  // namespace vantrel::fuzz
