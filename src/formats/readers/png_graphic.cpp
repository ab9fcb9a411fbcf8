/*
 * Reads a PNG into a bitmap. ReadImageInfo checks the signature and header. LoadFromStream then
 * walks the chunks, keeping palette, gamma, background and transparent colour in members that
 * DecodeRows uses, so these count only before the image data. The first run of consecutive IDAT
 * chunks is joined and inflated a row at a time through RowInflater. Each row is unfiltered
 * against the previous one and converted into its scan line; interlaced images take seven passes,
 * each filling only its columns. The bitmap is first filled with the background, which shows
 * wherever data runs short.
 */
#include "formats/readers/png_graphic.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "formats/decoders/lz77_decoder.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/big_endian.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kPngLabel = "PNG";
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;

[[noreturn]] void RaiseInvalidPng() { RaiseInvalidGraphicFmt(kInvalidImageFormat, {kPngLabel}); }

// One Adam7 pass: its first row and column, the distances between its rows and columns, and a mask
// whose bits, highest first, name the columns it fills in each group of eight.
struct Adam7Pass {
    uint32_t StartRow, StartColumn, RowStep, ColumnStep;
    uint8_t Mask;
};
// The masks match the columns. Pass 4 starts at column 2 with step 4, so it fills columns 2 and 6
// of each eight, 0x22; the last pass fills every column of the odd rows.
constexpr Adam7Pass kPasses[] = {{0, 0, 8, 8, 0x80}, {0, 4, 8, 8, 0x08}, {4, 0, 8, 4, 0x88}, {0, 2, 4, 4, 0x22},
                                 {2, 0, 4, 2, 0xAA}, {0, 1, 2, 2, 0x55}, {1, 0, 2, 1, 0xFF}};

// Predicts from the left, above and upper-left bytes; ties go to left, then to above. For example,
// 10, 20 and 15 give an estimate of 15 and distances 5, 5 and 0, so 15 is chosen.
uint8_t Paeth(int a, int up, int upLeft) {
    const int estimate = a + up - upLeft;
    const int da = std::abs(estimate - a), dup = std::abs(estimate - up), dul = std::abs(estimate - upLeft);
    if (da <= dup && da <= dul) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(dup <= dul ? up : upLeft);
}

// Undoes the row's filter (its first byte) against the previous row; both rows of equal length.
void Unfilter(uint8_t* row, const uint8_t* previous, size_t length, size_t step) {
    // The filtered bytes follow the filter byte. step is the bytes of one whole pixel, at least 1,
    // so pixels under a byte filter against the previous byte.
    uint8_t* c = row + 1;
    const uint8_t* p = previous + 1;
    const size_t n = length - 1;
    switch (row[0]) {
        case 1:
            // Sub: the first step bytes have no left neighbour and stay as stored.
            for (size_t i = step; i < n; ++i) c[i] = static_cast<uint8_t>(c[i] + c[i - step]);
            break;
        case 2:
            for (size_t i = 0; i < n; ++i) c[i] = static_cast<uint8_t>(c[i] + p[i]);
            break;
        case 3:
            // Average: left and above are summed as int before halving, so 200 and 100 give 150
            // without wrapping.
            for (size_t i = 0; i < n; ++i) c[i] = static_cast<uint8_t>(c[i] + ((i >= step ? c[i - step] : 0) + p[i]) / 2);
            break;
        case 4:
            for (size_t i = 0; i < n; ++i) {
                // At the row's start, left and upper left count as 0, so Paeth reduces to the byte
                // above.
                c[i] = static_cast<uint8_t>(c[i] + (i >= step ? Paeth(c[i - step], p[i], p[i - step]) : p[i]));
            }
            break;
        // Type 0 and unknown types leave the row as stored.
        default: break;
    }
}

// A level of the file's sample depth as an 8-bit level.
uint8_t Level(uint16_t value, uint8_t depth) {
    switch (depth) {
        // 16-bit levels keep their high byte. Lower depths are scaled so their top level maps to
        // 255: 3 x 85 and 15 x 17 are both 255.
        case 16: return static_cast<uint8_t>(value >> 8);
        case 1: return value != 0 ? 255 : 0;
        case 2: return static_cast<uint8_t>((value & 3) * 85);
        case 4: return static_cast<uint8_t>((value & 15) * 17);
        default: return static_cast<uint8_t>(value);
    }
}

// Inflates the image data row by row; a row the data does not reach comes back false.
class RowInflater {
public:
    // The inflater keeps a pointer into the caller's buffer, which must outlive it; copying is
    // deleted, so DecodeEnd runs once for the one DecodeInit.
    explicit RowInflater(const std::vector<uint8_t>& compressed)
        : decoder_(1, false), source_(compressed.data()), left_(compressed.size()) {
        decoder_.DecodeInit();
    }
    ~RowInflater() { decoder_.DecodeEnd(); }
    RowInflater(const RowInflater&) = delete;
    RowInflater& operator=(const RowInflater&) = delete;

    bool Next(uint8_t* row, size_t size) {
        uint8_t* dest = row;
        const uint8_t* const end = row + size;
        // One call may fill only part of the row, so calls repeat until the row is full.
        while (dest < end) {
            const uint8_t* before = source_;
            uint8_t* const wrote = dest;
            Inflate(dest, end);
            // The data has ended (or holds nothing more): the rows from here keep the background.
            if (dest == wrote && source_ == before) return false;
        }
        return true;
    }

    // After the image's last row: true when data goes on, as more decoded bytes or as bytes
    // after the end of the compressed stream.
    bool DataBeyondImage() {
        uint8_t probe = 0;
        uint8_t* dest = &probe;
        Inflate(dest, dest + 1);
        // A byte decoded past the last row, or input left over after the compressed stream's end,
        // counts as extra data.
        return dest != &probe || (decoder_.StreamEnded() && left_ > 0);
    }

private:
    void Inflate(uint8_t*& dest, const uint8_t* end) {
        const uint8_t* before = source_;
        try {
            // The decoder moves source_ and dest forward by what it consumed and wrote; left_ is
            // clamped to the int32 range it takes.
            decoder_.Decode(source_, dest, static_cast<int32_t>(std::min<size_t>(left_, INT32_MAX)),
                            static_cast<int32_t>(end - dest));
        } catch (const Error&) {
            // Decoder errors are raised again as the PNG compression error.
            RaiseInvalidGraphicFmt(kCompressionError, {kPngLabel});
        }
        left_ -= static_cast<size_t>(source_ - before);
    }

    TLZ77Decoder decoder_;
    const uint8_t* source_;
    size_t left_;
};

}  // namespace

// Each of the four type bytes is compared with bit 5 set on both sides, so letter case is ignored:
// "idat" matches "IDAT".
bool TPNGGraphic::Chunk::Is(const char* name) const {
    for (int i = 0; i < 4; ++i) {
        if ((Type[i] | 0x20) != (name[i] | 0x20)) return false;
    }
    return true;
}

bool TPNGGraphic::AcceptsStream(TStream& stream) {
    uint8_t bytes[8];
    return PeekHeader(stream, bytes, 8) && std::memcmp(bytes, kPngSignature, 8) == 0;
}

TPNGGraphic::Chunk TPNGGraphic::ReadChunkHeader(TStream& stream) const {
    uint8_t bytes[8];
    stream.ReadBuffer(bytes, 8);
    Chunk chunk;
    chunk.Length = GetBE32(bytes);
    std::copy_n(bytes + 4, 4, chunk.Type.begin());
    // The data and its CRC must lie in the stream.
    if (chunk.Length > kMaxChunkLength || uint64_t{chunk.Length} + 4 > uint64_t(BytesLeft(stream))) RaiseInvalidPng();
    return chunk;
}

std::vector<uint8_t> TPNGGraphic::ReadChunkData(TStream& stream, const Chunk& chunk) const {
    std::vector<uint8_t> data(chunk.Length);
    stream.ReadBuffer(data.data(), chunk.Length);
    uint8_t stored[4];
    stream.ReadBuffer(stored, 4);
    // The CRC covers the type and the data but not the length.
    uLong crc = crc32(0, chunk.Type.data(), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    if (crc != GetBE32(stored)) RaiseInvalidGraphicFmt(kCrcError, {kPngLabel});
    return data;
}

bool TPNGGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t signature[8];
    // At least 8 bytes must remain after the signature for the IHDR chunk's length and type.
    if (stream.Read(signature, 8) != 8 || std::memcmp(signature, kPngSignature, 8) != 0 || BytesLeft(stream) < 8) return false;
    const Chunk header = ReadChunkHeader(stream);
    if (!header.Is("IHDR") || header.Length != 13) return false;
    const std::vector<uint8_t> data = ReadChunkData(stream, header);
    TImageProperties& properties = imageProperties_;
    properties.Flags = ifBigEndian;
    // IHDR data is width and height (4 bytes each), then the depth, colour type, compression,
    // filter and interlace bytes.
    properties.Width = GetBE32(data.data());
    properties.Height = GetBE32(data.data() + 4);
    properties.BitsPerSample = data[8];
    properties.Compression = data[10] == 0 ? ckLZ77 : ckUnknown;
    switch (data[9]) {
        case 0: properties.Scheme = schGray, properties.SamplesPerPixel = 1; break;
        case 2: properties.Scheme = schRGB, properties.SamplesPerPixel = 3; break;
        case 3: properties.Scheme = schIndexed, properties.SamplesPerPixel = 1; break;
        case 4: properties.Scheme = schGrayAlpha, properties.SamplesPerPixel = 2; break;
        case 6: properties.Scheme = schRGBA, properties.SamplesPerPixel = 4; break;
        default: properties.Scheme = schNone, properties.SamplesPerPixel = 1; break;
    }
    // The depth is capped at 16 for this product: RGBA at 16 bits gives 64, and grey at 2 bits
    // gives 2.
    properties.BitsPerPixel = static_cast<uint8_t>(properties.SamplesPerPixel * std::min<uint8_t>(data[8], 16));
    properties.FilterMethod = data[11];
    properties.Interlaced = data[12] != 0;
    properties.HasAlpha = properties.Scheme == schGrayAlpha || properties.Scheme == schRGBA;
    // The raw depth and colour type are kept for SetUpColors and the chunk readers; SetUpColors
    // checks their combination.
    depth_ = data[8];
    colorType_ = data[9];
    return properties.Width != 0 && properties.Height != 0;
}

uint32_t TPNGGraphic::SetUpColors() {
    TColorManager& colors = ColorManager();
    const uint8_t depth = depth_;
    const bool lowDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8;
    const bool wideDepth = depth == 8 || depth == 16;
    const uint8_t samples = imageProperties_.SamplesPerPixel;
    bool valid = false;
    TSchemeCode target = schGray;
    uint8_t targetBits = 8;
    // Allowed depths are 1, 2, 4, 8 and 16 for grey; 1, 2, 4 and 8 for indexed; and 8 or 16 for
    // RGB, grey with alpha and RGBA. Grey with alpha goes to a one-sample grey target.
    switch (colorType_) {
        case 0:
            valid = lowDepth || depth == 16;
            // 2-bit grey goes to a 4-bit target and 16-bit grey to 8 bits.
            targetBits = depth == 2 ? 4 : depth == 16 ? 8 : depth;
            break;
        case 2:
            valid = wideDepth;
            target = schBGR;
            break;
        case 3:
            valid = lowDepth;
            target = schIndexed;
            targetBits = depth == 2 ? 4 : depth;
            break;
        case 4: valid = wideDepth; break;
        case 6:
            valid = wideDepth;
            target = schBGRA;
            break;
        default: break;
    }
    if (!valid) RaiseInvalidGraphicFmt(kInvalidColorFormat, {kPngLabel});
    // PNG stores 16-bit samples big-endian; this source option marks them for byte swapping.
    colors.SourceOptions = optByteSwap;
    colors.SetSourceScheme(imageProperties_.Scheme);
    colors.SetSourceSamples(samples);
    colors.SetSourceBits(depth);
    colors.SetTargetScheme(target);
    colors.SetTargetSamples(target == schBGR ? 3 : target == schBGRA ? 4 : 1);
    colors.SetTargetBits(targetBits);
    // This is the bytes per whole pixel, used as the filter step. RGB at 16 bits gives 6 and RGBA
    // at 8 bits gives 4; 2-bit grey gives 2 / 8 = 0, raised to 1.
    return std::max<uint32_t>(1, uint32_t{depth} * samples / 8);
}

void TPNGGraphic::ReadPalette(const std::vector<uint8_t>& data) {
    // At most 256 entries of three bytes each.
    if (data.size() % 3 != 0 || data.size() > 3 * 256) RaiseInvalidGraphicFmt(kInvalidPalette, {kPngLabel});
    palette_ = data;
}

void TPNGGraphic::ReadBackground(const std::vector<uint8_t>& data) {
    if (colorType_ == 3 && !data.empty()) {
        // Indexed: the first byte picks a palette entry, ignored if no PLTE entry is there yet, so
        // bKGD counts only after PLTE.
        const size_t entry = size_t{data[0]} * 3;
        if (entry + 2 < palette_.size()) background_ = RGB(palette_[entry], palette_[entry + 1], palette_[entry + 2]);
    } else if ((colorType_ == 0 || colorType_ == 4) && data.size() >= 2) {
        // Grey: a 16-bit value of 0x8000 becomes 128, and a 4-bit 5 becomes 85.
        const uint8_t grey = Level(GetBE16(data.data()), depth_);
        background_ = RGB(grey, grey, grey);
    } else if ((colorType_ == 2 || colorType_ == 6) && data.size() >= 6) {
        background_ = RGB(Level(GetBE16(data.data()), depth_), Level(GetBE16(data.data() + 2), depth_),
                          Level(GetBE16(data.data() + 4), depth_));
    }
}

void TPNGGraphic::ReadTransparency(const std::vector<uint8_t>& data) {
    // Only grey and RGB transparent colours are read; other colour types leave none set.
    if (colorType_ == 0 && data.size() >= 2) {
        const uint8_t grey = Level(GetBE16(data.data()), depth_);
        transparentColor_ = RGB(grey, grey, grey);
        hasTransparentColor_ = true;
    } else if (colorType_ == 2 && data.size() >= 6) {
        transparentColor_ = RGB(Level(GetBE16(data.data()), depth_), Level(GetBE16(data.data() + 2), depth_),
                                Level(GetBE16(data.data() + 4), depth_));
        hasTransparentColor_ = true;
    }
}

void TPNGGraphic::DecodeRows(const std::vector<uint8_t>& compressed) {
    const TImageProperties& properties = imageProperties_;
    const uint32_t step = SetUpColors();
    // A file made for the display's gamma of 2.2 shows as stored. Sources under 8 bits keep their
    // levels: the gamma table covers only their own range, not the palette's 8-bit levels.
    const bool displayGamma = std::abs(properties.FileGamma * 2.2f - 1.0f) < 0.01f;
    // For example, a gAMA of 45455 gives 0.45455, and 0.45455 x 2.2 = 1.00001 is within 0.01 of 1,
    // so no gamma is applied.
    if (properties.FileGamma != 1.0f && !displayGamma && depth_ >= 8) {
        ColorManager().SetGamma(properties.FileGamma, 2.2f);
        ColorManager().TargetOptions |= optApplyGamma;
        imageProperties_.Flags |= ifGammaApplied;
    }
    const uint32_t pixelBits = uint32_t{depth_} * properties.SamplesPerPixel;
    // Indexed images with a PLTE use its entries, their count taken from its size; grey images,
    // with or without alpha, get a grey ramp.
    if (colorType_ == 3 && !palette_.empty()) {
        const uint8_t* map[] = {palette_.data()};
        SetPalette(ColorManager().MakeColorPalette(map, pdfBytes3, static_cast<uint32_t>(palette_.size() / 3), false));
    } else if (colorType_ == 0 || colorType_ == 4) {
        SetPalette(ColorManager().MakeGrayPalette(false));
    }
    SizeForTarget(properties.Width, properties.Height);
    // The background is white unless bKGD set it; it remains wherever rows or columns are never
    // decoded.
    Canvas().Brush.Color = background_;
    Canvas().FillRect(TRect{0, 0, static_cast<int32_t>(properties.Width), static_cast<int32_t>(properties.Height)});
    if (hasTransparentColor_) SetTransparentColor(transparentColor_);
    LoadProgress progress(*this, kTransfering);
    RowInflater inflater(compressed);
    // A row's bytes plus its filter byte: 10 pixels of 2-bit grey are 20 bits, or 3 bytes, plus 1
    // makes 4.
    const auto rowSize = [&](uint32_t pixels) { return (uint64_t{pixels} * pixelBits + 7) / 8 + 1; };
    // Both buffers are sized for the full width; each pass uses only the front part.
    std::vector<uint8_t> row(rowSize(properties.Width)), previous(row.size());
    const auto decodePass = [&](const Adam7Pass& pass, bool report) {
        // A pass whose first column lies past the width has no data and is skipped; one whose
        // first row lies past the height runs no rows.
        if (pass.StartColumn >= properties.Width) return true;
        // Pixels in this pass's rows: width 10, start 4 and step 8 give (10 - 4 + 7) / 8 = 1.
        const size_t size = rowSize((properties.Width - pass.StartColumn + pass.ColumnStep - 1) / pass.ColumnStep);
        // Each pass starts afresh, with its first row filtered against zeros.
        std::fill(previous.begin(), previous.end(), 0);
        for (uint32_t y = pass.StartRow; y < properties.Height; y += pass.RowStep) {
            // When the data runs out, decoding stops and the remaining pixels keep the background;
            // no error is raised.
            if (!inflater.Next(row.data(), size)) return false;
            Unfilter(row.data(), previous.data(), size, step);
            const uint8_t* source[] = {row.data() + 1};
            // The mask names the pass's columns; the colour manager fills only them.
            ColorManager().ConvertRow(source, ScanLine(static_cast<int>(y)), properties.Width, pass.Mask);
            // The swap makes this row the previous row of the next one.
            std::swap(row, previous);
            // Only the last pass of an interlaced image reports progress.
            if (report) progress.RowDone(y, properties.Height);
        }
        return true;
    };
    if (!properties.Interlaced) {
        // A plain image is a single pass over every row and every column.
        if (!decodePass(Adam7Pass{0, 0, 1, 1, 0xFF}, true)) return;
    } else {
        for (size_t pass = 0; pass < std::size(kPasses); ++pass) {
            if (!decodePass(kPasses[pass], pass + 1 == std::size(kPasses))) return;
        }
    }
    // Leftover decoded bytes or input are an error, checked only when every row was read.
    if (inflater.DataBeyondImage()) RaiseInvalidGraphicFmt(kExtraCompressedData, {kPngLabel});
}

std::optional<TPNGGraphic::Chunk> TPNGGraphic::DecodeImage(TStream& stream, Chunk chunk) {
    // The image data may be split over consecutive IDAT chunks.
    std::vector<uint8_t> compressed;
    // Each IDAT is checked and appended. The loop ends at the first other chunk, whose header is
    // then already read.
    while (chunk.Is("IDAT")) {
        const std::vector<uint8_t> data = ReadChunkData(stream, chunk);
        compressed.insert(compressed.end(), data.begin(), data.end());
        // With fewer than 8 bytes left, no further chunk header fits, so the image is decoded and
        // no next chunk is returned.
        if (BytesLeft(stream) < 8) {
            DecodeRows(compressed);
            return std::nullopt;
        }
        chunk = ReadChunkHeader(stream);
    }
    DecodeRows(compressed);
    // The caller handles this already-read header next.
    return chunk;
}

void TPNGGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    // State left by an earlier load is reset, so a file without bKGD gets white.
    background_ = 0xFFFFFF;
    hasTransparentColor_ = false;
    palette_.clear();
    if (!ReadImageInfo(stream, 0)) RaiseInvalidPng();
    if (imageProperties_.Compression != ckLZ77) RaiseInvalidGraphicFmt(kNotSupported, {kCompressionSchemePhrase, kPngLabel});
    bool decoded = false;
    {
        LoadProgress preparing(*this, kPreparing);
        std::optional<Chunk> next;
        // Runs while a header is pending from DecodeImage or another header fits in the stream.
        while (next || BytesLeft(stream) >= 8) {
            const Chunk chunk = next ? *next : ReadChunkHeader(stream);
            next.reset();
            // Only the first run of IDAT chunks is decoded; later IDAT chunks fall through to the
            // skip below.
            if (chunk.Is("IDAT") && !decoded) {
                decoded = true;
                next = DecodeImage(stream, chunk);
            } else if (chunk.Is("IEND")) {
                break;
            } else if (chunk.Is("PLTE")) {
                ReadPalette(ReadChunkData(stream, chunk));
            } else if (chunk.Is("gAMA") && chunk.Length == 4) {
                const std::vector<uint8_t> data = ReadChunkData(stream, chunk);
                // gAMA stores the gamma times 100000.
                imageProperties_.FileGamma = static_cast<float>(GetBE32(data.data()) / 100000.0);
            } else if (chunk.Is("bKGD")) {
                ReadBackground(ReadChunkData(stream, chunk));
            } else if (chunk.Is("tRNS")) {
                ReadTransparency(ReadChunkData(stream, chunk));
            } else if ((chunk.Type[0] & 0x20) == 0 && !chunk.Is("IDAT")) {
                RaiseInvalidGraphic(kUnknownCriticalChunk);
            } else {
                stream.Seek(int64_t{chunk.Length} + 4, SeekOrigin::Current);
            }
        }
    }
    // A file without image data is invalid.
    if (!decoded) RaiseInvalidPng();
}

}  // namespace vantrel
