#pragma once

namespace vantrel {

// The lowest caption height a group bar or panel takes, in pixels.
inline constexpr int kMinCaptionHeight = 16;

// Hover and press state of a group's caption or item.
enum class TDRWCaptionState { csNormal, csHot, csDown };
// Items as text lines with small images, or large images above centred text.
enum class TDRWItemStyle { isSmall, isLarge };
// Caption image from the small or the large image list.
enum class TDRWCaptionStyle { csSmall, csLarge };
// The selected item's highlight on its image or on its text.
enum class TDRWItemSelectionStyle { issImage, issCaption };
// Direction of a bar's background gradient.
enum class TDGPBarGradientPath { gpTopToBottom, gpBottomToTop };

}  // namespace vantrel
