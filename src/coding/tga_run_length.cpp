#include "coding/tga_run_length.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr int kLongestPacket = 128;

}  // namespace

void EncodeTgaRow(const uint8_t* row, int count, int pixelBytes, std::vector<uint8_t>& dest) {
    auto same = [&](int a, int b) { return std::equal(row + a * pixelBytes, row + (a + 1) * pixelBytes, row + b * pixelBytes); };
    int x = 0;
    while (x < count) {
        int run = 1;
        while (x + run < count && run < kLongestPacket && same(x, x + run)) ++run;
        if (run >= 2) {
            dest.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            dest.insert(dest.end(), row + x * pixelBytes, row + (x + 1) * pixelBytes);
            x += run;
            continue;
        }
        int end = x + 1;
        while (end < count && end - x < kLongestPacket && !(end + 1 < count && same(end, end + 1))) ++end;
        dest.push_back(static_cast<uint8_t>(end - x - 1));
        dest.insert(dest.end(), row + x * pixelBytes, row + end * pixelBytes);
        x = end;
    }
}

}  // namespace vantrel
