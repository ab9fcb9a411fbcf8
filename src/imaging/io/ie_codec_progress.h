#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "imaging/model/ie_mask.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
class TZozozUdIO;
struct TIEPSDLayer;
struct TIOParamsVals;

// What an entry point hands its codec for progress and cancellation. A codec reports a
// percentage through Report, polls Aborted before each row and calls Abort when it meets data it
// cannot read; the flag is the component's Aborting, so the caller sees it afterwards.
struct TIECodecProgress {
    // Empty: the codec reports no progress.
    std::function<void(TZozozUdIO* sender, int percent)> Callback;
    TZozozUdIO* Sender = nullptr;
    // Free for the codec's own use, typically 100 / rows.
    double PerRow = 0;
    bool* Aborting = nullptr;

    void Report(int percent) const {
        if (Callback) Callback(Sender, percent);
    }
    bool Aborted() const { return *Aborting; }
    void Abort() const { *Aborting = true; }
};

// What a codec exchanges with its entry point besides the picture and the parameters.
struct TIECodecExtras {
    // Readers: the number of images (pages, frames) the file holds.
    int32_t ImageCount = 0;
    // Readers: a transparency mask, which the entry point turns into the picture's alpha channel.
    // Writers of formats that store transparency: the picture's alpha channel, when it has one.
    std::unique_ptr<TIEMask> Mask;
    // Layered formats: the layers read, or those to write; null when no one takes layers.
    std::vector<TIEPSDLayer>* Layers = nullptr;
};

// A format's reader: the stream is at the format's data (after any stream header), and offsets
// inside the data count from that position. With preview it fills the parameters only and
// leaves the picture alone. Bad data sets the progress record's Aborting; the picture may then
// be partly filled.
using TIECodecReader = void (*)(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                                TIECodecExtras& extras, bool preview);
// A format's writer: writes the picture at the stream's position.
using TIECodecWriter = void (*)(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                                TIECodecExtras& extras);

}  // namespace vantrel
