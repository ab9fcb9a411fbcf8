#pragma once
// The shared lists of item icons (small 16 x 16, large 32 x 32) and the overlay pictures drawn
// over an icon for shared and linked items.
#include <cstdint>

#include <QPixmap>

#include "controls/common/image_list.h"
#include "platform/shell/item_id_list.h"

namespace vantrel {

enum class TShellIconSize { Small = 0, Large = 1 };

// Flags of ShellGetIconIndex.
inline constexpr uint32_t kIconSmall = 0x1;
inline constexpr uint32_t kIconOpen = 0x2;

// Overlay numbers.
inline constexpr int kOverlayShare = 0;
inline constexpr int kOverlayLink = 1;

// The one list of that size for the whole program; icons are added as items need them.
TImageList& ShellGetSystemImageList(TShellIconSize size);

// The index in the small (kIconSmall) or large list of the item's icon, from the platform's icon
// provider: the desktop, the computer, a mount point, a folder or the file's own type; a link
// whose target is gone is a plain file. A nil list is the desktop. 0 when the item has no path
// and is not one of the virtual folders.
int ShellGetIconIndex(const TIdList& idList, uint32_t flags);

// The overlay picture (kOverlayShare, kOverlayLink) at the list's size.
QPixmap ShellOverlayPicture(int overlay, TShellIconSize size);
// The overlay an item's attributes call for: the share overlay for shared items, else the link
// overlay for links; -1 for none.
int ShellOverlayOf(uint32_t attributes);
// The icon at index of the list, with the overlay drawn over it (unchanged for -1).
QPixmap ShellIconWithOverlay(int index, int overlay, TShellIconSize size);

}  // namespace vantrel
