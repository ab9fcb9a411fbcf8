#pragma once
#include <cstdint>

namespace vantrel {

// Whether the data a file holds can nearly fill a picture of pictureBytes: beyond 1 MB a picture
// may take at most 16 bytes per byte of data, so that what a load costs follows the data present
// rather than the sides a header claims.
inline bool DataWorthThePicture(int64_t dataBytes, int64_t pictureBytes) {
    constexpr int64_t kSmallPictureBytes = int64_t{1} << 20;
    constexpr int64_t kPictureBytesPerDataByte = 16;
    return pictureBytes <= kSmallPictureBytes || pictureBytes / kPictureBytesPerDataByte <= dataBytes;
}

}  // namespace vantrel
