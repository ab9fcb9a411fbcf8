/*
 * Decodes the first picture of a GIF stream into a bitmap and fills TIParams with the screen,
 * placement, timing, transparency and palette fields. GifReader::Read takes the 13-byte header and
 * the optional global table. WalkBlocks then skips extensions, keeping the latest graphic control
 * fields in control_. ReadFirstPicture reads the descriptor, picks the local, global or
 * black-and-white table, runs the LZW decoder into one index byte per pixel and hands those
 * indices to FillBitmap. Format errors are raised as EInvalidGraphic, and the public functions run
 * the reader inside GuardedRead.
 */
#include <array>
#include <cstring>
#include <vector>

#include "conversion/codecs/gif_codec.h"
#include "coding/lzw_coders.h"
#include "engine/gif/gif_stream_routines.h"
#include "platform/errors.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControlLabel = 0xF9;

// Little-endian 16-bit value, as GIF stores every word: bytes 0x40 0x01 give 320.
uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// A colour table in memory order (blue, green, red); absent when the file has none.
struct ColorTable {
    std::vector<TBgrTriple> entries;
    int sizeBits = 0;  // the table has 2^(sizeBits + 1) entries
    bool present = false;

    // The entry at the index; black past the end of the table.
    TBgrTriple At(int index) const {
        return index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)] : TBgrTriple{};
    }
};

// Black and white, for files that give no table at all.
ColorTable DefaultTable() { return ColorTable{{TBgrTriple{0, 0, 0}, TBgrTriple{255, 255, 255}}, 0, true}; }

// Raises EInvalidGraphic when the file ends inside the table.
void ReadTable(TStream& stream, int sizeBits, ColorTable& table) {
    // 2 << sizeBits is 2^(sizeBits + 1), so sizeBits 7 gives 256 entries of three bytes each.
    const int count = 2 << sizeBits;
    std::vector<uint8_t> rgb(static_cast<size_t>(count) * 3);
    if (stream.Read(rgb.data(), static_cast<int64_t>(rgb.size())) != static_cast<int64_t>(rgb.size())) {
        throw EInvalidGraphic("the file ends inside a colour table");
    }
    table.entries.resize(static_cast<size_t>(count));
    // The file stores red, green, blue, and the swap puts each entry in blue, green, red order.
    for (int i = 0; i < count; ++i) table.entries[i] = TBgrTriple{rgb[i * 3 + 2], rgb[i * 3 + 1], rgb[i * 3]};
    table.sizeBits = sizeBits;
    table.present = true;
}

// Skips sub-blocks until the zero-length terminator; a short read ends the skip quietly, leaving
// the stream where that read stopped.
void SkipSubBlocks(TStream& stream) {
    std::array<uint8_t, 255> block;
    for (uint8_t length = StreamReadByte(stream); length != 0; length = StreamReadByte(stream)) {
        if (stream.Read(block.data(), length) != length) return;
    }
}

struct GraphicControl {
    bool transparent = false;
    int delay = 0;
    int transparentIndex = 0;
};

// The graphic control data is the first sub-block; the rest is skipped.
void ReadGraphicControl(TStream& stream, GraphicControl& control) {
    std::array<uint8_t, 255> block{};
    const uint8_t length = StreamReadByte(stream);
    if (length == 0) return;
    // A short read returns before the remaining sub-blocks are skipped.
    if (stream.Read(block.data(), length) != length) return;
    // Fields change only when the first sub-block holds the four bytes of flags, delay and index;
    // a shorter one leaves the previous values.
    if (length >= 4) {
        control.transparent = (block[0] & 1) != 0;
        control.delay = Word(&block[1]);
        control.transparentIndex = block[3];
    }
    SkipSubBlocks(stream);
}

// A decoder in params wins over the global hook, which wins over the built-in GifLzwDecode.
TGifLzwDecoder DecoderOf(const TIParams& params) {
    if (params.GifLzwDecoder) return params.GifLzwDecoder;
    return GifLzwDecodeHook ? GifLzwDecodeHook : GifLzwDecode;
}

bool IsBlackAndWhite(const ColorTable& table) {
    return table.entries.size() == 2 && table.entries[0] == TBgrTriple{0, 0, 0} && table.entries[1] == TBgrTriple{255, 255, 255};
}

void FillBitmap(TBitmap& bitmap, const std::vector<uint8_t>& indices, int width, int height, const ColorTable& table) {
    // Only a table of exactly black then white becomes a 1-bit bitmap; every other table,
    // including one of two other colours, gives 24 bits.
    const bool oneBit = IsBlackAndWhite(table);
    // Shrinking first means the pixel format change works on a single pixel rather than on
    // whatever picture the bitmap held.
    bitmap.SetSize(1, 1);
    bitmap.SetPixelFormat(oneBit ? pf1bit : pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint8_t* row = bitmap.ScanLine(y);
        if (oneBit) {
            std::memset(row, 0, static_cast<size_t>((width + 7) / 8));
            for (int x = 0; x < width; ++x) {
                // Index 1 sets the bit, most significant first: x = 10 sets 0x20 in byte 1. Any
                // other index stays black.
                if (source[x] == 1) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
            }
        } else {
            for (int x = 0; x < width; ++x) {
                const TBgrTriple colour = table.At(source[x]);
                row[x * 3] = colour.Blue;
                row[x * 3 + 1] = colour.Green;
                row[x * 3 + 2] = colour.Red;
            }
        }
    }
    // The palette matches the black-then-white table, so the bit values keep their meaning.
    if (oneBit) {
        const RGBQUAD blackWhite[2] = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        bitmap.SetColors(blackWhite);
    }
}

class GifReader {
public:
    GifReader(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams& params)
        : stream_(stream), bitmap_(bitmap), infoOnly_(infoOnly), params_(params) {}

    bool Read() {
        uint8_t header[13];
        // The header holds the signature and version (6 bytes), the screen width and height, a
        // flags byte, the background index and the aspect byte.
        if (stream_.Read(header, 13) != 13) throw EInvalidGraphic("the file ends inside its header");
        if (std::memcmp(header, "GIF", 3) != 0) throw EInvalidGraphic("not a GIF file: no GIF signature");
        params_.GifVersion.assign(reinterpret_cast<const char*>(header), 6);
        params_.GifScreenWidth = Word(header + 6);
        params_.GifScreenHeight = Word(header + 8);
        params_.GifAspectRatio = header[12];
        params_.DpiX = 0;
        params_.DpiY = 0;
        params_.SamplesPerPixel = 1;
        // A zero screen side skips this limit check; the picture's own size is checked later at 24
        // bits.
        if (params_.GifScreenWidth > 0 && params_.GifScreenHeight > 0) {
            RequirePictureBytes(params_.GifScreenWidth, params_.GifScreenHeight, 8);
        }
        // Bit 7 of the flags marks a global table, and the low three bits are its size bits.
        if ((header[10] & 0x80) != 0) ReadTable(stream_, header[10] & 7, global_);
        // The background colour is set only from a global table, and an index past its end gives
        // black.
        if (global_.present) params_.GifBackgroundColor = global_.At(header[11]);
        return WalkBlocks();
    }

private:
    bool WalkBlocks() {
        uint8_t introducer = 0;
        // Bytes that are neither trailer, extension introducer nor image separator are passed over
        // one at a time.
        while (stream_.Read(&introducer, 1) == 1) {
            // A trailer reached here means no image separator came before it.
            if (introducer == kTrailer) throw EInvalidGraphic("the file holds no picture");
            if (introducer == kExtensionIntroducer) {
                if (StreamReadByte(stream_) == kGraphicControlLabel) {
                    // A later graphic control extension overwrites the fields an earlier one set.
                    ReadGraphicControl(stream_, control_);
                } else {
                    SkipSubBlocks(stream_);
                }
            } else if (introducer == kImageSeparator) {
                return ReadFirstPicture();
            }
        }
        throw EInvalidGraphic("the file ends before its first picture");
    }

    bool ReadFirstPicture() {
        uint8_t descriptor[9];
        if (stream_.Read(descriptor, 9) != 9) throw EInvalidGraphic("the file ends inside the picture's descriptor");
        ColorTable local;
        if ((descriptor[8] & 0x80) != 0) ReadTable(stream_, descriptor[8] & 7, local);
        // The local table comes first, then the global one, then black and white.
        const ColorTable& table = local.present ? local : global_.present ? global_ : defaultTable_;
        const int width = Word(descriptor + 4), height = Word(descriptor + 6);
        const bool interlaced = (descriptor[8] & 0x40) != 0;
        // The transparent colour is looked up even when the transparency flag is clear.
        params_.GifTransparentColor = table.At(control_.transparentIndex);
        params_.GifImageLeft = Word(descriptor);
        params_.GifImageTop = Word(descriptor + 2);
        params_.Width = width;
        params_.Height = height;
        params_.GifDelayTime = control_.delay;
        params_.GifTransparent = control_.transparent;
        params_.GifInterlaced = interlaced;
        // The limit is checked at 24 bits because FillBitmap may make a 24-bit bitmap of this
        // size.
        RequirePictureBytes(width, height, 24);

        std::vector<uint8_t> indices;
        if (!infoOnly_) {
            // One zeroed index per pixel, row after row; FillBitmap reads the vector as width-wide
            // rows.
            indices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            const int64_t codeSizeAt = stream_.Position();
            DecoderOf(params_)(stream_, height, width, interlaced, indices.data());
            // The decoder noted why it failed.
            if (stream_.Position() == codeSizeAt) return false;
        }
        // With the default table sizeBits is 0, giving 1 bit and 2 colours; sizeBits 7 gives 8
        // bits and 256 colours.
        params_.BitsPerSample = table.sizeBits + 1;
        params_.GifColorCount = 1 << params_.BitsPerSample;
        params_.SetPalette(table.entries.data(), static_cast<int32_t>(table.entries.size()));
        if (!infoOnly_) FillBitmap(bitmap_, indices, width, height, table);
        return true;
    }

    TStream& stream_;
    TBitmap& bitmap_;
    bool infoOnly_;
    TIParams& params_;
    ColorTable global_;
    // Built once per reader and used only when the file has neither a local nor a global table.
    const ColorTable defaultTable_ = DefaultTable();
    GraphicControl control_;
};

}  // namespace

bool ReadGifStream(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams& params) {
    // Each call builds a fresh GifReader, so global table and graphic control state never carry
    // over between streams.
    return GuardedRead([&] { return GifReader(stream, bitmap, infoOnly, params).Read(); });
}

bool ReadGifStreamPlain(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    // The parameters are filled and then dropped; without a decoder in them, the hook or the
    // built-in decoder is used.
    TIParams scratch;
    return ReadGifStream(stream, bitmap, infoOnly, scratch);
}

bool ReadGifFromFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params) {
    return GuardedRead([&] {
        // Opening the file inside the guarded call lets an open failure go the same way as a read
        // failure.
        TFileStream file(fileName, FileMode::OpenRead);
        return ReadGifStream(file, bitmap, false, params);
    });
}

}  // namespace vantrel
