/*
 * Builds a shared bitmap object from a header, rejecting depths outside the six supported ones
 * before any size is computed.
 */
#include "platform/dib_section.h"

#include <cstdlib>

#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {

static bool ValidDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

BitmapHandle CreateDIBSection(const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (!ValidDepth(header.biBitCount)) {
        throw EInvalidGraphic("Unsupported bit depth " + std::to_string(header.biBitCount));
    }
    // The height is widened before its absolute value is taken, so a bottom-up height and a
    // top-down height of the same size give the same row count.
    const int64_t rows = std::llabs(static_cast<int64_t>(header.biHeight));
    const int64_t bytes = RequirePictureBytes(header.biWidth, rows, header.biBitCount);
    auto section = std::make_shared<DibSection>();
    section->info = info;
    // The size and plane fields are forced to 40 and 1, whatever the caller's header held.
    section->info.bmiHeader.biSize = 40;
    section->info.bmiHeader.biPlanes = 1;
    section->info.bmiHeader.biSizeImage = static_cast<uint32_t>(bytes);
    // The byte count is both biSizeImage and the length of the zero-filled pixel buffer.
    section->bits.assign(static_cast<size_t>(bytes), 0);
    return section;
}

}  // namespace vantrel
