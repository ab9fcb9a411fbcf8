/*
 * Runs the TIFF reader over a byte vector inside a warnings scope and gathers the bitmap, mask,
 * parameters, abort flag and refusal text into one heap-held result.
 */
#pragma once
// One read of a TIFF held in memory through the imaging library's reader, with the reason a
// refusal gave.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_reader.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "platform/read_warnings.h"
#include "platform/stream.h"

namespace vantrel::testing {

struct TTiffMemoryRead {
    TIEBitmap Bitmap;
    std::unique_ptr<TIEMask> Mask;
    TIOParamsVals Params;
    bool Aborting = false;
    std::string Refusal;
};

inline std::unique_ptr<TTiffMemoryRead> ReadTiffInMemory(const std::vector<uint8_t>& bytes) {
    auto read = std::make_unique<TTiffMemoryRead>();
    TReadWarnings warnings;
    {
        // The scope gathers warnings only while the read runs inside this block.
        const TReadWarningsScope scope(warnings);
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        int32_t imageCount = 0;
        IEReadTIFFStream(read->Bitmap, stream, imageCount, read->Params,
                         TTIFFReadRequest{.Aborting = read->Aborting, .Progress = {}}, read->Mask);
    }
    // Copied after the scope has closed, so the text covers the whole read.
    read->Refusal = warnings.Refusal;
    return read;
}

}  // namespace vantrel::testing
