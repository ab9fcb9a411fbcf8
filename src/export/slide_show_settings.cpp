/*
 * Converts TSlideShowSettings to and from its fixed 24-byte little-endian layout, in which each
 * field keeps one offset for both directions. Also maps the compression byte to a JPEG quality.
 */
#include "export/slide_show_settings.h"

#include "coding/little_endian.h"

namespace vantrel {

TSlideShowSettings::TBytes TSlideShowSettings::Pack() const {
    // Zero-initialised, so bytes 14 and 15, which no field uses, are written as zeros; Unpack
    // ignores them.
    TBytes bytes{};
    PutLE16(&bytes[0], Magic);
    bytes[2] = Compression;
    bytes[3] = RandomOrder;
    bytes[4] = HideCursor;
    bytes[5] = Reserved1;
    bytes[6] = AutoPlay;
    bytes[7] = Reserved2;
    PutLE32(&bytes[8], BackgroundColor);
    bytes[12] = LeftButtonAction;
    bytes[13] = RightButtonAction;
    // Signed fields are stored as their unsigned bit pattern: -1 becomes FF FF FF FF, and Unpack's
    // cast back gives -1 again.
    PutLE32(&bytes[16], static_cast<uint32_t>(DisplayTime));
    PutLE32(&bytes[20], static_cast<uint32_t>(PictureCount));
    return bytes;
}

TSlideShowSettings TSlideShowSettings::Unpack(std::span<const uint8_t, kSize> bytes) {
    TSlideShowSettings settings;
    settings.Magic = GetLE16(&bytes[0]);
    settings.Compression = bytes[2];
    settings.RandomOrder = bytes[3];
    settings.HideCursor = bytes[4];
    settings.Reserved1 = bytes[5];
    settings.AutoPlay = bytes[6];
    settings.Reserved2 = bytes[7];
    settings.BackgroundColor = GetLE32(&bytes[8]);
    settings.LeftButtonAction = bytes[12];
    settings.RightButtonAction = bytes[13];
    settings.DisplayTime = static_cast<int32_t>(GetLE32(&bytes[16]));
    settings.PictureCount = static_cast<int32_t>(GetLE32(&bytes[20]));
    return settings;
}

int32_t SlideJpegQuality(uint8_t compression) {
    switch (compression) {
        case kSlideHigh: return 90;
        case kSlideMedium: return 80;
        case kSlideLess: return 70;
        // Any compression value other than the three named ones yields 0.
        default: return 0;
    }
}

}  // namespace vantrel
