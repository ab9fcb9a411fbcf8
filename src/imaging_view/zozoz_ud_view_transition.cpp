// The image view's side of the transitions: starting one and the canvas it draws on.
#include <QPainter>

#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {

bool TZozozUdView::StartTransition(const QImage& from, const TIETransitionSettings& settings) {
    PaintBackBuffer();
    return transition_->Start(from, backImage_, settings);
}

void TZozozUdView::CopyToCanvas(const QImage& picture) {
    const QSize client(GetViewWidth(), GetViewHeight());
    if (client.isEmpty()) return;
    if (backImage_.size() != client) {
        backBufferDirty_ = true;
        PaintBackBuffer();
    }
    QPainter canvas(&backImage_);
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    canvas.drawImage(0, 0, picture);
    canvas.end();
    viewport()->update(QRect(QPoint(0, 0), picture.size()));
}

}  // namespace vantrel
