#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coding/tga_header.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/codecs/pnm_reader.h"
#include "conversion/codecs/tga_codec.h"
#include "fuzz/corpus_files.h"
#include "entries/fuzz_entries.h"
#include "imaging/io/formats/ie_pcx_codec.h"
#include "imaging/io/formats/ie_pnm_codec.h"
#include "imaging/io/formats/ie_tga_codec.h"
#include "imaging/io/io_params_vals.h"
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
const FormatStacks* const kFormats[] = {&kPcx, &kTga, &kPnm};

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

}  // namespace
}  // namespace vantrel::fuzz
