// A GIF image on the clipboard: a bitmap and the whole stream as "GIF Image".
#include <algorithm>

#include "coding/little_endian.h"
#include "engine/gif/gif_exception.h"
#include "formats/gif/gif_image.h"

namespace vantrel {

TClipboardFormat GIFClipboardFormat() {
    // A function-local static, so the format is registered once, on the first call.
    static const TClipboardFormat format = RegisterClipboardFormat("GIF Image");
    return format;
}

namespace {

// Size of a BMP file header; stripping it from a saved BMP leaves a packed DIB.
constexpr size_t kFileHeaderBytes = 14;

// A packed DIB from the clipboard as a BMP file: the file header points past the info
// header and colour table.
TMemoryStream BmpFileOfPackedDib(const std::vector<uint8_t>& dib) {
    // Anything shorter than a 40-byte info header is rejected.
    if (dib.size() < 40) RaiseGIFError("Unsupported clipboard format");
    const uint32_t infoBytes = GetLE32(dib.data());
    const int bitCount = GetLE16(dib.data() + 14);
    const uint32_t compression = GetLE32(dib.data() + 16);
    const uint32_t colorsUsed = GetLE32(dib.data() + 32);
    uint64_t tableBytes = 0;
    if (bitCount <= 8) {
        // Palette entries are 4 bytes each: colorsUsed capped at 256, or 2^bitCount when zero, so
        // an 8-bit DIB with no count gives 1024 bytes.
        tableBytes = 4ull * (colorsUsed != 0 ? std::min<uint32_t>(colorsUsed, 256) : 1u << bitCount);
    } else if (compression == 3 && infoBytes == 40) {
        // Compression 3 (BI_BITFIELDS) with a 40-byte header has three 4-byte colour masks after
        // the header.
        tableBytes = 12;
    }
    std::vector<uint8_t> header(kFileHeaderBytes, 0);
    header[0] = 'B';
    header[1] = 'M';
    PutLE32(header.data() + 2, static_cast<uint32_t>(kFileHeaderBytes + dib.size()));
    // Pixel data offset, e.g. 14 + 40 + 1024 = 1078 for a full 8-bit palette.
    PutLE32(header.data() + 10, static_cast<uint32_t>(kFileHeaderBytes + infoBytes + tableBytes));
    TMemoryStream file;
    file.WriteBuffer(header.data(), static_cast<int64_t>(header.size()));
    file.WriteBuffer(dib.data(), static_cast<int64_t>(dib.size()));
    // Rewound so the bitmap loader reads from the start.
    file.SetPosition(0);
    return file;
}

}  // namespace

void TGIFImage::SaveToClipboardFormat(Clipboard& clipboard) const {
    // An empty image puts nothing on the clipboard.
    if (frames_.empty()) return;
    TMemoryStream bmp;
    ScreenBitmap()->SaveToStream(bmp);
    TMemoryStream gif;
    SaveToStream(gif);
    // The 14-byte file header is cut off, since CF_DIB holds a packed DIB.
    clipboard.SetData(CF_DIB, std::vector<uint8_t>(bmp.Data().begin() + kFileHeaderBytes, bmp.Data().end()));
    clipboard.AddData(GIFClipboardFormat(), gif.Data());
}

void TGIFImage::LoadFromClipboardFormat(const Clipboard& clipboard) {
    // GIF data comes first, so a round trip keeps every frame rather than only the flattened
    // bitmap.
    if (const auto gif = clipboard.GetData(GIFClipboardFormat())) {
        TReadOnlyMemoryStream stream(gif->data(), static_cast<int64_t>(gif->size()));
        LoadFromStream(stream);
        return;
    }
    if (const auto dib = clipboard.GetData(CF_DIB)) {
        TMemoryStream file = BmpFileOfPackedDib(*dib);
        TBitmap bitmap;
        bitmap.LoadFromStream(file);
        // The bitmap becomes the image's one frame through Assign.
        Assign(bitmap);
        return;
    }
    RaiseGIFError("Unsupported clipboard format");
}

}  // namespace vantrel
