/*
 * Add grows the current run, and FlushRun picks the cheapest codes for it. The choices are one
 * code per pixel, codes for 1, 2, 3 … pixels right after a clear, or repeats of the longest run
 * code already known. OutputPlain counts the codes since the last clear, widening codes and
 * forcing clears at the limits.
 */
#include "formats/gif/gif_rle_encoder.h"

#include <cmath>

namespace vantrel {

namespace {
constexpr int kLargestCode = 4095;
}

// E.g. codeSize 8: clear 256, end 257, run codes from 258, width 9, 3837 run codes, first widening
// after 255 codes, clear after 254.
TRLEEncoder::TRLEEncoder(int codeSize, LzwCodeSink& sink)
    : sink_(sink),
      initialWidth_(codeSize + 1),
      clearCode_(1 << codeSize),
      endCode_(clearCode_ + 1),
      baseCode_(clearCode_ + 2),
      maxRunCodes_(kLargestCode - baseCode_),
      initialBump_(clearCode_ - 1),
      initialClearLimit_(codeSize <= 3 ? 9 : clearCode_ - 2),
      width_(initialWidth_) {
    Clear();
}

// The clear code is read at the width the decoder has reached; the width then starts over.
void TRLEEncoder::Clear() {
    Output(clearCode_);
    width_ = initialWidth_;
    bumpLimit_ = initialBump_;
    clearLimit_ = initialClearLimit_;
    codesSinceClear_ = 0;
    runTableMax_ = 0;
    justCleared_ = true;
}

void TRLEEncoder::OutputPlain(int code) {
    justCleared_ = false;
    Output(code);
    ++codesSinceClear_;
    // E.g. codeSize 2: after 3 codes the width goes from 3 to 4, and the next widening is due at
    // 11.
    if (codesSinceClear_ >= bumpLimit_) {
        bumpLimit_ += 1 << width_;
        ++width_;
    }
    // Outside run flushes the initial limit holds; run flushes raise it to the run-code count.
    if (codesSinceClear_ >= clearLimit_) Clear();
}

void TRLEEncoder::Add(uint8_t pixel) {
    if (runLength_ > 0 && pixel != runPixel_) FlushRun();
    if (pixel == runPixel_ && runLength_ > 0) {
        ++runLength_;
    } else {
        runPixel_ = pixel;
        runLength_ = 1;
    }
}

void TRLEEncoder::Finish() {
    if (runLength_ > 0) FlushRun();
    Output(endCode_);
    sink_.Flush();
}

void TRLEEncoder::FlushRun() {
    // A single pixel is its own code. Right after a clear, the run is built from fresh entries.
    // With no known run of this pixel of length 2 or more, a clear competes with plain codes.
    // Otherwise known runs are repeated.
    if (runLength_ == 1) {
        OutputPlain(runPixel_);
    } else if (justCleared_) {
        FlushFromClear(runLength_);
    } else if (runTableMax_ < 2 || runTablePixel_ != runPixel_) {
        FlushClearOrRepeat(runLength_);
    } else {
        FlushWithTable(runLength_);
    }
    runLength_ = 0;
}

void TRLEEncoder::RestoreClearLimit() {
    clearLimit_ = initialClearLimit_;
    if (codesSinceClear_ >= clearLimit_) Clear();
}

void TRLEEncoder::ClearAndFillFromClear(int length) {
    Clear();
    FlushFromClear(length);
}

// Right after a clear the decoder's table grows by one entry per code, each entry one pixel
// longer than the last, so the run is written with codes for 1, 2, 3 ... pixels.
void TRLEEncoder::FlushFromClear(int length) {
    RaiseClearLimit();
    runTablePixel_ = runPixel_;
    int step = 1;
    while (length > 0) {
        if (step == 1) {
            runTableMax_ = 1;
            OutputPlain(runPixel_);
            --length;
        } else if (length >= step) {
            runTableMax_ = step;
            OutputPlain(baseCode_ + step - 2);
            length -= step;
        } else {
            ++runTableMax_;
            OutputPlain(length == 1 ? runPixel_ : baseCode_ + length - 2);
            length = 0;
        }
        // An OutputPlain that forced a clear resets codesSinceClear_, so lengths start over at 1.
        step = codesSinceClear_ == 0 ? 1 : step + 1;
    }
    RestoreClearLimit();
}

void TRLEEncoder::FlushClearOrRepeat(int length) {
    // Clearing costs one code plus the triangle. E.g. length 10 costs 1 + 4 = 5 against 10 plain
    // codes, while length 3 costs 3 either way and stays plain.
    if (1 + TriangleCost(length) < length) {
        ClearAndFillFromClear(length);
        return;
    }
    for (; length > 0; --length) OutputPlain(runPixel_);
}

void TRLEEncoder::FlushWithTable(int length) {
    int repeats = length / runTableMax_;
    int leftover = length % runTableMax_;
    int leftoverCost = leftover > 0 ? 1 : 0;
    // When the repeats would exceed the run codes, the leftover is refilled after a clear, costing
    // 1 plus its triangle.
    if (codesSinceClear_ + repeats + leftoverCost > maxRunCodes_) {
        repeats = maxRunCodes_ - codesSinceClear_;
        leftover = length - repeats * runTableMax_;
        leftoverCost = 1 + TriangleCost(leftover);
    }
    // E.g. longest known run 4, length 10: 2 repeats plus one leftover code cost 3, against 5
    // after a clear.
    if (1 + TriangleCost(length) < repeats + leftoverCost) {
        ClearAndFillFromClear(length);
        return;
    }
    RaiseClearLimit();
    for (; repeats > 0; --repeats) OutputPlain(baseCode_ + runTableMax_ - 2);
    if (leftover > 0) {
        if (justCleared_) {
            FlushFromClear(leftover);
        } else {
            OutputPlain(leftover == 1 ? runPixel_ : baseCode_ + leftover - 2);
        }
    }
    RestoreClearLimit();
}

int TRLEEncoder::TriangleCost(int length) const {
    const int64_t perBlock = int64_t{maxRunCodes_} * (maxRunCodes_ + 1) / 2;
    int64_t count = length;
    // Whole blocks of maxRunCodes_ codes cover perBlock pixels each. The rest needs the smallest n
    // with n(n+1)/2 ≥ count, e.g. 10 → 4.
    int64_t cost = count / perBlock * maxRunCodes_;
    count %= perBlock;
    if (count > 0) {
        auto n = static_cast<int64_t>(std::sqrt(static_cast<double>(count)));
        while (n > 0 && n * (n + 1) >= 2 * count) --n;
        while (n * (n + 1) < 2 * count) ++n;
        cost += n;
    }
    return static_cast<int>(cost);
}

}  // namespace vantrel
