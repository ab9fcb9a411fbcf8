#pragma once
// The JPEG thumbnail image resource (id 1036) of PSD files: a 28-byte header followed by a JPEG
// stream.
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

class TIEBitmap;

constexpr uint16_t kPsdThumbnailResource = 1036;

// Decodes the resource data into thumbnail; false (thumbnail untouched) when the data is short
// or the JPEG stream is damaged. Raises nothing.
bool PsdReadThumbnail(std::span<const uint8_t> data, TIEBitmap& thumbnail);
// The resource data for thumbnail; empty when the thumbnail is empty or cannot be encoded.
std::vector<uint8_t> PsdThumbnailResource(TIEBitmap& thumbnail);

}  // namespace vantrel
