#pragma once
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <optional>
#include <functional>

namespace vantrel {

// The panning step at a zoom: 1 up to 100 %, else the zoom / 100 rounded (halves to even).
int PanStep(int zoomPercent);
// The image's side at a zoom, rounded (halves to even).
int ZoomedLength(int length, int zoomPercent);
// The image's position on one axis of its panel: centred when it fits, else 0.
int CentredPosition(int panelLength, int imageLength);
// A drag of delta pixels moves an image by whole steps, held so that it keeps covering its
// panel; an image that fits its panel stays where it is.
int PannedPosition(int position, int delta, int step, int panelLength, int imageLength);

class TWebPreviewPanel;

// One preview picture ("Orgimg", "Optimg", ...): the picture drawn at the zoom over a
// checkerboard where it is transparent. A left-button drag pans it inside its panel when it is
// larger than the panel; the open hand shows that it can be dragged.
class TWebPreviewImage : public QWidget {
    Q_OBJECT
public:
    TWebPreviewImage(TWebPreviewPanel& panel, const char* name);

    // The picture (transparent pixels with alpha 0) and whether a checkerboard shows behind it.
    void SetPicture(QImage picture, bool checker);
    const QImage& Picture() const { return picture_; }
    void Clear();
    // Sizes the control to the picture at the zoom.
    void ApplyZoom(int zoomPercent);
    bool Dragging() const { return dragging_; }
    // The picture's pixel at a point of the control (the screen's pixel under the mouse); none
    // outside the picture.
    std::optional<QRgb> PixelAt(QPoint point) const;

    // Another image that takes this one's position when it is panned (the 2-Up pair).
    TWebPreviewImage* Partner = nullptr;
    // Reports the mouse moving over the picture.
    std::function<void(TWebPreviewImage& image, QPoint point)> OnHover;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool LargerThanPanel() const;

    TWebPreviewPanel& panel_;
    QImage picture_;
    bool checker_ = false;
    int zoomPercent_ = 100;
    bool dragging_ = false;
    QPoint dragStart_;
};

// A preview panel ("oldimgbox", "newimgbox", ...) holding one image.
class TWebPreviewPanel : public QFrame {
    Q_OBJECT
public:
    TWebPreviewPanel(const char* panelName, const char* imageName, QWidget* parent = nullptr);
    TWebPreviewImage& Image() const { return *image_; }
    // Centres the image, or places it at 0 on an axis where it is larger than the panel.
    void CentreImage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TWebPreviewImage* image_;
};

}  // namespace vantrel
