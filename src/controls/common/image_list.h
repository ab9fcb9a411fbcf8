#pragma once
#include <QPixmap>
#include <vector>

class QPainter;

namespace vantrel {

// A list of equally sized images that controls draw by index.
class TImageList {
public:
    TImageList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    // Appends the image, scaled to the list's size; answers its index.
    int Add(const QPixmap& image);
    // The image at index; a null pixmap outside the list.
    QPixmap Image(int index) const;
    // Draws the image at (x, y), greyed when not enabled; an index outside the list draws nothing.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled) const;

private:
    int width_;
    int height_;
    std::vector<QPixmap> images_;
};

}  // namespace vantrel
