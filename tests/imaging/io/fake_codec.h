#pragma once
#include <cstdint>
#include <vector>

#include "imaging/io/ie_codec_table.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "platform/stream.h"

namespace vantrel::testing {

// A tiny format for exercising the entry points without real codecs: "FK", width, height,
// resolution (one byte each). The reader fills the picture with one colour and reports 3
// images; the writer writes the header of the picture it was given, plus its pixel format and
// whether it received a mask.
struct FakeCodecLog {
    TIEPixelFormat writtenFormat = ieNull;
    bool writerGotMask = false;
    int readerCalls = 0;
    bool lastReadWasPreview = false;
};

inline FakeCodecLog& FakeLog() {
    static FakeCodecLog log;
    return log;
}

inline std::vector<uint8_t> FakeFile(uint8_t width, uint8_t height, uint8_t dpi) { return {'F', 'K', width, height, dpi}; }

inline void FakeRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras, bool preview) {
    ++FakeLog().readerCalls;
    FakeLog().lastReadWasPreview = preview;
    uint8_t header[5] = {};
    if (stream.Read(header, 5) != 5 || header[0] != 'F' || header[1] != 'K') {
        progress.Abort();
        return;
    }
    params.Width = header[2];
    params.Height = header[3];
    params.SetDpiX(header[4]);
    params.SetDpiY(header[4]);
    extras.ImageCount = 3;
    if (preview) return;
    bitmap.Allocate(header[2], header[3], ie24RGB);
    bitmap.Fill(0x0000FF);
    progress.Report(50);
}

// As FakeRead, with a 1-bit mask whose left half is opaque.
inline void FakeReadWithMask(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                             TIECodecExtras& extras, bool preview) {
    FakeRead(stream, bitmap, params, progress, extras, preview);
    if (preview || progress.Aborted()) return;
    extras.Mask = std::make_unique<TIEMask>();
    extras.Mask->AllocateBits(bitmap.GetWidth(), bitmap.GetHeight(), 1);
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth() / 2; ++x) extras.Mask->GetScanLine(y)[x / 8] |= 0x80 >> (x % 8);
}

inline void FakeWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals&, TIECodecProgress&, TIECodecExtras& extras) {
    FakeLog().writtenFormat = bitmap.GetPixelFormat();
    FakeLog().writerGotMask = extras.Mask != nullptr;
    const uint8_t bytes[] = {'F', 'K', static_cast<uint8_t>(bitmap.GetWidth()), static_cast<uint8_t>(bitmap.GetHeight()),
                             72, static_cast<uint8_t>(bitmap.GetPixelFormat())};
    stream.WriteBuffer(bytes, sizeof bytes);
}

inline void FailingWrite(TStream& stream, TIEBitmap&, TIOParamsVals&, TIECodecProgress& progress, TIECodecExtras&) {
    stream.WriteBuffer("partial", 7);
    progress.Abort();
}

// Puts a fake reader and writer in a file type's row of the codec table for its lifetime.
class ScopedFakeCodec {
public:
    ScopedFakeCodec(TIOFileType fileType, TIECodecReader read = FakeRead, TIECodecWriter write = FakeWrite)
        : fileType_(fileType), saved_(IECodecEntry(fileType)) {
        IECodecEntry(fileType) = {read, write};
        FakeLog() = {};
    }
    ~ScopedFakeCodec() { IECodecEntry(fileType_) = saved_; }
    ScopedFakeCodec(const ScopedFakeCodec&) = delete;
    ScopedFakeCodec& operator=(const ScopedFakeCodec&) = delete;

private:
    TIOFileType fileType_;
    TIECodecEntry saved_;
};

}  // namespace vantrel::testing
