#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coding/bgr_triple.h"
#include "platform/stream.h"

namespace vantrel {

// Everything one PNG write needs, independent of where the rows come from.
struct TPngWriteJob {
    int32_t Width = 0;
    int32_t Height = 0;
    int BitDepth = 8;
    int ColorType = 2;  // 0 grey, 2 true colour, 6 with alpha (rows B, G, R [, A]), 3 palette
    bool Interlaced = false;
    std::vector<TBgrTriple> Palette;  // PLTE, for colour type 3
    std::vector<uint8_t> Alpha;       // tRNS, when not empty
    int32_t DpiX = 0;
    int32_t DpiY = 0;
    int Filter = -1;                  // 0 none, 1 sub, 2 Paeth, other: the library's choice
    int Compression = -1;             // zlib level 0..9
    // tEXt chunks, key and text, uncompressed.
    std::vector<std::pair<std::string, std::string>> Texts;
    // bKGD: the palette index for colour type 3, else the grey level or the 16-bit red, green
    // and blue.
    struct TBackground {
        uint8_t Index = 0;
        uint16_t Gray = 0;
        uint16_t Red = 0, Green = 0, Blue = 0;
    };
    std::optional<TBackground> Background;
    // Row y from the top in the file's layout; may fill and answer the given buffer.
    std::function<const uint8_t*(int32_t y, std::vector<uint8_t>& buffer)> Row;
};

// Runs the write into stream (or, with a null stream, only counts the bytes). Raises
// EInvalidGraphic "Error on creating PNG" for a library error; answers false when the stream
// took fewer bytes than written.
bool RunPngWrite(const TPngWriteJob& job, TStream* stream, int64_t* byteCount);

}  // namespace vantrel
