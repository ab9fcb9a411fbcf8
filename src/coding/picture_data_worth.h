#pragma once
#include <cstdint>

namespace vantrel {

// Whether the data a file holds (dataBytes) can nearly fill a picture whose encoding needs
// neededBytes and whose pixels take pictureBytes of memory: beyond 1 MB of picture the data must
// hold at least a sixteenth of what it needs, so that what a load costs follows the data present
// rather than the sides a header claims, while a file cut short keeps what it holds.
inline bool DataWorthThePicture(int64_t dataBytes, int64_t neededBytes, int64_t pictureBytes) {
    constexpr int64_t kSmallPictureBytes = int64_t{1} << 20;
    constexpr int64_t kNeededBytesPerDataByte = 16;
    return pictureBytes <= kSmallPictureBytes || neededBytes / kNeededBytesPerDataByte <= dataBytes;
}

// The same for data counted in the picture's own bytes.
inline bool DataWorthThePicture(int64_t dataBytes, int64_t pictureBytes) {
    return DataWorthThePicture(dataBytes, pictureBytes, pictureBytes);
}

}  // namespace vantrel
