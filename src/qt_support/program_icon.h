#pragma once
// Kept in the header so that the slide-show viewer, which links no Qt helper library, uses the
// same icon as the desktop program.
#include <QIcon>
#include <QPixmap>

#include "conversion/program_icon.h"

namespace vantrel {

// The program's icon with all its sizes, for windows and pictures of the program. Needs the
// application object.
inline QIcon ProgramIcon() {
    QIcon icon;
    for (const TProgramIconImage& image : ProgramIconImages()) {
        QPixmap pixmap;
        if (pixmap.loadFromData(image.Png.data(), static_cast<uint>(image.Png.size()), "PNG")) icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace vantrel
