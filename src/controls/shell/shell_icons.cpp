/*
 * Maps shell items to icons from Qt's file icon provider and keeps each distinct icon once in one
 * of two process-wide image lists, one per size. The index of each icon is remembered by the
 * icon's cache key. The desktop and the computer entries get the provider's fixed icons; other
 * items are looked up by their file-system path. Overlay pictures for shared and linked items are
 * painted in code at the list's side and drawn onto a copy of a stored icon.
 */
#include "controls/shell/shell_icons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "controls/shell/desktop_folder.h"
#include "controls/shell/shell_folder.h"
#include "controls/shell/shell_namespace.h"

namespace vantrel {
namespace {

// Gives 16 for Small and 32 otherwise; both the image lists and the overlay drawing use it, so
// their sizes always match.
int SideOf(TShellIconSize size) { return size == TShellIconSize::Small ? 16 : 32; }

// Icons already in a list, by the icon's cache key.
struct IconListState {
    explicit IconListState(TShellIconSize size) : list(SideOf(size), SideOf(size)) {}
    TImageList list;
    QHash<qint64, int> indexOfIcon;
};

IconListState& StateOf(TShellIconSize size) {
    // These function-local statics are built on first use and shared by every caller, so an icon
    // added for one control is reused by all others.
    static IconListState small(TShellIconSize::Small), large(TShellIconSize::Large);
    return size == TShellIconSize::Small ? small : large;
}

QIcon IconOf(const TIdList& idList) {
    static const QFileIconProvider provider;
    const std::vector<std::string> names = idList.Names();
    if (names.empty()) return provider.icon(QAbstractFileIconProvider::Desktop);
    // A list holding only the computer item is the computer; a list of exactly two names under it
    // is a drive.
    if (names.size() == 1 && names.front() == kComputerItemName) return provider.icon(QAbstractFileIconProvider::Computer);
    if (names.size() == 2 && names.front() == kComputerItemName) return provider.icon(QAbstractFileIconProvider::Drive);
    const std::string path = ShellGetPathFromIdList(idList);
    // With no path and no virtual folder matched, a null icon is returned, which ShellGetIconIndex
    // turns into index 0.
    if (path.empty()) return {};
    const QFileInfo file(QString::fromStdString(path));
    // A link to nothing is neither folder nor typed file; the provider would guess a folder.
    if (file.isSymLink() && !file.exists()) return provider.icon(QAbstractFileIconProvider::File);
    return provider.icon(file);
}

}  // namespace

TImageList& ShellGetSystemImageList(TShellIconSize size) { return StateOf(size).list; }

int ShellGetIconIndex(const TIdList& idList, uint32_t flags) {
    const QIcon icon = IconOf(idList.IsNil() ? TIdList::Desktop() : idList);
    if (icon.isNull()) return 0;
    IconListState& state = StateOf((flags & kIconSmall) != 0 ? TShellIconSize::Small : TShellIconSize::Large);
    // Icons with the same cache key share one entry, so asking twice for the same icon adds only
    // one picture.
    const auto found = state.indexOfIcon.constFind(icon.cacheKey());
    if (found != state.indexOfIcon.constEnd()) return *found;
    const int side = state.list.Width();
    // kIconOpen picks the Active mode. The first request for a key decides which mode is stored,
    // because later requests with either flag hit the cache.
    const int index = state.list.Add(icon.pixmap(side, side, (flags & kIconOpen) != 0 ? QIcon::Active : QIcon::Normal));
    state.indexOfIcon.insert(icon.cacheKey(), index);
    return index;
}

QPixmap ShellOverlayPicture(int overlay, TShellIconSize size) {
    const int side = SideOf(size);
    // Coordinates are given on a 16-unit grid scaled by unit, so at the large side of 32 each unit
    // is 2 pixels.
    const qreal unit = side / 16.0;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, unit));
    painter.setBrush(Qt::white);
    if (overlay == kOverlayLink) {
        // A white square in the lower left corner with an arrow bending up to the right.
        painter.drawRect(QRectF(0.5 * unit, 8.5 * unit, 7 * unit, 7 * unit));
        QPainterPath arrow;
        arrow.moveTo(2 * unit, 14 * unit);
        arrow.quadTo(2 * unit, 10.5 * unit, 6 * unit, 10.5 * unit);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 80, 200), 1.5 * unit));
        painter.drawPath(arrow);
        painter.drawLine(QPointF(4.5 * unit, 9 * unit), QPointF(6 * unit, 10.5 * unit));
        painter.drawLine(QPointF(4.5 * unit, 12 * unit), QPointF(6 * unit, 10.5 * unit));
    } else if (overlay == kOverlayShare) {
        // An open hand under the icon: a palm with four fingers.
        painter.setBrush(QColor(250, 210, 150));
        painter.drawRoundedRect(QRectF(1 * unit, 11 * unit, 9 * unit, 4.5 * unit), unit, unit);
        for (int finger = 0; finger < 4; ++finger) {
            painter.drawRoundedRect(QRectF((1.5 + 2 * finger) * unit, 8 * unit, 1.8 * unit, 4 * unit), unit, unit);
        }
    }
    return picture;
}

int ShellOverlayOf(uint32_t attributes) {
    // Share is tested first, so an item that is both shared and a link shows only the share
    // overlay.
    if ((attributes & kAttrShare) != 0) return kOverlayShare;
    if ((attributes & kAttrLink) != 0) return kOverlayLink;
    return -1;
}

QPixmap ShellIconWithOverlay(int index, int overlay, TShellIconSize size) {
    QPixmap icon = ShellGetSystemImageList(size).Image(index);
    // The overlay is painted on the local QPixmap, which Qt's implicit sharing detaches from the
    // list's picture, so the stored icon stays unchanged.
    if (overlay < 0 || icon.isNull()) return icon;
    QPainter painter(&icon);
    painter.drawPixmap(0, 0, ShellOverlayPicture(overlay, size));
    return icon;
}

}  // namespace vantrel
