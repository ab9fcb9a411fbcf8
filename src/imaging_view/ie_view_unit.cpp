/*
 * Reads the primary screen's depth and logical DPI once into a function-local static. Without a
 * primary screen the struct's defaults stay, and the edge, border and grid fields are never read
 * from the screen.
 */
#include "imaging_view/ie_view_unit.h"

#include <QGuiApplication>
#include <QScreen>

namespace vantrel {

namespace {

TIEViewUnit ReadScreen() {
    TIEViewUnit unit;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        unit.ScreenBitsPerPixel = screen->depth();
        unit.ScreenDpiX = static_cast<int>(screen->logicalDotsPerInchX());
        unit.ScreenDpiY = static_cast<int>(screen->logicalDotsPerInchY());
    }
    return unit;
}

}  // namespace

const TIEViewUnit& IEViewUnit() {
    static const TIEViewUnit unit = ReadScreen();
    return unit;
}

}  // namespace vantrel
