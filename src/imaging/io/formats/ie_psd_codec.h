#pragma once
// Photoshop documents ("8BPS"): reader with layers, writer of layers and the merged image, and
// the codec-table routines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// One layer of a document: its picture (with the layer's transparency as the alpha channel),
// where it lies on the canvas, and how it is shown. A mask layer follows the layer it masks and
// holds an 8-bit grey picture over the mask's rectangle.
struct TIEPSDLayer {
    std::unique_ptr<TIEBitmap> Bitmap;
    int32_t PosX = 0;
    int32_t PosY = 0;
    uint8_t Transparency = 255;  // opacity
    std::string Name;            // at most 255 bytes
    bool Visible = true;
    bool Cropped = false;        // clipped to the layer below
    bool IsMask = false;
};

// Reads a document from the stream's position. The merged image goes into bitmap (null: the
// parameters only) unless layers are read instead: a single layer is always added to layers (when
// given), several only with loadLayers, and then the merged image is not read. A layer that
// cannot be decoded is left out; the merged image is then read into bitmap as well and goes under
// the other layers as their base. Resolution, IPTC, the ICC profile and XMP come from the image
// resources. Without NativePixelFormat pictures other than ie1g end as ie24RGB. Bad data sets
// Aborting.
void IEReadPSDStream(TStream& stream, TIEBitmap* bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool loadLayers, std::vector<TIEPSDLayer>* layers);

// Writes the layers (or, with none, the picture as one layer), then the picture as the merged
// image, with PackBits rows and the resolution, IPTC, ICC and XMP resources. The picture's pixel
// format decides the colour mode; ieNull and ie32f set Aborting and write nothing.
void IEWritePSDStream(TStream& stream, TIOParamsVals& params, TIECodecProgress& progress, TIEBitmap& bitmap,
                      std::vector<TIEPSDLayer>& layers);

void IEPSDCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IEPSDCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
