/*
 * Produces an in-memory AVI file from public fields describing one video stream, optionally
 * preceded by an audio stream header. Build assembles it bottom-up: the bitmap info header and
 * stream headers go into "strl" lists, these follow "avih" inside "hdrl", the frame chunks go into
 * "movi", and "idx1" gives each frame's id, key-frame flag, offset and size. Chunk and List write
 * the RIFF size fields and pad odd data, and Build only reads the fields, so one builder can be
 * changed and built again.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "coding/little_endian.h"

namespace vantrel::testing {

// Builds AVI files the way video tools lay them out: "hdrl" with "avih" and one "strl" per
// stream, then "movi" with the frame chunks, then "idx1".
class AviBuilder {
public:
    // Bitmap info header fields of the video stream.
    int32_t Width = 7;
    int32_t Height = 5;
    uint16_t BitCount = 24;
    std::string Compression;  // empty: BI_RGB
    // Four bytes per entry, blue, green, red, reserved. The colour count is written as its size
    // divided by 4.
    std::vector<uint8_t> Palette;
    // Frames per second are Rate / Scale, so the default 25 / 1 gives 40 ms per frame.
    uint32_t Rate = 25;
    uint32_t Scale = 1;
    // An audio stream before the video stream, so that the video frames are "01dc".
    bool AudioFirst = false;
    std::vector<std::vector<uint8_t>> Frames;
    // Whether the index marks each frame as a key frame; empty: every frame is one.
    std::vector<bool> KeyFrames;

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> streams;
        // The audio stream has only a stream header (rate 44100, length 0) and no format chunk.
        if (AudioFirst) Append(streams, List("strl", Chunk("strh", StreamHeader("auds", 1, 44100, 0))));
        std::vector<uint8_t> format;
        // Header size 40, then width and height, followed by one plane and the bit count.
        for (const uint32_t v : {40u, uint32_t(Width), uint32_t(Height)}) AppendLE32(format, v);
        AppendLE16(format, 1);
        AppendLE16(format, BitCount);
        // The four characters are stored as they read; empty gives 0.
        AppendLE32(format, Compression.empty() ? 0 : Code(Compression));
        // Image size and both resolutions stay 0; the colour count follows the palette, so an
        // 8-byte palette gives 2.
        for (const uint32_t v : {0u, 0u, 0u, uint32_t(Palette.size() / 4), 0u}) AppendLE32(format, v);
        format.insert(format.end(), Palette.begin(), Palette.end());
        std::vector<uint8_t> video = Chunk("strh", StreamHeader("vids", Scale, Rate, uint32_t(Frames.size())));
        Append(video, Chunk("strf", format));
        Append(streams, List("strl", video));
        std::vector<uint8_t> mainHeader(56, 0);
        // Main header fields: total frames at 16, stream count at 24, width at 32, height at 36.
        PutLE32(&mainHeader[16], uint32_t(Frames.size()));
        PutLE32(&mainHeader[24], AudioFirst ? 2 : 1);
        PutLE32(&mainHeader[32], uint32_t(Width));
        PutLE32(&mainHeader[36], uint32_t(Height));
        std::vector<uint8_t> header = Chunk("avih", mainHeader);
        Append(header, streams);
        std::vector<uint8_t> movi;
        std::vector<uint8_t> index;
        // The id is the stream number followed by "dc": stream 00 when video is alone, 01 when
        // audio comes first.
        const std::string id = AudioFirst ? "01dc" : "00dc";
        for (size_t f = 0; f < Frames.size(); ++f) {
            const auto& frame = Frames[f];
            AppendLE32(index, Code(id));
            // 0x10 is the key-frame flag. Frames beyond a short KeyFrames list would be read out
            // of range, so it is either empty or one entry per frame.
            AppendLE32(index, KeyFrames.empty() || KeyFrames[f] ? 0x10 : 0);
            // Offsets count from the "movi" type code, so the first chunk is at 4. After a
            // 105-byte frame, which takes 8 + 105 + 1 pad bytes, the next chunk is at 118.
            AppendLE32(index, uint32_t(4 + movi.size()));
            AppendLE32(index, uint32_t(frame.size()));
            Append(movi, Chunk(id, frame));
        }
        std::vector<uint8_t> body = {'A', 'V', 'I', ' '};
        Append(body, List("hdrl", header));
        Append(body, List("movi", movi));
        Append(body, Chunk("idx1", index));
        return Chunk("RIFF", body);
    }

    // Reads the first four characters as a little-endian number, so writing it little-endian puts
    // them back in their order.
    static uint32_t Code(const std::string& text) { return GetLE32(reinterpret_cast<const uint8_t*>(text.data())); }

private:
    static void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
        out.insert(out.end(), more.begin(), more.end());
    }
    static std::vector<uint8_t> Chunk(const std::string& id, const std::vector<uint8_t>& data) {
        std::vector<uint8_t> chunk;
        AppendLE32(chunk, Code(id));
        AppendLE32(chunk, uint32_t(data.size()));
        Append(chunk, data);
        // The size field keeps the unpadded length, and one zero byte keeps the next chunk at an
        // even offset.
        if (data.size() % 2 != 0) chunk.push_back(0);
        return chunk;
    }
    // A LIST chunk whose data begins with its four-character type.
    static std::vector<uint8_t> List(const std::string& type, const std::vector<uint8_t>& content) {
        std::vector<uint8_t> data(type.begin(), type.end());
        Append(data, content);
        return Chunk("LIST", data);
    }
    // Stream header fields: type at 0, scale at 20, rate at 24, length in frames at 32.
    static std::vector<uint8_t> StreamHeader(const std::string& type, uint32_t scale, uint32_t rate, uint32_t length) {
        std::vector<uint8_t> header(56, 0);
        PutLE32(&header[0], Code(type));
        PutLE32(&header[20], scale);
        PutLE32(&header[24], rate);
        PutLE32(&header[32], length);
        return header;
    }
};

}  // namespace vantrel::testing
