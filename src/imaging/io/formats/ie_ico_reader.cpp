/*
 * Decodes one image out of an icon or cursor file held wholly in memory. ReadIconOrCursor reads
 * the stream's bytes and hands a BMP file to the BMP reader. Otherwise it parses the directory
 * with ReadDirectory, records the directory in the parameters for icons and picks the requested
 * entry. A PNG entry goes to the PNG codec, and a bitmap entry goes through TIconBitmapReader,
 * whose ReadHeader must run before ReadPixels because it fills the header, palette and pixel
 * offset that ReadPixels uses. ReadGuarded turns EInvalidGraphic from any of these steps into an
 * aborted read.
 */
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "coding/little_endian.h"
#include "imaging/io/formats/ie_bmp_codec.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_ico_codec.h"
#include "imaging/io/ie_codec_table.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "platform/errors.h"
#include "platform/graphics/dib_decoder.h"
#include "platform/graphics/dib_header.h"

namespace vantrel {
namespace {

constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
// Compared against the first four bytes of an entry to tell a PNG-compressed entry from a bitmap
// one.
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};

// One directory entry. Its data is a view into the file bytes, so it lives only as long as the
// buffer ReadDirectory was given.
struct TIconEntry {
    int width = 0;
    int height = 0;
    int colorCount = 0;
    uint16_t planesOrHotX = 0;
    uint16_t bitCountOrHotY = 0;
    std::span<const uint8_t> data;
};

struct TIconDirectory {
    bool cursor = false;  // entries hold hot spots where an icon's hold planes and bit counts
    std::vector<TIconEntry> entries;
};

// The entries of an icon or cursor directory (either is read whatever the file is named);
// raises EInvalidGraphic when the data is neither.
TIconDirectory ReadDirectory(std::span<const uint8_t> file) {
    ByteReader reader(file);
    // A directory must start with a zero reserved word and type 1 (icon) or 2 (cursor); anything
    // else is rejected before any entry is read.
    const bool reserved = reader.U16("icon directory") == 0;
    const uint16_t type = reader.U16("icon directory");
    if (!reserved || (type != kIconType && type != kCursorType)) throw EInvalidGraphic("Not an icon directory");
    const uint16_t count = reader.U16("icon directory");
    if (count == 0) throw EInvalidGraphic("Icon directory without images");
    std::vector<TIconEntry> entries(count);
    for (TIconEntry& entry : entries) {
        entry.width = reader.U8("icon entry");
        entry.height = reader.U8("icon entry");
        entry.colorCount = reader.U8("icon entry");
        // The fourth entry byte is reserved and skipped.
        reader.U8("icon entry");
        entry.planesOrHotX = reader.U16("icon entry");
        entry.bitCountOrHotY = reader.U16("icon entry");
        const uint32_t size = reader.U32("icon entry");
        const uint32_t offset = reader.U32("icon entry");
        // An offset must lie past the header and one entry (22 bytes) and inside the file. The
        // size is then clipped to what remains: with a 1000-byte file, offset 900 and size 500,
        // the entry sees 100 bytes.
        if (offset < kIcoDirectoryHeaderSize + kIcoEntrySize || offset >= file.size()) throw EInvalidGraphic("Icon image outside the file");
        entry.data = file.subspan(offset, std::min<size_t>(size, file.size() - offset));
    }
    return {type == kCursorType, std::move(entries)};
}

bool IsPng(std::span<const uint8_t> data) {
    return data.size() >= sizeof kPngSignature && std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// Only a palette of exactly black then white counts; a 1-bit entry with any other two colours is
// read as ie24RGB.
bool IsBlackAndWhite(const std::vector<TBGRPixel>& colors) {
    return colors.size() == 2 && colors[0] == TBGRPixel{0, 0, 0} && colors[1] == TBGRPixel{255, 255, 255};
}

// Reads a bitmap entry: the colour rows, then the AND mask (1 = transparent).
class TIconBitmapReader {
public:
    TIconBitmapReader(std::span<const uint8_t> data, TIOParamsVals& params, TBGRPixel background,
                      TIECodecProgress& progress)
        : data_(data), params_(params), background_(background), progress_(progress) {}

    // Fills the parameters; false when the entry has no picture.
    bool ReadHeader() {
        ByteReader reader(data_);
        header_ = ReadDibHeader(reader);
        // Icon DIB headers give the height of colour rows and AND mask together, so halving it
        // gives the picture height, e.g. a stored 64 for a 32×32 icon.
        header_.height = header_.height / 2;
        if (header_.Rows() == 0) return false;
        // Resolution fields exist only in headers of at least 40 bytes, at offsets 24 and 28 as
        // pixels per metre; shorter headers report 0 dpi.
        const bool resolution = header_.headerSize >= 40;
        params_.SetDpiX(resolution ? IEPixelsPerMetreToDpi(static_cast<int32_t>(GetLE32(&data_[24]))) : 0);
        params_.SetDpiY(resolution ? IEPixelsPerMetreToDpi(static_cast<int32_t>(GetLE32(&data_[28]))) : 0);
        reader.Seek(header_.TableOffset(), "icon header");
        table_ = ReadColorTable(reader, header_);
        std::vector<TBGRPixel> colors;
        for (const RGBQUAD& q : table_) colors.push_back({q.rgbBlue, q.rgbGreen, q.rgbRed});
        IESetColorMap(params_, std::move(colors));
        // The colour rows start right after the palette; ReadPixels copies its bytes from here.
        pixelStart_ = reader.Position();
        const int bits = header_.bitCount;
        // Depths up to 8 are one indexed sample of that many bits; 32 bits is four 8-bit samples,
        // and 16 or 24 bits three.
        params_.BitsPerSample = bits <= 8 ? bits : 8;
        params_.SamplesPerPixel = bits <= 8 ? 1 : bits == 32 ? 4 : 3;
        params_.Width = header_.width;
        params_.Height = header_.Rows();
        return true;
    }

    void ReadPixels(TIEBitmap& bitmap, std::unique_ptr<TIEMask>& mask) {
        const int width = header_.width, height = header_.Rows(), bits = header_.bitCount;
        // colorBytes bounds the colour rows; the AND mask, one bit per pixel in rows of
        // DibStride(width, 1) bytes, follows them.
        const uint64_t colorBytes = PixelDataBound(header_);
        std::vector<uint8_t> pixels(data_.begin() + static_cast<std::ptrdiff_t>(std::min(pixelStart_, data_.size())), data_.end());
        // A truncated entry is padded with zeros up to colour rows plus mask, so missing colour
        // bytes decode as zero and missing mask bits as opaque.
        pixels.resize(std::max<uint64_t>(pixels.size(), colorBytes + DibStride(width, 1) * height), 0);
        const BitmapHandle section = DecodeDib(header_, table_, std::span(pixels).first(colorBytes));
        const uint8_t* andMask = pixels.data() + colorBytes;
        const bool bilevel = bits == 1 && IsBlackAndWhite(params_.ColorMap);
        bitmap.Allocate(width, height, bilevel ? ie1g : ie24RGB);
        const std::vector<TBGRPixel>& colors = params_.ColorMap;
        IEForEachRow(height, progress_, [&](int y) {
            // DIB rows are stored bottom-up, so picture row y reads stored row height - 1 - y in
            // both the decoded section and the mask.
            const uint8_t* source = section->bits.data() + (height - 1 - y) * section->Stride();
            const uint8_t* andRow = andMask + (height - 1 - y) * DibStride(width, 1);
            uint8_t* row = bitmap.GetScanLine(y);
            uint8_t* alpha = mask ? mask->GetScanLine(y) : nullptr;
            for (int x = 0; x < width; ++x) {
                // The AND mask is honoured only for depths up to 8; 16-, 24- and 32-bit entries
                // are never transparent through it.
                const bool transparent = bits <= 8 && ((andRow[x >> 3] >> (7 - (x & 7))) & 1) != 0;
                if (bilevel) {
                    // In ie1g a transparent pixel can only be black or white: white just when the
                    // background is exactly white. Bits are set or cleared one by one, so the row
                    // needs no clearing first.
                    const bool white = transparent ? background_ == TBGRPixel{255, 255, 255} : ((source[x >> 3] >> (7 - (x & 7))) & 1) != 0;
                    if (white) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
                    else row[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
                } else {
                    reinterpret_cast<TBGRPixel*>(row)[x] = transparent ? background_ : ColorAt(source, x, colors);
                }
                // Alpha is 0 for masked pixels, the stored fourth byte for 32-bit entries, and 255
                // otherwise.
                if (alpha) alpha[x] = transparent ? 0 : bits == 32 ? source[4 * x + 3] : 255;
            }
        });
    }

private:
    // Indexed depths look up the palette most significant bit first; at 4 bits the even pixel is
    // the high nibble.
    TBGRPixel ColorAt(const uint8_t* row, int x, const std::vector<TBGRPixel>& colors) const {
        switch (header_.bitCount) {
            case 1: return IEColorOf(colors, (row[x >> 3] >> (7 - (x & 7))) & 1);
            case 4: return IEColorOf(colors, (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
            case 8: return IEColorOf(colors, row[x]);
            case 16: {
                const uint32_t p = row[2 * x] | row[2 * x + 1] << 8;
                // Each 5-bit field is multiplied by 8, so full intensity 31 becomes 248, not 255.
                return {static_cast<uint8_t>((p & 0x1F) << 3), static_cast<uint8_t>(((p >> 5) & 0x1F) << 3),
                        static_cast<uint8_t>(((p >> 10) & 0x1F) << 3)};
            }
            case 24: return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
            // Any other depth is read as 32-bit BGRA, with the alpha byte dropped here.
            default: return {row[4 * x], row[4 * x + 1], row[4 * x + 2]};
        }
    }

    std::span<const uint8_t> data_;
    TIOParamsVals& params_;
    TBGRPixel background_;
    TIECodecProgress& progress_;
    DibHeader header_;
    std::vector<RGBQUAD> table_;
    // Byte offset of the colour rows inside data_, set by ReadHeader.
    size_t pixelStart_ = 0;
};

// Reads a PNG-compressed entry through the PNG codec.
void ReadPngEntry(std::span<const uint8_t> data, TIEBitmap& bitmap, TIOParamsVals& params,
                  std::unique_ptr<TIEMask>& alphaMask, TIECodecProgress& progress, bool preview) {
    // The PNG reader comes from the codec table; when none is registered the read aborts rather
    // than treating the entry as a bitmap.
    const TIECodecReader png = IECodecEntry(ioftPNG).Read;
    if (!png) {
        progress.Abort();
        return;
    }
    TReadOnlyMemoryStream stream(data.data(), static_cast<int64_t>(data.size()));
    TIECodecExtras extras;
    png(stream, bitmap, params, progress, extras, preview);
    // The PNG codec returns its alpha through extras.Mask, which is handed to the caller as it is.
    alphaMask = std::move(extras.Mask);
}

// Clears every slot first, so slots past the entries read as width 0. It then records up to
// IcoSizes.size() entries.
void StoreDirectory(const TIconDirectory& directory, TIOParamsVals& params) {
    params.IcoSizes.fill({0, 0});
    params.IcoBitCounts.fill(0);
    const std::vector<TIconEntry>& entries = directory.entries;
    for (size_t i = 0; i < std::min<size_t>(entries.size(), params.IcoSizes.size()); ++i) {
        const TIconEntry& e = entries[i];
        // A stored width or height of 0 stands for 256.
        params.IcoSizes[i] = {e.width == 0 ? 256 : e.width, e.height == 0 ? 256 : e.height};
        // Cursor entries hold a hot spot here, so their depth comes from the colour count. An icon
        // entry with bit count 0 and colour count 16 gets the depth IEBitDepthOfCount gives for
        // 16, and 24 when that is 0.
        const uint16_t bitCount = directory.cursor ? 0 : e.bitCountOrHotY;
        int bits = bitCount != 0 ? bitCount : IEBitDepthOfCount(static_cast<uint32_t>(e.colorCount));
        params.IcoBitCounts[i] = bits != 0 ? bits : 24;
    }
}

void ReadIconOrCursor(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, bool ignoreMask,
                      std::unique_ptr<TIEMask>& alphaMask, TIECodecProgress& progress, bool preview, bool cursor) {
    const std::vector<uint8_t> file = IEReadStreamBytes(stream, 0);
    // Only an icon read accepts a whole BMP file; a cursor read never does.
    if (!cursor && file.size() >= 2 && file[0] == 'B' && file[1] == 'M') {
        TReadOnlyMemoryStream bmp(file.data(), static_cast<int64_t>(file.size()));
        IEReadBMPStream(bmp, bitmap, 0, params, progress, preview, false, alphaMask, ignoreMask);
        return;
    }
    const TIconDirectory directory = ReadDirectory(file);
    const std::vector<TIconEntry>& entries = directory.entries;
    const int32_t index = cursor ? params.CurImageIndex : params.IcoImageIndex;
    // An index outside the directory returns before the parameters, hot spot or bitmap are
    // touched, and without aborting.
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return;
    if (!cursor) StoreDirectory(directory, params);
    const TIconEntry& entry = entries[static_cast<size_t>(index)];
    if (cursor) {
        // An icon read as a cursor has no hot spot.
        params.CurHotSpotX = directory.cursor ? entry.planesOrHotX : 0;
        params.CurHotSpotY = directory.cursor ? entry.bitCountOrHotY : 0;
    }
    if (IsPng(entry.data)) {
        ReadPngEntry(entry.data, bitmap, params, alphaMask, progress, preview);
        return;
    }
    // Transparent pixels take CurBackground or IcoBackground by which reader was called, not by
    // the directory's type.
    TIconBitmapReader reader(entry.data, params, cursor ? params.CurBackground : params.IcoBackground, progress);
    if (!reader.ReadHeader()) {
        progress.Abort();
        return;
    }
    // Preview stops once ReadHeader has filled size, depth, resolution and palette.
    if (preview) return;
    std::unique_ptr<TIEMask> mask;
    if (!ignoreMask) {
        mask = std::make_unique<TIEMask>();
        // One byte per pixel at the picture size, written by ReadPixels.
        mask->AllocateBits(params.Width, params.Height, 8);
    }
    reader.ReadPixels(bitmap, mask);
    if (!mask) return;
    mask->SyncFull();
    // For icons a mask that SyncFull marks Full is dropped, leaving alphaMask unchanged; cursors
    // always receive the mask.
    if (cursor || !mask->Full) alphaMask = std::move(mask);
}

// Only EInvalidGraphic becomes an abort; any other exception reaches the caller.
void ReadGuarded(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, bool ignoreMask,
                 std::unique_ptr<TIEMask>& alphaMask, TIECodecProgress& progress, bool preview, bool cursor) {
    try {
        ReadIconOrCursor(stream, bitmap, params, ignoreMask, alphaMask, progress, preview, cursor);
    } catch (const EInvalidGraphic&) {
        progress.Abort();
    }
}

}  // namespace

void IEReadICOStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, bool ignoreMask,
                     std::unique_ptr<TIEMask>& alphaMask, TIECodecProgress& progress, bool preview) {
    ReadGuarded(stream, bitmap, params, ignoreMask, alphaMask, progress, preview, false);
}

void IEReadCURStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, bool ignoreMask,
                     std::unique_ptr<TIEMask>& alphaMask, TIECodecProgress& progress, bool preview) {
    ReadGuarded(stream, bitmap, params, ignoreMask, alphaMask, progress, preview, true);
}

void IEICOCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    // The preview flag also serves as ignoreMask, so previews build no mask. ImageCount is 1
    // whatever the directory holds.
    IEReadICOStream(stream, bitmap, params, preview, extras.Mask, progress, preview);
    extras.ImageCount = 1;
}

void IECURCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    IEReadCURStream(stream, bitmap, params, preview, extras.Mask, progress, preview);
    extras.ImageCount = 1;
}

}  // namespace vantrel
