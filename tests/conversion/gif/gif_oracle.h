/*
 * Decode feeds a byte vector to giflib through a read callback that moves a cursor along the
 * bytes. It then copies the screen size, the table size, the image count and, for the first image,
 * its size, interlace flag, graphic control block and per-pixel colours into DecodedGif. Encode
 * runs the other way: a write callback appends giflib's output to a vector. Into it go the global
 * table and then, for each Frame, a control extension, a descriptor with its optional local table,
 * and the rows. Frame indices are given row by row, and Encode itself sends interlaced rows in
 * pass order.
 */
#pragma once
// giflib as an independent reader and writer of GIF files, for the tests only.
#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <vector>

namespace vantrel::gif_oracle {

struct DecodedGif {
    int screenWidth = 0;
    int screenHeight = 0;
    int globalColors = 0;  // entries of the global colour table
    int imageCount = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    bool hasControl = false;
    GraphicsControlBlock control{};
    std::vector<GifColorType> colors;  // the first image's colours, row by row
};

// Decodes with giflib; false when giflib refuses the file.
inline bool Decode(const std::vector<uint8_t>& file, DecodedGif& out) {
    struct Cursor {
        const std::vector<uint8_t>* bytes;
        size_t at;
    } cursor{&file, 0};
    // Copies at most what is left, so near the end it returns fewer bytes than asked for: with 10
    // bytes and the cursor at 8, a request for 4 yields 2.
    const InputFunc read = [](GifFileType* gif, GifByteType* buffer, int count) {
        auto* c = static_cast<Cursor*>(gif->UserData);
        const size_t n = std::min<size_t>(static_cast<size_t>(count), c->bytes->size() - c->at);
        std::memcpy(buffer, c->bytes->data() + c->at, n);
        c->at += n;
        return static_cast<int>(n);
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&cursor, read, &error);
    if (gif == nullptr) return false;
    // Closes the file on every return below, including the early refusals.
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(gif, [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    // A file that giflib reads but that holds no image counts as refused, since the fields below
    // describe image 0.
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) return false;
    out.screenWidth = gif->SWidth;
    out.screenHeight = gif->SHeight;
    out.globalColors = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    out.imageCount = gif->ImageCount;
    const SavedImage& image = gif->SavedImages[0];
    out.width = image.ImageDesc.Width;
    out.height = image.ImageDesc.Height;
    out.interlaced = image.ImageDesc.Interlace;
    out.hasControl = DGifSavedExtensionToGCB(gif, 0, &out.control) == GIF_OK;
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    for (int i = 0; i < out.width * out.height; ++i) {
        const int index = image.RasterBits[i];
        // An index with no table, or one past the table's end, reads as black.
        out.colors.push_back(map && index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0});
    }
    return true;
}

// One image for Encode: its indices row by row, its own colour table (or none) and options.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<GifColorType> localColors;
    bool interlaced = false;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// Writes a GIF with giflib: a global table (when given) and the frames.
inline std::vector<uint8_t> Encode(int screenWidth, int screenHeight, const std::vector<GifColorType>& globalColors,
                                   const std::vector<Frame>& frames) {
    std::vector<uint8_t> bytes;
    const OutputFunc write = [](GifFileType* gif, const GifByteType* data, int count) {
        auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
        out->insert(out->end(), data, data + count);
        return count;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write, &error);
    // An empty list gives no table; GifMakeMapObject accepts only power-of-two sizes, so lists of
    // other lengths also come back null.
    const auto makeMap = [](const std::vector<GifColorType>& colors) -> ColorMapObject* {
        return colors.empty() ? nullptr : GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    };
    ColorMapObject* global = makeMap(globalColors);
    // Marks the file as GIF89a, which the graphic control extensions need.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, global);
    for (const Frame& frame : frames) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, frame.transparentIndex};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        ColorMapObject* local = makeMap(frame.localColors);
        EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, frame.interlaced, local);
        // These are the GIF interlace passes: rows 0, 8, and so on; then 4, 12 and on; then 2, 6
        // and on; then 1, 3 and on. A 5-row frame goes out as rows 0, 4, 2, 1, 3.
        const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < (frame.interlaced ? 4 : 1); ++pass) {
            for (int y = frame.interlaced ? starts[pass] : 0; y < frame.height; y += frame.interlaced ? steps[pass] : 1) {
                EGifPutLine(gif, const_cast<GifPixelType*>(frame.indices.data() + y * frame.width), frame.width);
            }
        }
        GifFreeMapObject(local);
        // giflib's copy of the image's own table is dropped, not freed, by the next image.
        GifFreeMapObject(gif->Image.ColorMap);
        // Clearing the pointer keeps the freed table from being freed a second time when the file
        // is closed.
        gif->Image.ColorMap = nullptr;
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return bytes;
}

}  // namespace vantrel::gif_oracle
