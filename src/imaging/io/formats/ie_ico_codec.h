#pragma once
// Icon and cursor files: reader of one image, multi-image icon writer and the codec-table
// routines.
#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/model/ie_mask.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Bytes of an icon file's directory header and of each of its directory entries.
inline constexpr size_t kIcoDirectoryHeaderSize = 6;
inline constexpr size_t kIcoEntrySize = 16;

// Reads image IcoImageIndex of an icon (or CurImageIndex of a cursor, with its hot spot). A
// stream that is a BMP file is read as one. Bitmap entries load as ie24RGB (ie1g for black and
// white), their AND mask giving transparent pixels the background colour and alpha 0 in
// alphaMask unless ignoreMask; PNG-compressed entries go through the PNG codec. An index out
// of range changes nothing; a broken directory or entry sets Aborting.
void IEReadICOStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, bool ignoreMask,
                     std::unique_ptr<TIEMask>& alphaMask, TIECodecProgress& progress, bool preview);
void IEReadCURStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, bool ignoreMask,
                     std::unique_ptr<TIEMask>& alphaMask, TIECodecProgress& progress, bool preview);

using TIEIconSize = std::array<int32_t, 2>;

// Writes one icon image per element: the picture resampled to sizes[i] at bitCounts[i] bits
// (1, 4, 8, 24 or 32; 0 takes the depth from SamplesPerPixel and BitsPerSample), with an AND
// mask from the alpha channel.
void IEWriteICOStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, std::span<const int32_t> bitCounts,
                      std::span<const TIEIconSize> sizes, TIECodecProgress& progress);

void IEICOCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IECURCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
// The sizes of IcoSizes up to the first of width 0 (at most 16) with their IcoBitCounts.
void IEICOCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
