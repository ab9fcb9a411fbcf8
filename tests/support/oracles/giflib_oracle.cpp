/*
 * Reads and writes GIFs through giflib, as an independent check on the program's own codec.
 * Reading slurps a whole file, from memory or from a path, into a GifFileType held by GiflibFile,
 * whose deleter closes it. ReadWithGiflib turns every frame into a GiflibFrame with its control
 * block, colour table and comment and application blocks, while DecodeWithGiflib resolves the
 * first frame's indices to colours. EncodeWithGiflib writes a GIF89 stream into a byte vector
 * through an output callback: per frame, one graphics control extension and one image, with
 * interlaced rows in GIF's four-pass order.
 */
#include "support/oracles/giflib_oracle.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vantrel::testing {

namespace {

// The bytes being read and the position reached in them; the vector must outlive the reads.
struct MemorySource {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// giflib's read callback copies up to count bytes from the position, fewer at the end: with 10
// bytes, position 8 and count 4, it copies 2 and the position becomes 10.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
    auto* source = static_cast<MemorySource*>(gif->UserData);
    const size_t n = std::min<size_t>(static_cast<size_t>(count), source->bytes->size() - source->at);
    std::memcpy(buffer, source->bytes->data() + source->at, n);
    source->at += n;
    return static_cast<int>(n);
}

// The error code from closing is ignored.
void CloseGif(GifFileType* gif) {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
}

// The opened file read whole; null when giflib refuses it.
GiflibFile Slurped(GifFileType* opened) {
    // Wrapped before the slurp, so a handle that opened but fails to slurp is still closed.
    GiflibFile gif(opened, CloseGif);
    if (gif == nullptr || DGifSlurp(gif.get()) != GIF_OK) return GiflibFile(nullptr, CloseGif);
    return gif;
}

const ColorMapObject* TableOf(const GifFileType& gif, const SavedImage& image) {
    // A frame's own table wins over the global one; the result is null when there is neither.
    return image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif.SColorMap;
}

GiflibFrame FrameOf(GifFileType* gif, int index) {
    const SavedImage& saved = gif->SavedImages[index];
    GiflibFrame frame;
    frame.left = saved.ImageDesc.Left;
    frame.top = saved.ImageDesc.Top;
    frame.width = saved.ImageDesc.Width;
    frame.height = saved.ImageDesc.Height;
    frame.interlaced = saved.ImageDesc.Interlace;
    GraphicsControlBlock control{};
    // Fails when the image has no graphics control extension; delay, disposal and transparent
    // index then keep GiflibFrame's defaults.
    if (DGifSavedExtensionToGCB(gif, index, &control) == GIF_OK) {
        frame.delay = control.DelayTime;
        frame.disposal = control.DisposalMode;
        frame.transparentIndex = control.TransparentColor;
    }
    // One index byte per pixel, width times height of them.
    frame.pixels.assign(saved.RasterBits, saved.RasterBits + static_cast<size_t>(frame.width) * frame.height);
    const ColorMapObject* map = TableOf(*gif, saved);
    for (int c = 0; map && c < map->ColorCount; ++c) {
        // Packed as 0xRRGGBB: red 0x12, green 0x34, blue 0x56 give 0x123456.
        frame.colors.push_back(static_cast<uint32_t>(map->Colors[c].Red) << 16 | map->Colors[c].Green << 8 |
                               map->Colors[c].Blue);
    }
    for (int e = 0; e < saved.ExtensionBlockCount; ++e) {
        const ExtensionBlock& block = saved.ExtensionBlocks[e];
        const std::string data(reinterpret_cast<const char*>(block.Bytes), static_cast<size_t>(block.ByteCount));
        if (block.Function == COMMENT_EXT_FUNC_CODE) frame.comments.push_back(data);
        // Continuation blocks are kept in order after the application block they follow.
        if (block.Function == APPLICATION_EXT_FUNC_CODE || block.Function == CONTINUE_EXT_FUNC_CODE) {
            frame.applicationBlocks.push_back(data);
        }
    }
    return frame;
}

}  // namespace

GiflibFile SlurpWithGiflib(const std::vector<uint8_t>& bytes) {
    MemorySource source{&bytes};
    int error = 0;
    GiflibFile gif = Slurped(DGifOpen(&source, ReadFromMemory, &error));
    if (gif != nullptr) gif->UserData = nullptr;  // the source ends with this call
    return gif;
}

GiflibFile SlurpWithGiflib(const std::filesystem::path& file) {
    int error = 0;
    return Slurped(DGifOpenFileName(file.c_str(), &error));
}

GiflibImage ReadWithGiflib(const std::vector<uint8_t>& bytes) {
    const GiflibFile gif = SlurpWithGiflib(bytes);
    if (gif == nullptr) throw std::runtime_error("giflib cannot read the file");
    GiflibImage image{gif->SWidth, gif->SHeight, {}};
    for (int i = 0; i < gif->ImageCount; ++i) image.frames.push_back(FrameOf(gif.get(), i));
    return image;
}

bool DecodeWithGiflib(const std::vector<uint8_t>& file, DecodedGif& out) {
    const GiflibFile gif = SlurpWithGiflib(file);
    // A GIF with no image at all counts as a failure as well.
    if (gif == nullptr || gif->ImageCount < 1) return false;
    out.screenWidth = gif->SWidth;
    out.screenHeight = gif->SHeight;
    // Zero when the file has no global table.
    out.globalColors = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    out.imageCount = gif->ImageCount;
    const SavedImage& image = gif->SavedImages[0];
    out.width = image.ImageDesc.Width;
    out.height = image.ImageDesc.Height;
    out.interlaced = image.ImageDesc.Interlace;
    out.hasControl = DGifSavedExtensionToGCB(gif.get(), 0, &out.control) == GIF_OK;
    const ColorMapObject* map = TableOf(*gif, image);
    for (int i = 0; i < out.width * out.height; ++i) {
        const int index = image.RasterBits[i];
        // Indices beyond the table, or with no table at all, become black.
        out.colors.push_back(map && index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0});
    }
    return true;
}

std::vector<uint8_t> EncodeWithGiflib(int screenWidth, int screenHeight, const std::vector<GifColorType>& globalColors,
                                      const std::vector<GifFrameOrder>& frames) {
    std::vector<uint8_t> bytes;
    const OutputFunc write = [](GifFileType* gif, const GifByteType* data, int count) {
        auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
        out->insert(out->end(), data, data + count);
        return count;
    };
    int error = 0;
    // The vector is the handle's UserData, which the write callback appends to.
    GifFileType* gif = EGifOpen(&bytes, write, &error);
    const auto makeMap = [](const std::vector<GifColorType>& colors) -> ColorMapObject* {
        return colors.empty() ? nullptr : GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    };
    ColorMapObject* global = makeMap(globalColors);
    // True asks for the GIF89 version, the one that carries extension blocks.
    EGifSetGifVersion(gif, true);
    // Colour resolution 8 and background index 0.
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, global);
    for (const GifFrameOrder& frame : frames) {
        // No disposal, no wait for user input, zero delay, and the frame's transparent index.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, frame.transparentIndex};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        ColorMapObject* local = makeMap(frame.localColors);
        // Every frame is placed at the top left of the screen.
        EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, frame.interlaced, local);
        // Interlace passes begin at rows 0, 4, 2 and 1 and step 8, 8, 4 and 2: a height of 5
        // writes rows 0, 4, 2, 1 and 3.
        const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < (frame.interlaced ? 4 : 1); ++pass) {
            for (int y = frame.interlaced ? starts[pass] : 0; y < frame.height; y += frame.interlaced ? steps[pass] : 1) {
                EGifPutLine(gif, const_cast<GifPixelType*>(frame.indices.data() + y * frame.width), frame.width);
            }
        }
        GifFreeMapObject(local);
        // giflib's copy of the image's own table is dropped, not freed, by the next image.
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    // Closing writes the end of the stream, so the bytes are whole only after this call.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return bytes;
}

}  // namespace vantrel::testing
