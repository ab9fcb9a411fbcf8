#pragma once
#include <QFrame>
#include <QImage>
#include <QPoint>

namespace vantrel {

// The editor's picture box (ImageEdtBox) with its picture control (ImageEdt): the picture drawn
// at ZoomPercent, centred in the box while it is smaller, and panned with the left button
// while it is larger, never past its edges.
class TEditorPicture : public QFrame {
public:
    explicit TEditorPicture(QWidget* parent = nullptr);

    // Shows the picture at the present zoom, centred.
    void SetPicture(QImage picture);
    const QImage& Picture() const { return picture_; }
    int ZoomPercent() const { return zoomPercent_; }
    void SetZoomPercent(int percent);
    QWidget& ImageEdt() const { return *imageEdt_; }
    // Centres the picture control on each axis where it is smaller than the box, else puts it
    // at the box's edge.
    void CenterImage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ZoomImageControl();
    void PanTo(QPoint position);

    QImage picture_;
    QWidget* imageEdt_ = nullptr;
    int zoomPercent_ = 100;
    QPoint panAnchor_;
    bool panning_ = false;
};

}  // namespace vantrel
