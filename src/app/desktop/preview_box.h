#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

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
// Loads the file with the conversion core's loaders; empty when it cannot be loaded. Windows
// load through LoadPreviewImage instead, which does not hold them up.
QImage PreviewImageOf(const std::string& fileName);
// Loads the file on a worker, under the hourglass, and hands the picture (empty when the file
// cannot be loaded) to show on the GUI thread. Of the loads a window asks for, the newest
// wins: a picture whose load was overtaken is not shown. An empty name shows an empty picture.
void LoadPreviewImage(QWidget& window, std::string fileName, std::function<void(const QImage&)> show);
// While a load the window asked for is going.
bool PreviewLoading(const QWidget& window);

}  // namespace vantrel
