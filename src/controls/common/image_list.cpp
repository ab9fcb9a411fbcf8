/*
 * Holds pixmaps rescaled to one fixed size in a vector and draws them by index, greyed for a
 * disabled control through QIcon's disabled mode.
 */
#include "controls/common/image_list.h"

#include <QIcon>
#include <QPainter>

namespace vantrel {

int TImageList::Add(const QPixmap& image) {
    // IgnoreAspectRatio makes every stored image exactly width by height, stretching it when the
    // proportions differ.
    images_.push_back(image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count()) return;
    const QPixmap& image = images_[static_cast<size_t>(index)];
    if (enabled) {
        painter.drawPixmap(x, y, image);
    } else {
        // QIcon builds the greyed version at the image's own size on every call.
        painter.drawPixmap(x, y, QIcon(image).pixmap(image.size(), QIcon::Disabled));
    }
}

QPixmap TImageList::Image(int index) const {
    return index >= 0 && index < Count() ? images_[static_cast<size_t>(index)] : QPixmap();
}

}  // namespace vantrel
