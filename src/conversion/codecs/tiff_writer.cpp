/*
 * Writes a bitmap as a single-strip little-endian TIFF page, either as a new file or linked into
 * an existing chain of pages. WriteTiffStream converts the picture to 1-bit or 24-bit by the
 * requested samples, and SettingsFor derives compression, photometric value and predictor from the
 * parameters and the picture's real depth. WritePage then writes the strip and its directory. Only
 * after that does WritePointer patch the 4-byte link that makes the page reachable: the header's
 * first-directory field for a new file, or the pointer FindTiffInsertion reports when appending.
 */
#include "conversion/codecs/tiff_writer.h"

#include <algorithm>
#include <memory>

#include "coding/little_endian.h"
#include "conversion/codecs/output_picture.h"
#include "coding/tiff_directory_writer.h"

namespace vantrel {

namespace {

constexpr uint32_t kDefaultDpi = 72;
// Positions are stored as rationals over this denominator, so a position of 3 is written as
// 30000/10000.
constexpr uint32_t kPositionDenominator = 10000;

enum TiffTag : uint16_t {
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometric = 262,
    kDocumentName = 269,
    kImageDescription = 270,
    kStripOffsets = 273,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kXResolution = 282,
    kYResolution = 283,
    kPageName = 285,
    kXPosition = 286,
    kYPosition = 287,
    kT4Options = 292,
    kResolutionUnit = 296,
    kPageNumber = 297,
    kPredictor = 317,
};

bool IsBilevel(const TIParams& params) { return params.TiffBitsPerSample == 1 && params.TiffSamplesPerPixel == 1; }

// The compression, photometric value and options of a picture of the given depth.
TTiffWriteSettings SettingsFor(const TIParams& params, bool oneBit) {
    TTiffWriteSettings s;
    // 1 for 1-bit pictures, 5 only when CMYK was asked for, otherwise 2; the fax codings below
    // turn the 1-bit value into 0.
    s.Photometric = oneBit ? 1 : params.TiffPhotometric == 5 ? 5 : 2;
    s.LzwEncoder = params.TiffLzwEncoder ? params.TiffLzwEncoder : TiffLzwEncodeHook;
    switch (params.TiffCompression) {
        case 1: s.Compression = kTiffModifiedHuffman; break;
        case 2: s.Compression = kTiffGroup3; break;
        case 3:
            s.Compression = kTiffGroup3;
            s.TwoDimensional = true;
            break;
        case 4: s.Compression = kTiffGroup4; break;
        // LZW is kept only when an encoder exists, either the caller's or the hook; with neither
        // the strip is stored uncompressed.
        case 5: s.Compression = s.LzwEncoder ? kTiffLzw : kTiffNone; break;
        case 8: s.Compression = kTiffPackBits; break;
        default: s.Compression = kTiffNone; break;
    }
    const bool fax = s.Compression >= kTiffModifiedHuffman && s.Compression <= kTiffGroup4;
    // Fax codings take only 1-bit rows, so a 24-bit picture asking for one falls back to no
    // compression.
    if (fax && !oneBit) {
        s.Compression = kTiffNone;
        s.TwoDimensional = false;
    }
    if (fax && oneBit) s.Photometric = 0;
    // Differencing applies to RGB rows only.
    s.Predictor = s.Compression == kTiffLzw && s.Photometric == 2 && params.TiffBitsPerSample == 8 &&
                  (params.TiffSamplesPerPixel == 1 || params.TiffSamplesPerPixel == 3);
    return s;
}

uint32_t Resolution(int32_t dpi) { return dpi > 0 ? static_cast<uint32_t>(dpi) : kDefaultDpi; }

uint32_t PositionNumerator(int32_t position) {
    // Clamping to UINT32_MAX / 10000 (429496) keeps the product inside 32 bits; negative positions
    // become 0.
    const int64_t largest = UINT32_MAX / kPositionDenominator;
    return static_cast<uint32_t>(std::clamp<int64_t>(position, 0, largest) * kPositionDenominator);
}

// Writes the picture's values, strip and directory from the stream's position; answers the
// directory's offset, or nothing when a write fell short.
std::optional<uint32_t> WritePage(TStream& stream, int64_t fileStart, const TBitmap& picture, const TIParams& params,
                                  const TTiffWriteSettings& s, uint32_t nextDirectory) {
    TTiffDirectoryWriter dir(stream, fileStart);
    // One sample for bilevel, three for RGB, four for CMYK; a lone sample holds 1 bit, otherwise
    // each holds 8.
    const uint16_t samples = s.Photometric == 5 ? 4 : s.Photometric == 2 ? 3 : 1;
    dir.AddShorts(kBitsPerSample, std::vector<uint16_t>(samples, samples == 1 ? 1 : 8));
    dir.AddAscii(kDocumentName, params.TiffDocumentName);
    dir.AddAscii(kImageDescription, params.TiffImageDescription);
    // The offset is taken after the three entries above, so the strip lies past whatever they put
    // into the stream; its byte count is how far CurrentOffset moved while the strip was written.
    const uint32_t stripStart = dir.CurrentOffset();
    if (dir.Failed || !WriteTiffImageData(stream, picture, s)) return std::nullopt;
    const uint32_t stripBytes = dir.CurrentOffset() - stripStart;
    dir.AddLong(kImageWidth, static_cast<uint32_t>(picture.Width()));
    dir.AddLong(kImageLength, static_cast<uint32_t>(picture.Height()));
    dir.AddShort(kCompression, s.Compression);
    dir.AddShort(kPhotometric, s.Photometric);
    dir.AddLong(kStripOffsets, stripStart);
    dir.AddShort(kSamplesPerPixel, samples);
    // The whole picture is one strip, so RowsPerStrip is the height and one offset and one count
    // describe it.
    dir.AddLong(kRowsPerStrip, static_cast<uint32_t>(picture.Height()));
    dir.AddLong(kStripByteCounts, stripBytes);
    dir.AddRational(kXResolution, Resolution(params.DpiX), 1);
    dir.AddRational(kYResolution, Resolution(params.DpiY), 1);
    dir.AddAscii(kPageName, params.TiffPageName);
    dir.AddRational(kXPosition, PositionNumerator(params.TiffXPosition), kPositionDenominator);
    dir.AddRational(kYPosition, PositionNumerator(params.TiffYPosition), kPositionDenominator);
    if (s.Compression == kTiffGroup3) dir.AddLong(kT4Options, s.TwoDimensional ? 1 : 0);
    dir.AddShort(kResolutionUnit, 2);
    if (params.TiffPageNumber != 0 || params.TiffPageCount != 0) {
        dir.AddShorts(kPageNumber, {static_cast<uint16_t>(params.TiffPageNumber), static_cast<uint16_t>(params.TiffPageCount)});
    }
    if (s.Predictor) dir.AddShort(kPredictor, 2);
    // nextDirectory links this directory into the chain; 0 marks it as the last.
    const uint32_t offset = dir.Write(nextDirectory);
    if (dir.Failed) return std::nullopt;
    return offset;
}

bool WritePointer(TStream& stream, int64_t position, uint32_t value) {
    uint8_t bytes[4];
    PutLE32(bytes, value);
    // Leaves the stream just after the pointer, so callers restore their own position afterwards.
    stream.SetPosition(position);
    return stream.Write(bytes, 4) == 4;
}

}  // namespace

int32_t WriteTiffStream(TStream& stream, bool append, const TBitmap& bitmap, const TIParams& params) {
    const int64_t fileStart = stream.Position();
    const std::unique_ptr<TBitmap> converted =
        IsBilevel(params) ? OneBitPictureOf(bitmap) : TrueColourPictureOf(bitmap);
    const TBitmap& picture = converted ? *converted : bitmap;
    const TTiffWriteSettings settings = SettingsFor(params, picture.PixelFormat() == pf1bit);
    if (!append) {
        // "II" and 42 are the little-endian TIFF signature; the last four bytes hold the first
        // directory's offset, patched once that directory exists.
        const uint8_t header[8] = {'I', 'I', 42, 0, 0, 0, 0, 0};
        if (stream.Write(header, 8) != 8) return 0;
        const auto directory = WritePage(stream, fileStart, picture, params, settings, 0);
        // Saved before the patch moves the stream back to fileStart + 4.
        const int64_t end = stream.Position();
        if (!directory || !WritePointer(stream, fileStart + 4, *directory)) return 0;
        stream.SetPosition(end);
        return 1;
    }
    const auto insertion = FindTiffInsertion(stream, fileStart, params.TiffImageIndex);
    if (!insertion) return 0;
    // The new page goes after everything already in the file; old directories stay where they are.
    const int64_t end = stream.Seek(0, SeekOrigin::End);
    const auto directory = WritePage(stream, fileStart, picture, params, settings, insertion->nextDirectory);
    const int64_t written = stream.Position();
    if (!directory || !WritePointer(stream, insertion->pointerPosition, *directory)) return 0;
    stream.SetPosition(std::max(end, written));
    // The page count including the new page.
    return insertion->pageCount + 1;
}

}  // namespace vantrel
