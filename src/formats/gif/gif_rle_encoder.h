#pragma once
#include <cstdint>

#include "coding/lzw_hashed_encoder.h"

namespace vantrel {

// GIF image data that any LZW decoder reads, made of runs of equal pixels: each run is written
// with the codes the decoder's table is known to hold for it, without any string lookup.
class TRLEEncoder {
public:
    // codeSize: the minimum code size written in front of the data (2 to 8).
    TRLEEncoder(int codeSize, LzwCodeSink& sink);

    void Add(uint8_t pixel);
    // Writes the last run, the end code and the last partial byte.
    void Finish();

private:
    void Output(int code) { sink_.PutCode(code, width_); }
    void OutputPlain(int code);
    void Clear();
    void ClearAndFillFromClear(int length);
    void FlushRun();
    void FlushFromClear(int length);
    void FlushClearOrRepeat(int length);
    void FlushWithTable(int length);
    void RaiseClearLimit() { clearLimit_ = maxRunCodes_; }
    void RestoreClearLimit();
    // Codes a run of this length needs right after a clear.
    int TriangleCost(int length) const;

    LzwCodeSink& sink_;
    const int initialWidth_;
    const int clearCode_;
    const int endCode_;
    const int baseCode_;
    const int maxRunCodes_;
    const int initialBump_;
    const int initialClearLimit_;
    int width_;
    int bumpLimit_ = 0;
    int clearLimit_ = 0;
    int codesSinceClear_ = 0;
    bool justCleared_ = false;
    int runPixel_ = -1;
    int runLength_ = 0;
    int runTableMax_ = 0;
    int runTablePixel_ = -1;
};

}  // namespace vantrel
