#include "imaging/io/tiff/tiff_block_reader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "coding/tiff_fill_order.h"
#include "imaging/io/tiff/tiff_jpeg_block.h"
#include "imaging/io/tiff/tiff_pixel_layout.h"
#include "imaging/io/tiff/tiff_row_converter.h"
#include "imaging/io/tiff/tiff_row_decoder.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {

namespace {

constexpr uint16_t kPlanar = 2;
// Fax codes of alternating pixels take up to 13 bits a pixel, 13 bytes a decoded byte.
constexpr int64_t kCodedBytesPerDecodedByte = 16;
constexpr int64_t kCodedBytesSlack = 65536;

int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

int64_t RowBytes(int64_t width, int32_t samples, int32_t bits) { return CeilDiv(width * samples * bits, 8); }

// Walks the strips or tiles of one picture.
class TBlockWalker {
public:
    TBlockWalker(TTIFFBlockSource& source, TTIFFRowConverter& converter, TIEBitmap& bitmap)
        : source_(source), vars_(source.Vars), converter_(converter), bitmap_(bitmap) {}

    void ReadStrips() {
        const int64_t stripCount = CeilDiv(vars_.ImageLength, vars_.RowsPerStrip);
        for (int64_t strip = 0; strip < stripCount && !source_.Aborting; ++strip) {
            const int64_t top = strip * vars_.RowsPerStrip;
            const auto rows = static_cast<int32_t>(std::min<int64_t>(vars_.RowsPerStrip, vars_.ImageLength - top));
            if (InPlanes()) {
                ReadPlanarBlock(vars_.StripOffsets, vars_.StripByteCounts, strip, stripCount, static_cast<int32_t>(top),
                                0, vars_.ImageWidth, rows);
            } else {
                const auto block = ReadBlock(vars_.StripOffsets, vars_.StripByteCounts, strip,
                                             RowBytes(vars_.ImageWidth, vars_.SamplesPerPixel, vars_.BitsPerSample) * rows);
                if (!block) return Fail();
                DecodeBlock(*block, static_cast<int32_t>(top), 0, vars_.ImageWidth, rows);
            }
        }
    }

    void ReadTiles() {
        const int32_t tileWidth = vars_.TileWidth;
        const int32_t tileLength = vars_.TileLength;
        const bool inStrips = vars_.TileOffsets.empty();
        const auto& offsets = inStrips ? vars_.StripOffsets : vars_.TileOffsets;
        const auto& counts = inStrips ? vars_.StripByteCounts : vars_.TileByteCounts;
        const int64_t across = CeilDiv(vars_.ImageWidth, tileWidth);
        const int64_t tileCount = across * CeilDiv(vars_.ImageLength, tileLength);
        for (int64_t tile = 0; tile < tileCount && !source_.Aborting; ++tile) {
            const auto left = static_cast<int32_t>(tile % across * tileWidth);
            const auto top = static_cast<int32_t>(tile / across * tileLength);
            if (InPlanes()) {
                ReadPlanarBlock(offsets, counts, tile, tileCount, top, left, tileWidth, tileLength);
                continue;
            }
            const auto block = ReadBlock(offsets, counts, tile,
                                         RowBytes(tileWidth, vars_.SamplesPerPixel, vars_.BitsPerSample) * tileLength);
            if (!block) return Fail();
            DecodeBlock(*block, top, left, tileWidth, tileLength);
        }
    }

    // Strips deliver their rows in order: after a failure, the rows from the first one not
    // delivered on become zero.
    void ZeroUndeliveredRows() {
        for (int64_t y = rowsDone_; y < vars_.ImageLength; ++y) {
            std::fill_n(bitmap_.GetScanLine(static_cast<int>(y)), bitmap_.GetRowLen(), 0);
        }
    }

private:
    // The bytes of one strip or tile; cut when the stream ends before the count it declares.
    struct TBlockBytes {
        std::vector<uint8_t> Data;
        bool Cut = false;
    };

    // The block's bytes: a count of 0 or one beyond the stream reaches to the stream's end; an
    // offset outside the stream, or a block the arrays do not list, is missing. No block is
    // read beyond what any coding of its decoded bytes could take, so that blocks declaring
    // the whole file each cannot make the read quadratic.
    std::optional<TBlockBytes> ReadBlock(const std::vector<int32_t>& offsets,
                                                  const std::vector<int32_t>& counts, int64_t index,
                                                  int64_t decodedBytes) {
        if (index >= static_cast<int64_t>(offsets.size()) || offsets[static_cast<size_t>(index)] < 0) return std::nullopt;
        const int64_t position = source_.BaseOffset + offsets[static_cast<size_t>(index)];
        const int64_t available = source_.Stream.Size() - position;
        if (available <= 0) return std::nullopt;
        int64_t count = index < static_cast<int64_t>(counts.size()) ? counts[static_cast<size_t>(index)] : 0;
        TBlockBytes block;
        block.Cut = count > available;
        if (count <= 0 || count > available) count = available;
        count = std::min(count, kCodedBytesPerDecodedByte * decodedBytes + kCodedBytesSlack);
        block.Data.resize(static_cast<size_t>(count));
        source_.Stream.Seek(position, SeekOrigin::Beginning);
        block.Data.resize(static_cast<size_t>(std::max<int64_t>(source_.Stream.Read(block.Data.data(), count), 0)));
        RestoreTiffBitOrder(block.Data, static_cast<uint32_t>(vars_.FillOrder), vars_.Compression);
        return block;
    }

    TTIFFBlockFormat Format(int32_t width, int32_t rows, int32_t samples) const {
        TTIFFBlockFormat format;
        format.Compression = vars_.Compression;
        format.RowBytes = RowBytes(width, samples, vars_.BitsPerSample);
        format.Width = width;
        format.Rows = rows;
        format.SamplesPerPixel = samples;
        format.BitsPerSample = vars_.BitsPerSample;
        format.Predictor = vars_.Predictor;
        format.FillOrder = vars_.FillOrder;
        format.T4Options = vars_.T4Options;
        format.IntelOrder = vars_.IntelOrder;
        format.LzwDecoder = source_.LzwDecoder;
        return format;
    }

    // One strip or tile whose first row is picture row top and first column left; its rows
    // and columns beyond the picture are dropped. JPEG data the file cuts off are filled in by
    // the decoder: the rows are kept and the picture is cut short.
    void DecodeBlock(const TBlockBytes& block, int32_t top, int32_t left, int32_t width, int32_t rows) {
        if (vars_.Compression != tcJpeg) return DecodeRows(block.Data, top, left, width, rows);
        const bool whole = IETIFFJpegDeliversSamples(vars_)
                               ? DecodeJpegSamples(block.Data, top, left, rows)
                               : DecodeJpegBlock(block.Data, top, left, rows);
        if (block.Cut && !whole) Fail();
    }

    bool DecodeJpegBlock(const std::vector<uint8_t>& data, int32_t top, int32_t left, int32_t rows) {
        const bool whole =
            IETIFFDecodeJpegBlock(data, vars_.JPEGTables, vars_.Photometric == tpRgb, bitmap_, left, top, source_.Aborting);
        RowsDone(std::min(rows, vars_.ImageLength - top));
        return whole;
    }

    // JPEG data whose components are the file's samples: its rows are converted like
    // uncompressed rows.
    bool DecodeJpegSamples(const std::vector<uint8_t>& data, int32_t top, int32_t left, int32_t rows) {
        TIEBitmap samples;
        const bool whole = IETIFFDecodeJpegSamples(data, vars_, samples, source_.Aborting);
        if (source_.Aborting) return whole;
        const int32_t visibleWidth = std::min(samples.GetWidth(), vars_.ImageWidth - left);
        const int32_t visibleRows = std::min({samples.GetHeight(), rows, vars_.ImageLength - top});
        const auto rowBytes = static_cast<size_t>(samples.GetRowLen());
        for (int32_t r = 0; r < visibleRows; ++r) {
            converter_.Convert({samples.GetScanLine(r), rowBytes}, bitmap_, top + r, left, visibleWidth);
            RowsDone(1);
        }
        return whole;
    }

    void DecodeRows(const std::vector<uint8_t>& data, int32_t top, int32_t left, int32_t width, int32_t rows) {
        const TTIFFBlockFormat format = Format(width, rows, vars_.SamplesPerPixel);
        TTIFFRowDecoder decoder(format, data);
        std::vector<uint8_t> row(static_cast<size_t>(format.RowBytes));
        const int32_t visibleWidth = std::min(width, vars_.ImageWidth - left);
        const int32_t visibleRows = std::min(rows, vars_.ImageLength - top);
        for (int32_t r = 0; r < visibleRows && !source_.Aborting; ++r) {
            if (!decoder.NextRow(row)) return Fail();
            converter_.Convert(row, bitmap_, top + r, left, visibleWidth);
            RowsDone(1);
        }
    }

    bool InPlanes() const { return vars_.PlanarConfig == kPlanar && vars_.SamplesPerPixel > 1; }

    // One strip or tile of separate planes: block i of sample plane s is block
    // s x blocksPerPlane + i. Its samples are interleaved a whole sample at a time.
    void ReadPlanarBlock(const std::vector<int32_t>& offsets, const std::vector<int32_t>& counts, int64_t block,
                         int64_t blocksPerPlane, int32_t top, int32_t left, int32_t width, int32_t rows) {
        const int32_t samples = vars_.SamplesPerPixel;
        const TTIFFBlockFormat planeFormat = Format(width, rows, 1);
        std::vector<std::vector<uint8_t>> planeData;
        std::vector<std::unique_ptr<TTIFFRowDecoder>> planes;
        for (int32_t s = 0; s < samples; ++s) {
            auto bytes = ReadBlock(offsets, counts, s * blocksPerPlane + block, planeFormat.RowBytes * rows);
            if (!bytes) return Fail();
            planeData.push_back(std::move(bytes->Data));
        }
        for (const auto& data : planeData) planes.push_back(std::make_unique<TTIFFRowDecoder>(planeFormat, data));
        const size_t sampleBytes = static_cast<size_t>(vars_.BitsPerSample / 8);
        std::vector<uint8_t> planeRow(static_cast<size_t>(planeFormat.RowBytes));
        std::vector<uint8_t> row(planeRow.size() * static_cast<size_t>(samples));
        const int32_t visibleWidth = std::min(width, vars_.ImageWidth - left);
        const int32_t visibleRows = std::min(rows, vars_.ImageLength - top);
        for (int32_t r = 0; r < visibleRows && !source_.Aborting; ++r) {
            for (size_t s = 0; s < planes.size(); ++s) {
                if (!planes[s]->NextRow(planeRow)) return Fail();
                for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
                    std::copy_n(planeRow.begin() + static_cast<std::ptrdiff_t>(x * sampleBytes), sampleBytes,
                                row.begin() + static_cast<std::ptrdiff_t>((x * planes.size() + s) * sampleBytes));
                }
            }
            converter_.Convert(row, bitmap_, top + r, left, visibleWidth);
            RowsDone(1);
        }
    }

    void RowsDone(int32_t rows) {
        rowsDone_ += rows;
        if (source_.Progress) source_.Progress(static_cast<int>(rowsDone_ * 100 / rowsTotal_));
    }

    void Fail() { source_.Aborting = true; }

    TTIFFBlockSource& source_;
    const TTIFFVars& vars_;
    TTIFFRowConverter& converter_;
    TIEBitmap& bitmap_;
    int64_t rowsDone_ = 0;
    int64_t rowsTotal_ = std::max<int64_t>(int64_t{vars_.ImageLength} * (vars_.IsTiled() ? CeilDiv(vars_.ImageWidth, std::max(vars_.TileWidth, 1)) : 1), 1);
};

// Whether the strips the arrays list can give every row: as many strips as the rows need, and
// uncompressed strips declared no shorter than their rows (a count of 0 reaches to the end of
// the stream). Seen before the picture is allocated, so a directory of a huge picture over a few
// bytes costs nothing.
bool StripsCoverPicture(const TTIFFVars& vars) {
    const bool inPlanes = vars.PlanarConfig == kPlanar && vars.SamplesPerPixel > 1;
    const int64_t stripsPerPlane = CeilDiv(vars.ImageLength, vars.RowsPerStrip);
    const int64_t strips = stripsPerPlane * (inPlanes ? vars.SamplesPerPixel : 1);
    if (static_cast<int64_t>(vars.StripOffsets.size()) < strips) return false;
    if (vars.Compression != tcNone) return true;
    const int64_t rowBytes = RowBytes(vars.ImageWidth, inPlanes ? 1 : vars.SamplesPerPixel, vars.BitsPerSample);
    const int64_t listed = std::min<int64_t>(strips, static_cast<int64_t>(vars.StripByteCounts.size()));
    for (int64_t i = 0; i < listed; ++i) {
        const int64_t rows = std::min<int64_t>(vars.RowsPerStrip, vars.ImageLength - i % stripsPerPlane * vars.RowsPerStrip);
        const int32_t count = vars.StripByteCounts[static_cast<size_t>(i)];
        if (count > 0 && count < rowBytes * rows) return false;
    }
    return true;
}

// The bytes of the block that the stream holds: none for a block the arrays do not list or
// whose offset lies outside the stream.
int64_t BytesHeld(const std::vector<int32_t>& offsets, const std::vector<int32_t>& counts, size_t block,
                  int64_t streamSize, int64_t baseOffset) {
    if (offsets[block] < 0) return 0;
    const int64_t available = streamSize - (baseOffset + offsets[block]);
    if (available <= 0) return 0;
    const int64_t count = block < counts.size() ? counts[block] : 0;
    return count <= 0 ? available : std::min<int64_t>(count, available);
}

}  // namespace

bool IETIFFBlocksReadable(const TTIFFVars& vars) {
    if (vars.SamplesPerPixel < 1 || vars.SamplesPerPixel > kTIFFMaxSamplesPerPixel || vars.BitsPerSample < 1 ||
        vars.BitsPerSample > 16) {
        return false;
    }
    if (vars.Compression == tcJpeg && vars.PlanarConfig == kPlanar && vars.SamplesPerPixel > 1) return false;
    if (!IETIFFRowCompression(vars.Compression) && vars.Compression != tcJpeg) return false;
    // Planes are interleaved a whole sample at a time.
    const bool planesInterleave = vars.PlanarConfig != kPlanar || vars.SamplesPerPixel == 1 ||
                                  vars.BitsPerSample == 8 || vars.BitsPerSample == 16;
    if (!planesInterleave) return false;
    if (vars.IsTiled()) {
        return vars.TileWidth > 0 && vars.TileLength > 0 && !(vars.TileOffsets.empty() && vars.StripOffsets.empty());
    }
    return !vars.StripOffsets.empty() && StripsCoverPicture(vars);
}

TTIFFBlockData IETIFFBlockDataInStream(const TTIFFVars& vars, int64_t streamSize, int64_t baseOffset) {
    const bool inPlanes = vars.PlanarConfig == kPlanar && vars.SamplesPerPixel > 1;
    const int64_t planes = inPlanes ? vars.SamplesPerPixel : 1;
    const bool tiled = vars.IsTiled();
    const int64_t blockWidth = tiled ? vars.TileWidth : vars.ImageWidth;
    const int64_t blockRows = tiled ? vars.TileLength : vars.RowsPerStrip;
    const int64_t across = CeilDiv(vars.ImageWidth, blockWidth);
    const int64_t down = CeilDiv(vars.ImageLength, blockRows);
    const int64_t rowBytes = RowBytes(blockWidth, inPlanes ? 1 : vars.SamplesPerPixel, vars.BitsPerSample);
    const bool inTileArrays = tiled && !vars.TileOffsets.empty();
    const std::vector<int32_t>& offsets = inTileArrays ? vars.TileOffsets : vars.StripOffsets;
    const std::vector<int32_t>& counts = inTileArrays ? vars.TileByteCounts : vars.StripByteCounts;

    TTIFFBlockData data;
    // Strips end at the picture's last row; tiles are whole.
    data.PictureBytes = rowBytes * (tiled ? down * blockRows : int64_t{vars.ImageLength}) * across * planes;
    const int64_t blocks = std::min<int64_t>(across * down * planes, static_cast<int64_t>(offsets.size()));
    for (int64_t block = 0; block < blocks; ++block) {
        const int64_t top = block % (across * down) / across * blockRows;
        const int64_t decoded = rowBytes * (tiled ? blockRows : std::min<int64_t>(blockRows, vars.ImageLength - top));
        const int64_t held = BytesHeld(offsets, counts, static_cast<size_t>(block), streamSize, baseOffset);
        data.FillableBytes += vars.Compression == tcNone ? std::min(held, decoded) : (held > 0 ? decoded : 0);
    }
    return data;
}

void IETIFFReadBlocks(TTIFFBlockSource& source, TTIFFRowConverter& converter, TIEBitmap& bitmap) {
    TBlockWalker walker(source, converter, bitmap);
    if (source.Vars.IsTiled()) {
        // Tiles may fail anywhere: the picture starts black.
        bitmap.Fill(0);
        walker.ReadTiles();
    } else {
        walker.ReadStrips();
        if (source.Aborting) walker.ZeroUndeliveredRows();
    }
}

}  // namespace vantrel
