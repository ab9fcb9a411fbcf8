/*
 * Holds a font's drawing settings and reports changes through OnChange. A count of nested update
 * brackets makes grouped writes notify only once. The constructor hooks the shadow's OnChange to
 * this object, so copying goes through the default constructor and Assign instead of member-wise
 * copying; that way each font's shadow listener captures its own `this`.
 */
#include "engine/text/cn_font.h"

#include <stdexcept>

namespace vantrel {

TCnFont::TCnFont() { ListenToShadow(); }

// Delegating to the default constructor gives the copy its own shadow listener. Assign then takes
// the values, but not OnChange.
TCnFont::TCnFont(const TCnFont& source) : TCnFont() { Assign(source); }

TCnFont& TCnFont::operator=(const TCnFont& source) {
    Assign(source);
    return *this;
}

void TCnFont::ListenToShadow() {
    // The shadow changes the drawing only while the text has one.
    Shadow.OnChange = [this](TCnPersistent&) {
        if ((StyleEx & fsShadow) != 0) Changed();
    };
}

void TCnFont::EndUpdate() {
    if (updateCount_ <= 0) throw std::logic_error("Unpaired TCnFont.EndUpdate");
    if (--updateCount_ == 0) Changed();
}

void TCnFont::Changed() {
    if (updateCount_ == 0 && OnChange) OnChange(*this);
}

void TCnFont::Assign(const TCnFont& source) {
    if (&source == this) return;
    BeginUpdate();
    Name = source.Name;
    Size = source.Size;
    Height = source.Height;
    Color = source.Color;
    Style = source.Style;
    Noise = source.Noise;
    Alpha = source.Alpha;
    Path = source.Path;
    PathColor = source.PathColor;
    PathSize = source.PathSize;
    PathAlpha = source.PathAlpha;
    Shadow = source.Shadow;  // the values; the shadow keeps this font as its listener
    TextureMode = source.TextureMode;
    StyleEx = source.StyleEx;
    Quality = source.Quality;
    Scale = source.Scale;
    // The single notification for the whole assignment fires here, unless an outer bracket is
    // still open.
    EndUpdate();
}

void TCnFont::SetQuality(TFontQuality quality) {
    if (quality == Quality) return;
    Quality = quality;
    // Scale is written directly, so the one Changed call below covers both Quality and Scale.
    switch (quality) {
        case TFontQuality::fqHigh: Scale = 4; break;
        case TFontQuality::fqNormal: Scale = 3; break;
        case TFontQuality::fqLow: Scale = 2; break;
        case TFontQuality::fqNone: Scale = 1; break;
    }
    Changed();
}

}  // namespace vantrel
