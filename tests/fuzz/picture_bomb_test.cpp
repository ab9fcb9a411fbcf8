/*
 * Builds, for each of nine formats, a small file whose header declares a picture of 100000 by
 * 100000 pixels (65535 where the fields are 16-bit), then feeds it to that format's reader through
 * a read-only memory stream. BombCases pairs each file with a Reader, a callable that takes the
 * stream and answers whether reading succeeded. The test accepts either a false answer or an
 * EPictureTooLarge naming the declared width; any other exception fails it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "conversion/codecs/gif_codec.h"
#include "conversion/codecs/jpeg_codec.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/pnm_reader.h"
#include "conversion/codecs/tga_codec.h"
#include "conversion/codecs/wbmp_codec.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/stream.h"

// In the sanitizer build any allocation beyond 1 GiB in this executable aborts, so a reader that
// allocates a declared size before checking it fails here even when it fails cleanly afterwards.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }

namespace vantrel {
namespace {

// Little- and big-endian fields of a hand-made header.
struct Bytes : std::vector<uint8_t> {
    Bytes& Text(std::string_view text) { return insert(end(), text.begin(), text.end()), *this; }
    // Each appender returns *this so calls chain; U8 keeps only the low byte, so Le16(0x12345)
    // writes 0x45 then 0x23.
    Bytes& U8(uint32_t value) { return push_back(static_cast<uint8_t>(value)), *this; }
    Bytes& Le16(uint32_t value) { return U8(value).U8(value >> 8); }
    Bytes& Le32(uint32_t value) { return Le16(value).Le16(value >> 16); }
    Bytes& Be16(uint32_t value) { return U8(value >> 8).U8(value); }
    Bytes& Be32(uint32_t value) { return Be16(value >> 16).Be16(value); }
    Bytes& Zeros(size_t count) { return insert(end(), count, 0), *this; }
    // A 1 KB file: the header, then zeros.
    Bytes& PadToKilobyte() { return resize(std::max<size_t>(size(), 1024)), *this; }
};

// A 40-byte Windows info header: size, width, height, one plane, bit count, then 24 zero bytes for
// compression, image size, resolutions and colour counts.
Bytes DibHeader(uint32_t width, uint32_t height, uint32_t bits) {
    return std::move(Bytes().Le32(40).Le32(width).Le32(height).Le16(1).Le16(bits).Zeros(24));
}

// Length, type, data, then the CRC-32 of type and data (skipping the 4 length bytes), as PNG
// requires.
Bytes PngChunk(std::string_view type, const Bytes& data) {
    Bytes chunk;
    chunk.Be32(static_cast<uint32_t>(data.size())).Text(type).insert(chunk.end(), data.begin(), data.end());
    return std::move(chunk.Be32(static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)))));
}

Bytes Concatenated(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

constexpr uint32_t kHuge = 100000;
// Formats whose sizes are 16-bit fields declare the largest they can.
constexpr uint32_t kLargest16 = 65535;

using Reader = std::function<bool(TStream&)>;

// Always answers true once loading returns, so a graphic class passes the test only by throwing
// EPictureTooLarge.
template <typename Graphic>
Reader Loading() {
    return [](TStream& stream) {
        Graphic graphic;
        graphic.LoadFromStream(stream);
        return true;
    };
}

// A fresh bitmap per call; the answer is the codec's own.
Reader ReadingBitmap(std::function<bool(TStream&, TBitmap&)> read) {
    return [read](TStream& stream) {
        TBitmap bitmap;
        return read(stream, bitmap);
    };
}

struct BombCase {
    const char* format;
    Bytes file;
    Reader read;
};

std::vector<BombCase> BombCases() {
    // Pixel offset 54 is the 14-byte file header plus the 40-byte info header.
    const Bytes bmpHeader = Concatenated({std::move(Bytes().Text("BM").Le32(1024).Le32(0).Le32(54)),
                                          DibHeader(kHuge, kHuge, 24)});
    // Icon directory of one entry (32 bits, 1002 bytes at offset 22 = 6 + 16 header bytes); the
    // info header's height is doubled as icon images require.
    const Bytes icoHeader = Concatenated({std::move(Bytes().Le16(0).Le16(1).Le16(1).U8(0).U8(0).U8(0).U8(0)
                                                        .Le16(1).Le16(32).Le32(1002).Le32(22)),
                                          DibHeader(kHuge, 2 * kHuge, 32)});
    // IHDR asks for 8-bit true colour (type 2); IDAT holds 16 zero bytes.
    const Bytes pngHeader = Concatenated({std::move(Bytes().U8(0x89).Text("PNG\r\n\x1a\n")),
                                          PngChunk("IHDR", std::move(Bytes().Be32(kHuge).Be32(kHuge).U8(8).U8(2).Zeros(3))),
                                          PngChunk("IDAT", std::move(Bytes().Zeros(16)))});
    // Baseline frame of 8-bit precision, 65535 by 65535, three components sampled 1x1 on table 0,
    // then a scan over all three.
    const Bytes jpegHeader = Bytes()
                                 .Be16(0xFFD8)
                                 .Be16(0xFFC0).Be16(17).U8(8).Be16(kLargest16).Be16(kLargest16).U8(3)
                                 .U8(1).U8(0x11).U8(0).U8(2).U8(0x11).U8(0).U8(3).U8(0x11).U8(0)
                                 .Be16(0xFFDA).Be16(12).U8(3).U8(1).U8(0).U8(2).U8(0).U8(3).U8(0).U8(0).U8(63).U8(0);
    // Screen and image both 65535 square, no colour tables, LZW minimum code size 8.
    const Bytes gifHeader = Bytes().Text("GIF89a").Le16(kLargest16).Le16(kLargest16).U8(0).U8(0).U8(0)
                                .Text(",").Le16(0).Le16(0).Le16(kLargest16).Le16(kLargest16).U8(0).U8(8);
    // Type 2 is uncompressed true colour; the 9 zeros cover the colour map fields and origin.
    const Bytes tgaHeader = Bytes().U8(0).U8(0).U8(2).Zeros(9).Le16(kLargest16).Le16(kLargest16).U8(24).U8(0);
    // The window 0..65534 gives 65535 pixels each way; 49 zeros cover the 48-byte palette and
    // reserved byte; 3 planes of 65535 bytes a line.
    const Bytes pcxHeader = Bytes().U8(10).U8(5).U8(1).U8(8).Le16(0).Le16(0).Le16(kLargest16 - 1).Le16(kLargest16 - 1)
                                .Le16(72).Le16(72).Zeros(49).U8(3).Le16(kLargest16).Le16(1);
    // Multi-byte integers of 7 bits a byte, high first: 100000 = 0x86 0x8D 0x20.
    const Bytes wbmpHeader = Bytes().U8(0).U8(0).U8(0x86).U8(0x8D).U8(0x20).U8(0x86).U8(0x8D).U8(0x20);
    // Every header is shorter than 1 KB, so padding makes each file exactly 1024 bytes.
    return {
        {"BMP", Bytes(bmpHeader).PadToKilobyte(), Loading<TBitmap>()},
        {"ICO", Bytes(icoHeader).PadToKilobyte(), Loading<TIcon>()},
        {"PNG", Bytes(pngHeader).PadToKilobyte(), ReadingBitmap([](TStream& s, TBitmap& b) { return ReadPngStreamPlain(s, b, false); })},
        {"JPEG", Bytes(jpegHeader).PadToKilobyte(), ReadingBitmap([](TStream& s, TBitmap& b) { return ReadJpegStreamPlain(s, b, false); })},
        {"GIF", Bytes(gifHeader).PadToKilobyte(), ReadingBitmap([](TStream& s, TBitmap& b) { return ReadGifStreamPlain(s, b, false); })},
        {"TGA", Bytes(tgaHeader).PadToKilobyte(), ReadingBitmap([](TStream& s, TBitmap& b) { return ReadTgaStream(s, b, false); })},
        {"PCX", Bytes(pcxHeader).PadToKilobyte(), ReadingBitmap([](TStream& s, TBitmap& b) { return ReadPcxStream(s, b, s.Size(), false); })},
        {"WBMP", Bytes(wbmpHeader).PadToKilobyte(), ReadingBitmap(ReadWbmpStream)},
        {"PNM", Bytes().Text("P6\n100000 100000\n255\n").PadToKilobyte(), ReadingBitmap([](TStream& s, TBitmap& b) { return ReadPnmStream(s, b, false); })},
    };
}

// A small file declaring a huge picture fails before anything of its size is allocated: the
// reader answers false, or raises the size error naming the declared size.
TEST(PictureBomb, HugeDeclaredSizeFailsBeforeAllocating) {
    for (BombCase& bomb : BombCases()) {
        SCOPED_TRACE(bomb.format);
        // PadToKilobyte never shrinks, so a header grown past 1 KB would show here.
        ASSERT_EQ(bomb.file.size(), 1024u);
        TReadOnlyMemoryStream stream(bomb.file.data(), static_cast<int64_t>(bomb.file.size()));
        try {
            EXPECT_FALSE(bomb.read(stream));
        } catch (const EPictureTooLarge& error) {
            // Only the width prefix is checked, so any height wording passes.
            EXPECT_NE(std::string(error.what()).find("Picture too large: 100000 x "), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace vantrel
