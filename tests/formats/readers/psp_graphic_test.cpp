/*
 * Builds Paint Shop Pro files of versions 3 and 4 in memory and checks what the reader makes of
 * them. TPspWriter nests blocks: a file is the header and attributes plus given blocks, a layer
 * bank (block 3) holds layer blocks (4), and a layer holds channel blocks (12). The tests check
 * pixels, pixel format and resolution across raw, run-length and zlib channels, and across RGB,
 * RGBA, palette and grey layers. A good file is then patched field by field, and each patch must
 * raise EInvalidGraphic with its own message.
 */
#include "formats/readers/psp_graphic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "support/oracles/zlib_oracle.h"

namespace vantrel {
namespace {

using testing::PixelsOf;
using testing::TRgba;
using Bytes = std::vector<uint8_t>;

// Every file is 5 by 3, so each channel plane has 15 bytes.
constexpr uint32_t kWidth = 5;
constexpr uint32_t kHeight = 3;

// Values are stored little-endian, low byte first.
void Append16(Bytes& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}
void Append32(Bytes& out, uint32_t value) {
    Append16(out, uint16_t(value));
    Append16(out, uint16_t(value >> 16));
}
void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

Bytes operator+(Bytes a, const Bytes& b) {
    Append(a, b);
    return a;
}

// Runs of equal bytes as repeat packets, the rest as one-byte copies.
Bytes PackRuns(const Bytes& plane) {
    Bytes packed;
    for (size_t at = 0; at < plane.size();) {
        size_t run = 1;
        while (at + run < plane.size() && plane[at + run] == plane[at] && run < 127) ++run;
        if (run > 1) {
            packed.insert(packed.end(), {uint8_t(128 + run), plane[at]});
        } else {
            packed.insert(packed.end(), {1, plane[at]});
        }
        at += run;
    }
    return packed;
}

struct TChannel {
    uint16_t type;  // 0 composite, 1 red, 2 green, 3 blue
    Bytes plane;
};

// Writes Paint Shop Pro files of version 3 or 4 from channel planes.
struct TPspWriter {
    // Version 3 writes block sizes twice and leaves out the header-length fields that version 4
    // bodies begin with.
    uint16_t version = 4;
    // Selects the channel coding in Channel: 0 raw, 1 PackRuns, 2 zlib at level 9.
    uint16_t compression = 0;
    uint16_t depth = 24;
    bool grey = false;
    // Resolution unit byte; with unit 2, a resolution of 100 is expected back as 254 dots per
    // inch, 100 × 2.54.
    uint8_t unit = 1;
    double resolution = 72;

    // Each block starts with "~BK\0" and a 16-bit id, then the body size, written twice for
    // version 3.
    Bytes Block(uint16_t id, const Bytes& body) const {
        Bytes out;
        for (uint8_t marker : {'~', 'B', 'K', '\0'}) out.push_back(marker);
        Append16(out, id);
        if (version == 3) Append32(out, uint32_t(body.size()));
        Append32(out, uint32_t(body.size()));
        Append(out, body);
        return out;
    }
    // A 32-byte signature field, zero-padded, then the major version and a minor version of 0.
    Bytes Header() const {
        Bytes out(32, 0);
        std::memcpy(out.data(), "Paint Shop Pro Image File\n\x1a", 27);
        Append16(out, version);
        Append16(out, 0);
        return out;
    }
    // The body is 46 bytes, matching the leading length for version 4. From the body start, width
    // sits at 4, compression at 21 and depth at 23; the refusal test patches these offsets.
    Bytes Attributes() const {
        Bytes body;
        if (version > 3) Append32(body, 46);
        Append32(body, kWidth);
        Append32(body, kHeight);
        body.resize(body.size() + 8);
        std::memcpy(body.data() + body.size() - 8, &resolution, 8);
        body.push_back(unit);
        Append16(body, compression);
        Append16(body, depth);
        Append16(body, 1);
        // The colour count is 2^24 for 24-bit depth, otherwise 256.
        Append32(body, depth == 24 ? 1u << 24 : 256);
        body.push_back(grey ? 1 : 0);
        Append32(body, 0);
        Append32(body, 0);
        Append16(body, 1);
        Append32(body, 1);
        return Block(0, body);
    }
    // Writes count as the declared size but only stored entries. Entry i is stored as blue 255 −
    // i, green 3i, red i and a zero byte, which the indexed expectations mirror.
    Bytes Palette(uint32_t count, uint32_t stored) const {
        Bytes body;
        if (version > 3) Append32(body, 8);
        Append32(body, count);
        for (uint32_t i = 0; i < stored; ++i) body.insert(body.end(), {uint8_t(255 - i), uint8_t(i * 3), uint8_t(i), 0});
        return Block(2, body);
    }
    // Records both the coded and the plain plane size, so the reader can size the output apart
    // from the coded data.
    Bytes Channel(const TChannel& channel) const {
        const Bytes data = compression == 1 ? PackRuns(channel.plane)
                           : compression == 2 ? testing::DeflateZlib(channel.plane, 9)
                                              : channel.plane;
        Bytes body;
        if (version > 3) Append32(body, 16);
        Append32(body, uint32_t(data.size()));
        Append32(body, uint32_t(channel.plane.size()));
        Append16(body, 0);
        Append16(body, channel.type);
        Append(body, data);
        return Block(12, body);
    }
    // Version 3 has a 256-byte name field; version 4 has a 126-byte header with a counted name.
    // Both then take the layer type byte and 114 zero bytes. Type 0 is the raster layer these
    // tests read; type 2 is the one the tests treat as vector.
    Bytes Layer(uint8_t type, const std::vector<TChannel>& channels) const {
        Bytes body;
        if (version == 3) {
            body.resize(256);
            body.push_back(type);
            body.resize(body.size() + 114);
        } else {
            Append32(body, 4 + 2 + 5 + 115);
            Append16(body, 5);
            body.insert(body.end(), {'L', 'a', 'y', 'e', 'r'});
            body.push_back(type);
            body.resize(body.size() + 114);
            // Version 4 adds a length of 8, covering this field and the two 16-bit counts that
            // follow.
            Append32(body, 8);
        }
        Append16(body, 1);
        Append16(body, uint16_t(channels.size()));
        for (const TChannel& channel : channels) Append(body, Channel(channel));
        return Block(4, body);
    }
    Bytes File(const Bytes& blocks) const {
        Bytes out = Header();
        Append(out, Attributes());
        Append(out, blocks);
        return out;
    }
};

// The first two columns hold the seed alone, giving runs for PackRuns. Later columns vary with x
// and y: seed 10 at x = 2, y = 1 gives 97.
Bytes Plane(int seed) {
    Bytes plane;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) plane.push_back(uint8_t(x < 2 ? seed : seed + 40 * x + 7 * y));
    }
    return plane;
}

// Pixels come back with alpha, so the RGBA case can compare alpha and the opaque cases expect 255.
std::vector<TRgba> Load(const Bytes& file, TPSPGraphic& graphic) {
    TReadOnlyMemoryStream stream(file.data(), int64_t(file.size()));
    graphic.LoadFromStream(stream);
    return PixelsOf(graphic, true);
}

std::vector<TRgba> Load(const Bytes& file) {
    TPSPGraphic graphic;
    return Load(file, graphic);
}

TEST(PSPGraphic, ReadsKnownPixelsInEveryCompression) {
    const Bytes red = Plane(10), green = Plane(100), blue = Plane(200), alpha = Plane(50);
    std::vector<TRgba> colours, withAlpha, indexed;
    for (size_t i = 0; i < red.size(); ++i) {
        colours.push_back({red[i], green[i], blue[i], 255});
        withAlpha.push_back({red[i], green[i], blue[i], alpha[i]});
        // A palette layer indexes entry red[i], whose stored bytes make red red[i], green 3·red[i]
        // and blue 255 − red[i].
        indexed.push_back({red[i], uint8_t(red[i] * 3), uint8_t(255 - red[i]), 255});
    }
    for (uint16_t version : {3, 4}) {
        for (uint16_t compression : {0, 1, 2}) {
            const std::string name = "version " + std::to_string(version) + ", compression " + std::to_string(compression);
            // Sets the first two fields, version and compression; the rest keep their defaults.
            TPspWriter writer{version, compression};
            const Bytes rgb = writer.Layer(0, {{1, red}, {2, green}, {3, blue}});
            EXPECT_EQ(Load(writer.File(writer.Block(3, rgb))), colours) << name;
            const Bytes rgba = writer.Layer(0, {{1, red}, {2, green}, {3, blue}, {0, alpha}});
            TPSPGraphic graphic;
            EXPECT_EQ(Load(writer.File(writer.Block(3, rgba)), graphic), withAlpha) << name;
            EXPECT_EQ(graphic.PixelFormat(), pf32bit) << name;
            // The depth changes only after the RGB files, so the palette layer is written with
            // 8-bit attributes.
            writer.depth = 8;
            const Bytes palette = writer.Palette(300, 256);  // a count above 256 keeps 256 entries
            EXPECT_EQ(Load(writer.File(palette + writer.Block(3, writer.Layer(0, {{0, red}})))), indexed) << name;
        }
    }
}

TEST(PSPGraphic, SkipsVectorLayersAndReportsDotsPerInch) {
    TPspWriter writer{4, 1};
    writer.unit = 2;
    writer.resolution = 100;
    const Bytes grey = Plane(30);
    writer.depth = 8;
    writer.grey = true;
    // A channelless layer of type 2 comes first, and the reader must pass over it to reach the
    // grey raster layer.
    const Bytes bank = writer.Layer(2, {}) + writer.Layer(0, {{0, grey}});
    TPSPGraphic graphic;
    // A block of id 1 with seven zero bytes sits before the bank and has to be skipped.
    const auto pixels = Load(writer.File(writer.Block(1, Bytes(7, 0)) + writer.Block(3, bank)), graphic);
    for (size_t i = 0; i < grey.size(); ++i) EXPECT_EQ(pixels[i], (TRgba{grey[i], grey[i], grey[i], 255})) << i;
    EXPECT_FLOAT_EQ(graphic.ImageProperties().XResolution, 254);
    EXPECT_FLOAT_EQ(graphic.ImageProperties().YResolution, 254);
}

TEST(PSPGraphic, RefusesHostileOrUndecodableFiles) {
    TPspWriter writer{4, 0};
    const std::vector<TChannel> channels = {{1, Plane(1)}, {2, Plane(2)}, {3, Plane(3)}};
    const Bytes good = writer.File(writer.Block(3, writer.Layer(0, channels)));
    ASSERT_NO_THROW(Load(good));
    // The file header is 36 bytes and a version 4 block header is 10; 4 more skip the body's
    // length field, so this offset is the width field.
    const size_t attributes = 36 + 10 + 4;  // the attributes past block header and header length
    // The bank block starts right after the 46-byte attributes body; its size field is at +6.
    const size_t bank = 36 + 10 + 46;
    struct TCase {
        const char* name;
        size_t at;
        int size;
        uint32_t value;
        const char* message;
    };
    const std::string invalid = "Cannot load image. Invalid or unexpected PSP image format.";
    const TCase cases[] = {
        {"JPEG channels", attributes + 17, 2, 3, "Cannot load image. The compression scheme is not supported for PSP files."},
        {"unknown compression", attributes + 17, 2, 9, "Cannot load image. The compression scheme is not supported for PSP files."},
        {"16-bit depth", attributes + 19, 2, 16, "Invalid color format in PSP file."},
        {"zero width", attributes, 4, 0, invalid.c_str()},
        {"version 2", 32, 2, 2, invalid.c_str()},
        {"a bank longer than the file", bank + 6, 4, 0xFFFFFF00, invalid.c_str()},
        {"a layer header past the layer", bank + 10 + 10, 4, 0x7FFFFFFF, invalid.c_str()},
        {"a channel longer than its block", bank + 10 + 10 + 126 + 8 + 10 + 4, 4, 0x10000, invalid.c_str()},
        {"a channel block past the layer", bank + 10 + 10 + 126 + 8 + 6, 4, 0x10000, invalid.c_str()},
    };
    for (const TCase& c : cases) {
        Bytes file = good;
        // Writes the patch little-endian over size bytes, as the writer stores values.
        for (int i = 0; i < c.size; ++i) file[c.at + i] = uint8_t(c.value >> (8 * i));
        try {
            Load(file);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const EInvalidGraphic& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
    EXPECT_THROW(Load(writer.File(writer.Block(3, writer.Layer(2, channels)))), EInvalidGraphic) << "no raster layer";
    // Dropping the last 20 bytes cuts through the final channel's header and its 15 data bytes.
    EXPECT_THROW(Load(Bytes(good.begin(), good.end() - 20)), EInvalidGraphic) << "cut short";
}

}  // namespace
}  // namespace vantrel
