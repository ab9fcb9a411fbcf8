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

    // Shows the picture; a failure shown before goes.
    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    // Empties the box and writes in it why the picture could not be shown.
    void ShowFailure(QString reason);
    const QString& Failure() const { return failure_; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    QString failure_;
};

// The bitmap's pixels as a QImage (empty when it has none).
QImage ImageOfBitmap(const class TBitmap& bitmap);
// A picture loaded for a preview, or, when it is empty, the loader's reason why the file could
// not be loaded (empty too for an empty name).
struct TPreviewPicture {
    QImage Image;
    std::string Failure;
};

// Loads the file with the conversion core's loaders. Windows load through LoadPreviewImage or
// LoadPreviewPicture instead, which do not hold them up.
TPreviewPicture PreviewPictureOf(const std::string& fileName);
// The picture alone; empty when the file cannot be loaded.
QImage PreviewImageOf(const std::string& fileName);
// Loads the file on a worker, under the hourglass, and hands the picture (with the reason when
// the file cannot be loaded) to show on the GUI thread. Of the loads a window asks for, the
// newest wins: a picture whose load was overtaken is not shown. An empty name shows an empty
// picture.
void LoadPreviewPicture(QWidget& window, std::string fileName, std::function<void(const TPreviewPicture&)> show);
// The same, handing the picture alone (empty when the file cannot be loaded).
void LoadPreviewImage(QWidget& window, std::string fileName, std::function<void(const QImage&)> show);
// While a load the window asked for is going.
bool PreviewLoading(const QWidget& window);

}  // namespace vantrel
