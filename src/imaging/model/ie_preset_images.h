#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

// Format code of the preset pictures' data: PNG.
constexpr int32_t kPresetFormatPng = 8;

// A preset frame picture stored in the program, with the rectangle (left, top, right, bottom)
// where a picture goes.
struct TIEPresetImage {
    int32_t DataSize = 0;
    const uint8_t* Data = nullptr;  // not owned
    int32_t Format = kPresetFormatPng;
    struct {
        int32_t Left, Top, Right, Bottom;
    } Rect{};
};

// The four preset pictures.
const std::vector<TIEPresetImage>& IEPresetImages();

}  // namespace vantrel
