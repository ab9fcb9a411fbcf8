#pragma once
#include <QDialog>
#include <QImage>

namespace vantrel {

class TBitmap;

// A borderless stay-on-top window over the whole screen showing a still picture of it, so that
// the user points at a frozen screen. ESC closes it without a result (as any dialog).
class TSnapshotOverlay : public QDialog {
public:
    explicit TSnapshotOverlay(const TBitmap& snapshot, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws what the picker marks over the snapshot.
    virtual void PaintMarks(QPainter& painter) = 0;

private:
    QImage snapshot_;
};

}  // namespace vantrel
