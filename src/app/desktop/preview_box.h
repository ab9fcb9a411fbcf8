#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

namespace vantrel {

// The batch page's preview box: the thumbnail shrunk to fit (never enlarged) and centred on a
// grey ground; a click opens the file in the editor.
class TPreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewBox(QWidget* parent = nullptr);

    void SetImage(QImage image);
    const QImage& Image() const { return image_; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

// The bitmap's pixels as a QImage (empty when it has none).
QImage ImageOfBitmap(const class TBitmap& bitmap);
// Loads the file with the conversion core's loaders, the window going on painting meanwhile;
// empty when it cannot be loaded.
QImage LoadPreviewImage(const QWidget& window, const std::string& fileName);

}  // namespace vantrel
