/*
 * Loads a TIFF picture strip by strip into this graphic, and answers image info for any directory
 * in the file's chain. LoadFromStream drives the path. ReadDirectory and ReadProperties fill
 * imageProperties_. CheckLayout and the strip checks refuse what cannot be shown. ConfigureColors
 * sets the colour manager's source and target, and CreateDecoder picks the strip decoder.
 * LoadStrips then reads and decodes each strip, undoes the predictor and converts each row into a
 * scan line. imageProperties_ is the state every step shares, so order matters: BytesPerLine must
 * be set before CreateDecoder and the strip checks, and every check runs before SizeForTarget
 * makes the picture.
 */
#include "formats/readers/tiff_graphic.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>
#include <string>

#include "coding/picture_data_worth.h"
#include "coding/tiff_fill_order.h"
#include "formats/decoders/ccitt_decoders.h"
#include "formats/decoders/lz77_decoder.h"
#include "formats/decoders/lzw_decoders.h"
#include "formats/decoders/run_length_decoders.h"
#include "formats/decoders/thunder_decoder.h"
#include "formats/decoders/tiff_jpeg_decoder.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/stream_bounds.h"
#include "platform/read_warnings.h"

namespace vantrel {

namespace {

// A ColorMap with more values than this raises an invalid palette error before any palette is
// built.
constexpr uint32_t kMaxColorMapValues = 788;

enum TiffTag : uint16_t {
    tagImageWidth = 256,
    tagImageLength = 257,
    tagBitsPerSample = 258,
    tagCompression = 259,
    tagPhotometric = 262,
    tagFillOrder = 266,
    tagStripOffsets = 273,
    tagSamplesPerPixel = 277,
    tagRowsPerStrip = 278,
    tagStripByteCounts = 279,
    tagXResolution = 282,
    tagYResolution = 283,
    tagPlanarConfiguration = 284,
    tagT4Options = 292,
    tagResolutionUnit = 296,
    tagPredictor = 317,
    tagColorMap = 320,
    tagTileWidth = 322,
    tagTileLength = 323,
    tagExtraSamples = 338,
    tagJPEGTables = 347,
    tagYCbCrCoefficients = 529,
    tagYCbCrSubsampling = 530,
};

// Maps the Compression tag's value to the kind the load uses. Codes 8 and 32946 both give ckLZ77,
// and any unlisted code gives ckUnknown, which CreateDecoder refuses.
TCompressionKind CompressionKindOf(uint32_t value) {
    switch (value) {
        case 1: return ckNone;
        case 2: return ckHuffmanRLE;
        case 3: return ckFax3;
        case 4: return ckFax4;
        case 5: return ckLZW;
        case 6: return ckOldJPEG;
        case 7: return ckJPEG;
        case 8:
        case 32946: return ckLZ77;
        case 32766: return ckNeXT;
        case 32771: return ckHuffmanRLEW;
        case 32773: return ckPackBits;
        case 32809: return ckThunderscan;
        case 32895: return ckIT8CTPad;
        case 32896: return ckIT8LW;
        case 32897: return ckIT8MP;
        case 32898: return ckIT8BL;
        case 32908: return ckPixarFilm;
        case 32909: return ckPixarLog;
        case 32947: return ckDCS;
        case 34661: return ckJBIG;
        default: return ckUnknown;
    }
}

// Maps the Photometric value to a scheme. 0 and 1 both give grey, and ReadProperties records
// MinIsWhite separately. RGB turns into RGBA from four samples up. Unlisted values give schNone,
// which SamplesFit refuses, so CheckLayout raises.
TSchemeCode SchemeOf(uint32_t photometric, uint32_t samples) {
    switch (photometric) {
        case 0:
        case 1: return schGray;
        case 2: return samples < 4 ? schRGB : schRGBA;
        case 3: return schIndexed;
        case 5: return schCMYK;
        case 6: return schYCbCr;
        case 8: return schCIELab;
        default: return schNone;
    }
}

// Whether the scheme's rows can have that many samples per pixel (grey may carry an alpha).
bool SamplesFit(TSchemeCode scheme, uint8_t samples) {
    switch (scheme) {
        case schGray: return samples == 1 || samples == 2;
        case schIndexed: return samples == 1;
        case schRGB:
        case schCIELab:
        case schYCbCr: return samples == 3;
        case schRGBA:
        case schCMYK: return samples == 4;
        default: return false;
    }
}

// Bilevel and 4-bit rows keep their depth; every other depth is shown with 8-bit samples.
uint8_t TargetBitsFor(uint8_t bits, uint8_t samples) {
    // For example, one 2-bit sample gives 4, one 16-bit sample gives 8, and three samples of any
    // depth give 8.
    if (samples == 1 && bits == 1) return 1;
    if (samples == 1 && bits <= 4) return 4;
    return 8;
}

// Each reports by exception; being [[noreturn]] lets callers such as CreateDecoder's default case
// end without a return.
[[noreturn]] void RaiseInvalidTiff() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kTiffLabel}); }
[[noreturn]] void RaiseStripsTooShort() { RaiseInvalidGraphicFmt(kStripsTooShort, {kTiffLabel}); }
[[noreturn]] void RaiseUnsupportedCompression() {
    RaiseInvalidGraphicFmt(kNotSupported, {kCompressionSchemePhrase, kTiffLabel});
}

// Reads the strip's coded bytes (packed holds their count) from the stream's position and decodes
// them into rows; answers the bytes the decoder wrote, where it tells (MovesDestPastOutput).
size_t DecodeStrip(TStream& stream, TDecoder& decoder, std::vector<uint8_t>& packed, std::vector<uint8_t>& rows,
                    uint32_t fillOrder, uint32_t compression) {
    stream.ReadBuffer(packed.data(), static_cast<int64_t>(packed.size()));
    // The bit order is put right on the packed bytes before the decoder sees them.
    RestoreTiffBitOrder(packed, fillOrder, compression);
    const uint8_t* source = packed.data();
    uint8_t* dest = rows.data();
    decoder.Decode(source, dest, static_cast<int32_t>(packed.size()), static_cast<int32_t>(rows.size()));
    // Decode advances dest through rows, so the distance it moved is the count of bytes written.
    return static_cast<size_t>(dest - rows.data());
}

// Runs the decoder's end when the load leaves, also by an exception.
class DecoderSession {
public:
    // A null decoder, which CreateDecoder answers for uncompressed strips, makes both the start
    // and the end do nothing.
    explicit DecoderSession(TDecoder* decoder) : decoder_(decoder) {
        if (decoder_ != nullptr) decoder_->DecodeInit();
    }
    ~DecoderSession() {
        if (decoder_ != nullptr) decoder_->DecodeEnd();
    }
    DecoderSession(const DecoderSession&) = delete;
    DecoderSession& operator=(const DecoderSession&) = delete;

private:
    TDecoder* decoder_;
};

}  // namespace

// Sniffs without consuming anything. It accepts when more than 8 bytes remain, the header reads as
// TIFF, and the first directory offset lies inside the stream counted from the start position. The
// position is restored in every case.
bool TTIFFGraphic::AcceptsStream(TStream& stream) {
    const int64_t start = stream.Position();
    bool accepted = false;
    if (BytesLeft(stream) > 8) {
        TTiffImageDirectory directory(stream, start);
        uint32_t firstOffset = 0;
        accepted = directory.ReadHeader(firstOffset) && int64_t{firstOffset} < stream.Size() - start;
    }
    stream.SetPosition(start);
    return accepted;
}

bool TTIFFGraphic::ReadDirectory(TStream& stream, TTiffImageDirectory& directory, uint32_t imageIndex) {
    uint32_t offset = 0;
    if (!directory.ReadHeader(offset)) return false;
    // 42 is the header number ReadHeader has just checked.
    imageProperties_.Version = 42;
    imageProperties_.FirstIFD = offset;
    if (directory.BigEndian()) imageProperties_.Flags |= ifBigEndian;
    // The chain may loop; each directory is visited once.
    std::set<uint32_t> visited{offset};
    // Each step follows one next-directory link, so imageIndex 2 follows two links. A zero link,
    // or one already visited, means the chain has no such image.
    for (; imageIndex > 0; --imageIndex) {
        offset = directory.NextOffset(offset);
        if (offset == 0 || !visited.insert(offset).second) return false;
    }
    // FirstIFD ends as the chosen directory's offset, not the header's.
    imageProperties_.FirstIFD = offset;
    return directory.Read(offset);
}

// Fills the properties of the chosen image. It answers false when the directory cannot be read or
// the image lacks a width or height.
bool TTIFFGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    // The directory is based at the current position, so every offset is taken relative to where
    // the stream stands now.
    TTiffImageDirectory directory(stream, stream.Position());
    if (!ReadDirectory(stream, directory, imageIndex)) return false;
    ReadProperties(directory);
    return imageProperties_.Width != 0 && imageProperties_.Height != 0;
}

// Copies directory values into imageProperties_, with defaults for missing tags. When the width or
// height is zero it stops there and leaves the rest as they were.
void TTIFFGraphic::ReadProperties(const TTiffImageDirectory& directory) {
    TImageProperties& properties = imageProperties_;
    properties.Width = directory.Value(tagImageWidth, 0);
    properties.Height = directory.Value(tagImageLength, 0);
    if (properties.Width == 0 || properties.Height == 0) return;
    properties.RowsPerStrip = directory.Values(tagRowsPerStrip);
    // A missing RowsPerStrip, or the all-ones value, means one strip spanning every row.
    if (properties.RowsPerStrip.empty() || properties.RowsPerStrip[0] == 0xFFFFFFFFu) {
        properties.RowsPerStrip = {properties.Height};
    }
    // Counts and depths are clamped to 255 to fit byte fields. Only the first BitsPerSample value
    // is kept, so every sample is taken to share one depth.
    properties.SamplesPerPixel = static_cast<uint8_t>(std::min<uint32_t>(directory.Value(tagSamplesPerPixel, 1), 255));
    const std::vector<uint32_t> bits = directory.Values(tagBitsPerSample);
    properties.BitsPerSample = static_cast<uint8_t>(std::min<uint32_t>(bits.empty() ? 1 : bits[0], 255));
    properties.TileWidth = directory.Value(tagTileWidth, 0);
    properties.TileLength = directory.Value(tagTileLength, 0);
    if (properties.TileWidth != 0 && properties.TileLength != 0) properties.Flags |= ifTiled;
    const uint32_t photometric = directory.Value(tagPhotometric, 0);
    const std::vector<uint32_t> extraSamples = directory.Values(tagExtraSamples);
    // Alpha is set only when the list is non-empty and every ExtraSamples value is at most 2.
    properties.HasAlpha = !extraSamples.empty() && std::ranges::all_of(extraSamples, [](uint32_t v) { return v <= 2; });
    // For example, 3 samples of 8 bits give 24; the product is clamped to 255.
    properties.BitsPerPixel = static_cast<uint8_t>(std::min(properties.BitsPerSample * properties.SamplesPerPixel, 255));
    properties.Compression = CompressionKindOf(directory.Value(tagCompression, 0));
    properties.Scheme = SchemeOf(photometric, properties.SamplesPerPixel);
    if (photometric == 0) properties.Flags |= ifMinIsWhite;
    if (photometric == 6) {
        // Subsampling stays 2 by 2 when the tag gives fewer than two values.
        properties.YCbCrSubsampling = {2, 2};
        const std::vector<uint32_t> subsampling = directory.Values(tagYCbCrSubsampling);
        if (subsampling.size() >= 2) {
            properties.YCbCrSubsampling = {static_cast<uint8_t>(std::min<uint32_t>(subsampling[0], 255)),
                                           static_cast<uint8_t>(std::min<uint32_t>(subsampling[1], 255))};
        }
    }
    properties.JPEGColorMode = 0;
    properties.JPEGTablesMode = 3;
    properties.PlanarConfiguration = directory.Value(tagPlanarConfiguration, 0);
    properties.XResolution = directory.FloatValue(tagXResolution, 0);
    properties.YResolution = directory.FloatValue(tagYResolution, 0);
    // ResolutionUnit 3, centimetres, is scaled to per-inch values; the default of 2 leaves them as
    // read.
    if (directory.Value(tagResolutionUnit, 2) == 3) {
        properties.XResolution *= 2.54f;
        properties.YResolution *= 2.54f;
    }
    properties.Predictor = directory.Value(tagPredictor, 0);
    if (directory.Value(tagFillOrder, 1) == 2) properties.Flags |= ifReversedBits;
}

// Refuses what the strip decoding below cannot show correctly.
void TTIFFGraphic::CheckLayout(const TTiffImageDirectory& directory) const {
    const TImageProperties& properties = imageProperties_;
    const uint8_t bits = properties.BitsPerSample;
    const uint8_t samples = properties.SamplesPerPixel;
    if ((properties.Flags & ifTiled) != 0 || properties.PlanarConfiguration == 2) RaiseInvalidTiff();
    if (bits == 0 || bits > 16 || !SamplesFit(properties.Scheme, samples)) RaiseInvalidTiff();
    // Predictor 2 on coded strips is undone only for 8- and 16-bit samples (see UndoPredictor). No
    // higher predictor is undone at all.
    if (properties.Predictor == 2 && bits != 8 && bits != 16 && properties.Compression != ckNone) RaiseInvalidTiff();
    if (properties.Predictor > 2 && properties.Compression != ckNone) RaiseInvalidTiff();
    const bool jpeg = properties.Compression == ckJPEG;
    // Only JPEG strips may carry subsampled YCbCr; any other YCbCr must be 1 by 1.
    if (properties.Scheme == schYCbCr && !jpeg &&
        (properties.YCbCrSubsampling[0] != 1 || properties.YCbCrSubsampling[1] != 1)) {
        RaiseInvalidTiff();
    }
    // The JPEG path accepts only 8-bit samples.
    if (jpeg && bits != 8) RaiseInvalidTiff();
    // Two-dimensional Group 3 rows have no decoder here.
    if (properties.Compression == ckFax3 && (directory.Value(tagT4Options, 0) & 1) != 0) RaiseUnsupportedCompression();
}

// Sets the colour manager's source and target. Grey stays grey with one target sample, and RGB and
// RGBA turn into BGR and BGRA. CMYK, CIE L*a*b* and YCbCr turn into three-sample BGR, and palette
// images keep their scheme.
void TTIFFGraphic::ConfigureColors(const TTiffImageDirectory& directory) {
    const TImageProperties& properties = imageProperties_;
    TColorManager& colors = ColorManager();
    const uint8_t samples = properties.SamplesPerPixel;
    TSchemeCode source = properties.Scheme;
    TSchemeCode target = source;
    uint8_t targetSamples = samples;
    switch (source) {
        case schGray:
            // Grey with a second sample is read as grey plus alpha, while the target keeps one
            // sample per pixel.
            if (samples == 2) source = schGrayAlpha;
            targetSamples = 1;
            break;
        case schRGB: target = schBGR; break;
        case schRGBA: target = schBGRA; break;
        case schCMYK:
        case schCIELab:
        case schYCbCr:
            target = schBGR;
            targetSamples = 3;
            break;
        default: break;
    }
    // The JPEG decoder delivers colour strips as blue, green, red.
    if (properties.Compression == ckJPEG && samples == 3) source = schBGR;
    // Byte swapping follows the byte order the header declared.
    colors.SourceOptions = directory.BigEndian() ? optByteSwap : 0;
    if (source == schCIELab) colors.SourceOptions |= optLabScaledL;
    colors.SetSourceBits(properties.BitsPerSample);
    // The target depth comes from TargetBitsFor on the target's sample count, so 16-bit CMYK
    // converts to 8-bit BGR.
    colors.SetTargetBits(TargetBitsFor(properties.BitsPerSample, targetSamples));
    colors.SetSourceScheme(source);
    colors.SetTargetScheme(target);
    colors.SetSourceSamples(samples);
    colors.SetTargetSamples(targetSamples);
    if (source == schYCbCr) {
        std::vector<float> coefficients = directory.FloatValues(tagYCbCrCoefficients);
        // Any count other than three is replaced with the default luma weights.
        if (coefficients.size() != 3) coefficients = {0.299f, 0.587f, 0.114f};
        colors.SetYCbCrParameters(coefficients, properties.YCbCrSubsampling[0], properties.YCbCrSubsampling[1]);
    }
}

// Answers null for uncompressed strips, which LoadStrips then copies directly. Any compression
// kind not listed raises.
std::unique_ptr<TDecoder> TTIFFGraphic::CreateDecoder(const TTiffImageDirectory& directory) {
    const TImageProperties& properties = imageProperties_;
    const uint32_t options = directory.Value(tagT4Options, 0);
    const bool reversed = (properties.Flags & ifReversedBits) != 0;
    switch (properties.Compression) {
        case ckNone: return nullptr;
        case ckPackBits: return std::make_unique<TPackbitsRLEDecoder>();
        case ckLZW: return std::make_unique<TTIFFLZWDecoder>();
        // The fax decoders are given Width and the reversed-bits flag that ReadProperties set from
        // FillOrder 2.
        case ckFax3: return std::make_unique<TCCITTFax3Decoder>(options, reversed, false, properties.Width);
        case ckHuffmanRLE:
        case ckHuffmanRLEW:
            return std::make_unique<TCCITTMHDecoder>(options, reversed, properties.Compression == ckHuffmanRLEW,
                                                     properties.Width);
        case ckLZ77: return std::make_unique<TLZ77Decoder>(1, true);
        case ckJPEG:
            // The tables are stored in imageProperties_ first, since the JPEG decoder is built
            // from those properties.
            imageProperties_.JPEGTables = directory.Bytes(tagJPEGTables);
            return std::make_unique<TTIFFJPEGDecoder>(imageProperties_);
        // BytesPerLine must already be set, which LoadFromStream does before calling here.
        case ckThunderscan: return std::make_unique<TThunderDecoder>(properties.BytesPerLine);
        default: RaiseUnsupportedCompression();
    }
}

// Horizontal undifferencing of predictor 2, on 8-bit samples or on 16-bit values in the file's
// byte order.
void TTIFFGraphic::UndoPredictor(uint8_t* row) const {
    const TImageProperties& properties = imageProperties_;
    const size_t samples = properties.SamplesPerPixel;
    const size_t count = size_t{properties.Width} * samples;
    if (properties.BitsPerSample == 8) {
        // Each sample adds the same sample of the pixel before it, wrapping at 256. With 3
        // samples, row[3] += row[0] and row[4] += row[1], and the first pixel stays as read.
        for (size_t i = samples; i < count; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - samples]);
        return;
    }
    const bool bigEndian = (properties.Flags & ifBigEndian) != 0;
    // Reads 16-bit value i in the file's byte order; the row holds two bytes per value.
    const auto read = [&](size_t i) {
        return bigEndian ? uint16_t(row[2 * i] << 8 | row[2 * i + 1]) : uint16_t(row[2 * i + 1] << 8 | row[2 * i]);
    };
    for (size_t i = samples; i < count; ++i) {
        // The sum wraps at 65536 and is written back in the same byte order it was read in.
        const auto value = static_cast<uint16_t>(read(i) + read(i - samples));
        row[2 * i + (bigEndian ? 0 : 1)] = static_cast<uint8_t>(value >> 8);
        row[2 * i + (bigEndian ? 1 : 0)] = static_cast<uint8_t>(value);
    }
}

uint32_t TTIFFGraphic::StripRows(uint32_t strip, uint32_t rowsLeft) const {
    const std::vector<uint32_t>& rowsPerStrip = imageProperties_.RowsPerStrip;
    // The last RowsPerStrip value serves every later strip. Zero, or more than is left, gives
    // rowsLeft. With {16} and Height 40, strips 0, 1 and 2 give 16, 16 and 8.
    const uint32_t rows = rowsPerStrip[std::min<size_t>(strip, rowsPerStrip.size() - 1)];
    return rows == 0 || rows > rowsLeft ? rowsLeft : rows;
}

// Refuses, before the picture is made, strips whose directory cannot give the whole picture:
// fewer strips than its rows need, or uncompressed strips declared shorter than their rows. A
// file whose strips all start past its end has nothing to show. Strips that the end of the
// file cuts are kept: the load fills them and says the file was cut short.
void TTIFFGraphic::CheckStripLayout(const TStripLayout& layout, bool decoded, int64_t available) const {
    const TImageProperties& properties = imageProperties_;
    // Offsets are required, and byte counts, when present, must pair with them one to one.
    if (layout.Offsets.empty() || (!layout.ByteCounts.empty() && layout.ByteCounts.size() != layout.Offsets.size())) {
        RaiseInvalidTiff();
    }
    // Coded strips need byte counts, because nothing else tells where their data ends.
    if (layout.ByteCounts.empty() && decoded) RaiseInvalidTiff();
    uint32_t rowsCovered = 0;
    bool anyInFile = false;
    // Strips past the ones that cover the height are ignored.
    for (uint32_t strip = 0; strip < layout.Offsets.size() && rowsCovered < properties.Height; ++strip) {
        const uint32_t rows = StripRows(strip, properties.Height - rowsCovered);
        const uint64_t unpackedSize = uint64_t{rows} * properties.BytesPerLine;
        // A strip's unpacked size must fit the int32 sizes the decoders are given.
        if (unpackedSize > uint64_t(std::numeric_limits<int32_t>::max())) RaiseInvalidTiff();
        if (!decoded && !layout.ByteCounts.empty() && layout.ByteCounts[strip] < unpackedSize) RaiseStripsTooShort();
        // A strip counts as in the file when its offset lies before the end.
        anyInFile = anyInFile || layout.Offsets[strip] < available;
        rowsCovered += rows;
    }
    if (rowsCovered < properties.Height) RaiseStripsTooShort();
    if (!anyInFile) RaiseInvalidTiff();
    // This runs only after the coverage check above. It relies on that check, since its loop walks
    // strips until the height is covered and indexes Offsets without a bound.
    CheckStripDataWorthThePicture(layout, decoded, available);
}

// Refuses a picture over 1 MB whose strip data in the file could not fill a sixteenth of it, so
// that what a load costs follows the data present rather than the sides the directory claims:
// uncompressed strips count the bytes in the file against the bytes the rows need, coded strips
// the rows of the strips that have data in the file.
void TTIFFGraphic::CheckStripDataWorthThePicture(const TStripLayout& layout, bool decoded, int64_t available) const {
    const TImageProperties& properties = imageProperties_;
    const int64_t pictureBytes = int64_t{properties.BytesPerLine} * properties.Height;
    int64_t bytesPresent = 0;
    uint32_t rowsWithData = 0;
    uint32_t rowsDone = 0;
    for (uint32_t strip = 0; rowsDone < properties.Height; ++strip) {
        const uint32_t rows = StripRows(strip, properties.Height - rowsDone);
        const uint64_t unpackedSize = uint64_t{rows} * properties.BytesPerLine;
        const int64_t inFile = layout.BytesInFile(strip, unpackedSize, available);
        // Bytes beyond a strip's unpacked size do not count. For example, a strip of 4800 unpacked
        // bytes declared as 5000, starting 200 bytes before the end, adds 200.
        bytesPresent += std::min<int64_t>(inFile, static_cast<int64_t>(unpackedSize));
        // A coded strip with any byte in the file counts all of its rows.
        if (inFile > 0) rowsWithData += rows;
        rowsDone += rows;
    }
    if (!decoded && !DataWorthThePicture(bytesPresent, pictureBytes)) {
        RaiseInvalidGraphicFmt(kStripBytesFarTooFew,
                               {kTiffLabel, std::to_string(bytesPresent), std::to_string(pictureBytes)});
    }
    if (decoded && !DataWorthThePicture(int64_t{rowsWithData} * properties.BytesPerLine, pictureBytes)) {
        RaiseInvalidGraphicFmt(kStripRowsFarTooFew,
                               {kTiffLabel, std::to_string(rowsWithData), std::to_string(properties.Height)});
    }
}

uint64_t TTIFFGraphic::TStripLayout::DeclaredBytes(uint32_t strip, uint64_t unpackedSize) const {
    return ByteCounts.empty() ? unpackedSize : ByteCounts[strip];
}

int64_t TTIFFGraphic::TStripLayout::BytesInFile(uint32_t strip, uint64_t unpackedSize, int64_t available) const {
    // With 1000 bytes available, offset 900 and a byte count of 300, this gives 100. An offset of
    // 1200 gives 0, and the answer is never negative.
    const int64_t inFile = std::max<int64_t>(available - Offsets[strip], 0);
    return static_cast<int64_t>(std::min<uint64_t>(DeclaredBytes(strip, unpackedSize), uint64_t(inFile)));
}

// Reads each strip at streamBase_ plus its offset, fills its rows and converts them into scan
// lines in order. CurrentStrip and CurrentRow in imageProperties_ track how far the load has got.
void TTIFFGraphic::LoadStrips(TStream& stream, const TStripLayout& layout, uint32_t fillOrder, uint32_t compression,
                              TDecoder* decoder) {
    TImageProperties& properties = imageProperties_;
    const bool predictor = properties.Predictor == 2 && properties.Compression != ckNone;
    // Offsets count from streamBase_, so only the bytes after it are available.
    const int64_t available = std::max<int64_t>(stream.Size() - streamBase_, 0);
    LoadProgress progress(*this, kTransfering);
    DecoderSession session(decoder);
    properties.CurrentRow = 0;
    properties.StripCount = static_cast<uint32_t>(layout.Offsets.size());
    std::vector<uint8_t> packed;
    std::vector<uint8_t> rows;
    for (properties.CurrentStrip = 0; properties.CurrentStrip < properties.StripCount && properties.CurrentRow < properties.Height;
         ++properties.CurrentStrip) {
        const uint32_t strip = properties.CurrentStrip;
        const uint32_t stripRows = StripRows(strip, properties.Height - properties.CurrentRow);
        const uint64_t unpackedSize = uint64_t{stripRows} * properties.BytesPerLine;
        // A strip cut short by the end of the file, or lying past it, keeps what is there, and the
        // load says so.
        const int64_t packedSize = layout.BytesInFile(strip, unpackedSize, available);
        if (static_cast<uint64_t>(packedSize) < layout.DeclaredBytes(strip, unpackedSize)) NoteReadCutShort();
        // DecodeStrip passes this size to the decoder as an int32.
        if (packedSize > std::numeric_limits<int32_t>::max()) RaiseInvalidTiff();
        // Rows are zeroed for each strip, so bytes the file does not hold show as zeros.
        rows.assign(unpackedSize, 0);
        stream.SetPosition(streamBase_ + layout.Offsets[strip]);
        if (decoder == nullptr) {
            // Uncompressed bytes go straight into the rows; a cut strip fills only its first
            // packedSize bytes.
            const auto stripBytes = std::span(rows).first(static_cast<size_t>(std::min<uint64_t>(packedSize, unpackedSize)));
            stream.ReadBuffer(stripBytes.data(), static_cast<int64_t>(stripBytes.size()));
            RestoreTiffBitOrder(stripBytes, fillOrder, compression);
        } else {
            packed.resize(static_cast<size_t>(packedSize));
            // A strip with no bytes in the file skips the decoder and keeps its zeros.
            const size_t decoded = packed.empty() ? 0 : DecodeStrip(stream, *decoder, packed, rows, fillOrder, compression);
            // Coded data that runs out before the strip's rows: a byte count shorter than the
            // strip, which the load fills and says so.
            if (decoder->MovesDestPastOutput() && decoded < unpackedSize) NoteReadCutShort();
        }
        for (uint32_t i = 0; i < stripRows; ++i) {
            uint8_t* row = rows.data() + size_t{i} * properties.BytesPerLine;
            if (predictor) UndoPredictor(row);
            const uint8_t* sources[] = {row};
            // The row is converted into scan line CurrentRow, and the increment in the progress
            // call moves on to the next one.
            ColorManager().ConvertRow(sources, ScanLine(static_cast<int>(properties.CurrentRow)), properties.Width, 255);
            progress.RowDone(properties.CurrentRow++, properties.Height);
        }
    }
}

void TTIFFGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    TTiffImageDirectory directory(stream, streamBase_);
    // Only the first directory of the chain is loaded.
    if (!ReadDirectory(stream, directory, 0)) RaiseInvalidTiff();
    ReadProperties(directory);
    TImageProperties& properties = imageProperties_;
    if (properties.Width == 0 || properties.Height == 0) RaiseInvalidTiff();
    const TStripLayout layout{directory.Values(tagStripOffsets), directory.Values(tagStripByteCounts)};
    std::unique_ptr<TDecoder> decoder;
    {
        LoadProgress preparing(*this, kPreparing);
        CheckLayout(directory);
        ConfigureColors(directory);
        // Rows are padded to whole bytes: 10 pixels of 1 bit take 2 bytes, and 10 pixels of 24
        // bits take 30.
        properties.BytesPerLine = static_cast<uint32_t>(
            std::min<uint64_t>((uint64_t{properties.BitsPerPixel} * properties.Width + 7) / 8, 0xFFFFFFFFu));
        decoder = CreateDecoder(directory);
        // Whether a decoder exists tells the checks whether strips are coded. The available size
        // counts from streamBase_ and is never negative.
        CheckStripLayout(layout, decoder != nullptr, std::max<int64_t>(stream.Size() - streamBase_, 0));
        SizeForTarget(properties.Width, properties.Height);
        if (ColorManager().TargetScheme() == schIndexed) {
            const std::vector<uint32_t> map = directory.Values(tagColorMap);
            if (map.size() > kMaxColorMapValues) RaiseInvalidGraphicFmt(kInvalidPalette, {kTiffLabel});
            // Values are narrowed to 16 bits. The map is split into three planes of equal length
            // in turn, so 48 values give 16 entries with planes starting at words 0, 16 and 32.
            std::vector<uint16_t> words(map.begin(), map.end());
            const uint32_t entries = static_cast<uint32_t>(words.size() / 3);
            // A map of fewer than three values sets no palette.
            if (entries > 0) {
                const uint8_t* planes[] = {reinterpret_cast<const uint8_t*>(words.data()),
                                           reinterpret_cast<const uint8_t*>(words.data() + entries),
                                           reinterpret_cast<const uint8_t*>(words.data() + 2 * entries)};
                SetPalette(ColorManager().MakeColorPalette(planes, pdfWordPlanes, entries, false));
            }
        } else if (ColorManager().TargetScheme() == schGray) {
            // The grey palette is inverted when Photometric was 0.
            SetPalette(ColorManager().MakeGrayPalette((properties.Flags & ifMinIsWhite) != 0));
        }
    }
    // FillOrder and Compression are passed as read so the bit order can be restored on each strip.
    LoadStrips(stream, layout, directory.Value(tagFillOrder, 1), directory.Value(tagCompression, 0), decoder.get());
}

}  // namespace vantrel
