#pragma once
#include <QColor>

#include "platform/gdi/platform_color.h"

namespace vantrel {

// Platform colour values (red in the low byte) and Qt's colours, alpha left out.
inline QColor QColorOfPlatform(PlatformColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

inline PlatformColor PlatformColorOf(QRgb rgb) {
    return static_cast<PlatformColor>(qRed(rgb)) | static_cast<PlatformColor>(qGreen(rgb)) << 8 |
           static_cast<PlatformColor>(qBlue(rgb)) << 16;
}

inline PlatformColor PlatformColorOf(const QColor& color) { return PlatformColorOf(color.rgb()); }

}  // namespace vantrel
