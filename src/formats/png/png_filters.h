#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace vantrel {

// The five PNG filter types and the set of them a writer may choose from (bit 1 << type).
enum TFilter : uint8_t { ftNone = 0, ftSub = 1, ftUp = 2, ftAverage = 3, ftPaeth = 4 };
using TFilters = uint8_t;
inline constexpr TFilters kDefaultFilters = 27;  // None, Sub, Average and Paeth

uint8_t PaethPredictor(uint8_t left, uint8_t up, uint8_t upperLeft);

// Undoes filter type on count bytes of row, in place, against the previous (unfiltered) row;
// offset is the bytes per complete pixel. Raises for an unknown filter type.
void Unfilter(uint8_t filterType, uint8_t* row, int64_t count, int offset, const uint8_t* previousRow);

// Filters rows for writing: one buffer per filter it may use, the previous raw row kept.
class TRowFilter {
public:
    TRowFilter(TFilters filters, int64_t count, int offset);

    // Filters a raw row with every allowed filter and answers the type that leaves the longest
    // runs of equal bytes (None on ties and when nothing scores); Filtered(type) then holds the
    // chosen row. The raw row becomes the previous row.
    uint8_t ChooseFilter(const uint8_t* row);
    const uint8_t* Filtered(uint8_t filterType) const { return rows_[filterType].data(); }

private:
    TFilters filters_;
    int64_t count_;
    int offset_;
    std::vector<uint8_t> previous_;
    std::array<std::vector<uint8_t>, 5> rows_;
};

}  // namespace vantrel
