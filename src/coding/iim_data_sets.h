#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

// One data set of an IPTC-IIM stream: its record and data-set numbers and its bytes.
struct TIimDataSet {
    uint8_t record = 0;
    uint8_t dataSet = 0;
    std::span<const uint8_t> data;
};

// The data sets of an IIM stream from the first 0x1C marker byte on, each a marker, the record
// and data-set numbers and a 16-bit big-endian length, or, with the length's top bit set, a
// 32-bit length after it (taken without its sign). A data set whose header or data would run
// past the bytes ends the list; the ones before it are kept. lastMarkerOfRun: of several marker
// bytes in a row before the first data set, the last one starts it.
std::vector<TIimDataSet> ParseIimDataSets(std::span<const uint8_t> bytes, bool lastMarkerOfRun);

}  // namespace vantrel
