#pragma once
#include <cstdint>
#include <vector>

#include "imaging/io/tiff/tiff_directory_reader.h"

namespace vantrel::testing {

// The tags of a directory whose values lie outside their entries at an odd offset, which TIFF
// forbids; with the Exif and GPS directories it points to when walkSubDirectories is set.
inline std::vector<uint16_t> TagsAtOddOffsets(const TTIFFDirectory& directory, bool walkSubDirectories = true) {
    std::vector<uint16_t> odd;
    for (const TTIFFTagEntry& entry : directory.Tags) {
        const uint64_t size = uint64_t(uint32_t(entry.Count)) * IETIFFTypeSize(entry.DataType);
        if (size > 4 && entry.Value % 2 != 0) odd.push_back(entry.Tag);
    }
    if (!walkSubDirectories) return odd;
    for (uint16_t pointer : {uint16_t{34665}, uint16_t{34853}}) {
        const int32_t offset = IETIFFGetInteger(directory, pointer, 0);
        if (offset <= 0) continue;
        if (offset % 2 != 0) odd.push_back(pointer);
        TTIFFDirectory sub = directory;
        int32_t count = 0;
        if (!IETIFFReadDirectory(0, uint32_t(offset), sub, count)) continue;
        for (uint16_t tag : TagsAtOddOffsets(sub, false)) odd.push_back(tag);
    }
    return odd;
}

}  // namespace vantrel::testing
