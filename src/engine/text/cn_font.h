#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/text/cn_shadow.h"
#include "platform/gdi/platform_color.h"
#include "platform/graphics/font_style.h"

namespace vantrel {

enum class TCnDrawMode { dmDraw, dmCenter, dmStretched, dmResize, dmTiled };
enum class TFontQuality { fqHigh, fqNormal, fqLow, fqNone };

// Extra text styles, one bit each.
enum TFontStyleEx : uint8_t {
    fsShadow = 1,
    fsGradient = 2,
    fsTexture = 4,
    fsNoise = 8,
    fsOutline = 16,
};
using TFontStyleExs = uint8_t;

// The text font of a bitmap with its effects. Whoever changes it tells the listener of
// OnChange: by writing inside an update bracket, which notifies once at its end, or by
// calling Changed afterwards. A change of the shadow reaches the listener while fsShadow is
// set. Copies take the values, never the listener or an open bracket.
struct TCnFont {
    TCnFont();
    TCnFont(const TCnFont& source);
    // Assign.
    TCnFont& operator=(const TCnFont& source);

    // Face.
    std::string Name = "Arial";
    int32_t Size = 8;    // points at 96 pixels per inch
    int32_t Height = 0;  // em height in device pixels when not 0, in place of Size
    PlatformColor Color = 0;
    TFontStyles Style = 0;

    // Effects.
    uint8_t Noise = 0;
    uint8_t Alpha = 100;     // percent
    bool Path = true;        // draw the outline layer
    PlatformColor PathColor = 0;
    int32_t PathSize = 3;    // outline width in output pixels
    uint8_t PathAlpha = 100; // percent
    TCnShadow Shadow;
    TCnDrawMode TextureMode = TCnDrawMode::dmTiled;
    TFontStyleExs StyleEx = 0;
    TFontQuality Quality = TFontQuality::fqNormal;
    int32_t Scale = 3;       // supersampling factor of Quality: 4, 3, 2, 1

    std::function<void(TCnFont& sender)> OnChange;

    int32_t UpdateCount() const { return updateCount_; }
    void BeginUpdate() { ++updateCount_; }
    // Closes a bracket and notifies when the last one closes; raises std::logic_error
    // "Unpaired TCnFont.EndUpdate" when none is open.
    void EndUpdate();
    // Fires OnChange unless updating.
    void Changed();
    // Takes every value of source (the shadow's too) inside one update bracket.
    void Assign(const TCnFont& source);
    // Stores the quality and its supersampling factor (fqHigh 4, fqNormal 3, fqLow 2,
    // fqNone 1); notifies when the quality changed.
    void SetQuality(TFontQuality quality);

private:
    void ListenToShadow();

    int32_t updateCount_ = 0;
};

}  // namespace vantrel
