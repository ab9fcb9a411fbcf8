// The two 20 x 12 marks of the font list, drawn from pixel patterns.
#include <QImage>
#include <QPixmap>
#include <array>

#include "controls/editors/font_combo_box.h"

namespace vantrel {
namespace {

using TGlyphRows = std::array<const char*, 12>;

// '.' is transparent, 'k' black, 'g' grey, 'w' white, 'b' blue.
constexpr TGlyphRows kTrueTypeRows = {
    "gggggggg............",
    "g..gg..g............",
    "...gg...............",
    "...gg..kkkkkkkk.....",
    "...gg..k..kk..k.....",
    "...gg.....kk........",
    "...gg.....kk........",
    "..gggg....kk........",
    "..........kk........",
    "..........kk........",
    ".........kkkk.......",
    "....................",
};

// Uses 'w' and 'b' as well as 'k' and 'g'; kTrueTypeRows uses only 'g' and 'k'.
constexpr TGlyphRows kDeviceRows = {
    "....................",
    "......kkkkkkk.......",
    "......kwwwwwk.......",
    "......kwkkkwk.......",
    "....kkkkkkkkkkk.....",
    "...kgggggggggggk....",
    "...kgggggggggbgk....",
    "...kgggggggggggk....",
    "...kkkkkkkkkkkkk....",
    "....kwwwwwwwwwk.....",
    "....kkkkkkkkkkk.....",
    "....................",
};

// The image starts fully transparent, so '.' and any letter other than the four colours leave a
// pixel clear; each of the 12 strings must hold at least 20 characters.
QPixmap GlyphFromRows(const TGlyphRows& rows) {
    QImage image(20, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            // rows[y][x] takes row y then column x, so each string is one scan line from left to
            // right.
            switch (rows[static_cast<size_t>(y)][x]) {
                case 'k': image.setPixelColor(x, y, QColor(0, 0, 0)); break;
                case 'g': image.setPixelColor(x, y, QColor(128, 128, 128)); break;
                case 'w': image.setPixelColor(x, y, QColor(255, 255, 255)); break;
                case 'b': image.setPixelColor(x, y, QColor(0, 0, 255)); break;
                default: break;
            }
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

const QPixmap& TDWFontComboBox::TrueTypeGlyph() {
    // The function-local static is built on the first call only and later calls return the same
    // object; as a QPixmap, it needs the Qt GUI application to exist before that first call.
    static const QPixmap glyph = GlyphFromRows(kTrueTypeRows);
    return glyph;
}

const QPixmap& TDWFontComboBox::DeviceGlyph() {
    // Built once on first use, like TrueTypeGlyph.
    static const QPixmap glyph = GlyphFromRows(kDeviceRows);
    return glyph;
}

}  // namespace vantrel
