#include "app/main/share_splitter.h"

namespace vantrel {

TShareSplitter::TShareSplitter(int firstShare, int secondShare, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), firstShare_(firstShare), secondShare_(secondShare) {
    setChildrenCollapsible(false);
}

// Sizes given before the splitter has its width would be squeezed into its default width and
// come out as its sides' minimums; by now its layout has given it the room it shows.
void TShareSplitter::showEvent(QShowEvent* event) {
    QSplitter::showEvent(event);
    if (shared_ || count() != 2) return;
    shared_ = true;
    const int room = width() - handleWidth();
    const int first = room * firstShare_ / (firstShare_ + secondShare_);
    setSizes({first, room - first});
}

}  // namespace vantrel
