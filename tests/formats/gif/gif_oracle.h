/*
 * Decodes a GIF held in memory with giflib and turns what it read into plain values that compare
 * field by field, so tests can check other code's output against an independent reader.
 * ReadWithGiflib feeds the bytes to giflib through a read callback and slurps the whole file. It
 * then copies each saved image's placement, control block, pixels, colour table and extension
 * sub-blocks into an OracleFrame, in file order.
 */
#pragma once
#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::gif_test {

// What giflib reads from a GIF file, for comparisons.
struct OracleFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    // These defaults stay when giflib finds no graphic control block for the frame, so such a
    // frame compares as delay 0, disposal 0 and transparent index -1.
    int delay = 0, disposal = 0, transparentIndex = -1;
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> colors;  // 0xRRGGBB of the table the frame uses
    std::vector<std::string> comments;
    std::vector<std::string> applicationBlocks;  // identifier and data, as read
    bool operator==(const OracleFrame&) const = default;
};

struct OracleImage {
    int width = 0, height = 0;
    std::vector<OracleFrame> frames;
    bool operator==(const OracleImage&) const = default;
};

// Throws std::runtime_error when giflib cannot open or cannot slurp the bytes.
inline OracleImage ReadWithGiflib(const std::vector<uint8_t>& bytes) {
    struct Source {
        const std::vector<uint8_t>* bytes;
        size_t at = 0;
    } source{&bytes};
    auto read = [](GifFileType* file, GifByteType* buffer, int count) {
        auto* from = static_cast<Source*>(file->UserData);
        // Clamps the copy to what is left, so a request past the end gets fewer bytes, 0 at the
        // very end. Because at never passes size, the subtraction cannot wrap.
        const size_t n = std::min<size_t>(static_cast<size_t>(count), from->bytes->size() - from->at);
        std::memcpy(buffer, from->bytes->data() + from->at, n);
        from->at += n;
        return static_cast<int>(n);
    };
    int error = 0;
    GifFileType* file = DGifOpen(&source, read, &error);
    if (!file) throw std::runtime_error("giflib cannot open the file");
    // The deleter closes the giflib file on every way out, including the throw after a failed
    // slurp.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(file, [](GifFileType* f) {
        int ignored = 0;
        DGifCloseFile(f, &ignored);
    });
    if (DGifSlurp(file) != GIF_OK) throw std::runtime_error("giflib cannot read the file");
    OracleImage image{file->SWidth, file->SHeight, {}};
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& saved = file->SavedImages[i];
        OracleFrame frame;
        frame.left = saved.ImageDesc.Left;
        frame.top = saved.ImageDesc.Top;
        frame.width = saved.ImageDesc.Width;
        frame.height = saved.ImageDesc.Height;
        frame.interlaced = saved.ImageDesc.Interlace;
        GraphicsControlBlock control{};
        if (DGifSavedExtensionToGCB(file, i, &control) == GIF_OK) {
            frame.delay = control.DelayTime;
            frame.disposal = control.DisposalMode;
            frame.transparentIndex = control.TransparentColor;
        }
        // RasterBits holds width * height indices row by row. The size_t cast keeps a product such
        // as 65535 * 65535 from overflowing int.
        frame.pixels.assign(saved.RasterBits, saved.RasterBits + static_cast<size_t>(frame.width) * frame.height);
        // A local table wins over the global one; with neither, colors stays empty.
        const ColorMapObject* map = saved.ImageDesc.ColorMap ? saved.ImageDesc.ColorMap : file->SColorMap;
        for (int c = 0; map && c < map->ColorCount; ++c) {
            // Packs each entry as 0xRRGGBB; for example, red 0x12, green 0x34 and blue 0x56 give
            // 0x123456.
            frame.colors.push_back(static_cast<uint32_t>(map->Colors[c].Red) << 16 | map->Colors[c].Green << 8 | map->Colors[c].Blue);
        }
        for (int e = 0; e < saved.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = saved.ExtensionBlocks[e];
            const std::string data(reinterpret_cast<const char*>(block.Bytes), static_cast<size_t>(block.ByteCount));
            if (block.Function == COMMENT_EXT_FUNC_CODE) frame.comments.push_back(data);
            // Continuation sub-blocks are gathered here, in file order, whatever extension they
            // follow.
            if (block.Function == APPLICATION_EXT_FUNC_CODE || block.Function == CONTINUE_EXT_FUNC_CODE) {
                frame.applicationBlocks.push_back(data);
            }
        }
        image.frames.push_back(std::move(frame));
    }
    return image;
}

}  // namespace vantrel::gif_test
