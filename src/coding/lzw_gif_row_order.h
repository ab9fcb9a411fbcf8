#pragma once

namespace vantrel {

// The order in which a GIF picture's rows are stored: top to bottom, or in four interlace
// passes starting at rows 0, 4, 2 and 1 with steps 8, 8, 4 and 2. Passes that start at or
// beyond the height are skipped.
class GifRowOrder {
public:
    GifRowOrder(int height, bool interlaced) : height_(height), interlaced_(interlaced) { SkipEmptyPasses(); }

    bool Done() const { return row_ >= height_; }
    int Row() const { return row_; }

    void Advance() {
        row_ += interlaced_ ? kSteps[pass_] : 1;
        SkipEmptyPasses();
    }

private:
    static constexpr int kPasses = 4;
    static constexpr int kStarts[kPasses] = {0, 4, 2, 1};
    static constexpr int kSteps[kPasses] = {8, 8, 4, 2};

    void SkipEmptyPasses() {
        while (interlaced_ && row_ >= height_ && pass_ + 1 < kPasses) row_ = kStarts[++pass_];
    }

    int height_;
    bool interlaced_;
    int pass_ = 0;
    int row_ = 0;
};

}  // namespace vantrel
