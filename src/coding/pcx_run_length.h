#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

// Reads the plane rows of a PCX picture one after another from its data bytes, raw or
// run-length coded (a byte of 192 or more heads a run of its low six bits). A run that passes
// the end of a plane row goes on at the start of the next; bytes past the data read as 0.
class TPcxRowDecoder {
public:
    TPcxRowDecoder(std::span<const uint8_t> data, bool runLength) : data_(data), runLength_(runLength) {}

    void DecodePcxPlaneRow(uint8_t* dest, int64_t count);
    // As DecodePcxPlaneRow, but stops when the data is used up and no run is pending; answers
    // the bytes written.
    int64_t DecodeAvailable(uint8_t* dest, int64_t count);
    // True once every data byte is used and no run is pending: all further bytes read as 0.
    bool Exhausted() const { return position_ >= data_.size() && runLeft_ == 0; }
    // True once a row needed a byte past the data.
    bool ReadPastEnd() const { return readPastEnd_; }
    // Decodes the next row of every plane into Planes (one after another, Line bytes each).
    // Past the data every plane row is zeros: Planes is cleared once, so that a line length far
    // beyond the width costs no work for the rows the data does not reach.
    void DecodePlaneRows(std::span<uint8_t> planes, int64_t line);
    // True once rows were made of zeros for want of data.
    bool PlanesCleared() const { return planesCleared_; }

private:
    uint8_t NextDataByte() {
        if (position_ < data_.size()) return data_[position_++];
        readPastEnd_ = true;
        return 0;
    }

    std::span<const uint8_t> data_;
    bool runLength_;
    size_t position_ = 0;
    int runLeft_ = 0;
    uint8_t runValue_ = 0;
    bool readPastEnd_ = false;
    bool planesCleared_ = false;
};

// Appends the run-length coding of count bytes taken at source[start], source[start + stride],
// ...; an odd count gets one literal zero byte after them. Answers the coded length.
int64_t EncodePcxRow(std::vector<uint8_t>& dest, const uint8_t* source, int64_t count, int64_t stride,
                     int64_t start);

}  // namespace vantrel
