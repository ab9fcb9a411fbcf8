#pragma once
// The image combo box: a combo whose entries each draw an image and an indented caption, so
// that a hierarchy shows one level per line.
#include <memory>
#include <vector>

#include <QStyledItemDelegate>

#include "controls/views/custom_combo_box.h"

class QPainter;

namespace vantrel {

class TImageList;

struct TQsImageComboBoxItem {
    QString Caption;
    int ImageIndex = -1;
    int OverlayIndex = -1;
    int IndentLevel = 0;
};

// Where an entry's image starts: indent levels of itemIndent pixels, 2 pixels in.
int ImageComboImageLeft(int rectLeft, int itemIndent, int indentLevel);
// An entry's height: the font's character height plus 4, at least the image height.
int ImageComboItemHeight(int characterHeight, int imageHeight);

class TQsCustomImageComboBox : public TQsCustomComboBox {
    Q_OBJECT
public:
    explicit TQsCustomImageComboBox(QWidget* parent = nullptr);
    ~TQsCustomImageComboBox() override;

    // Appends an entry; answers its index.
    int AddItem(const QString& caption, int imageIndex, int indentLevel);
    TQsImageComboBoxItem& Item(int index);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    void ClearItems();
    const TImageList* Images() const { return images_; }
    void SetImages(const TImageList* images);
    // Overlay pictures drawn over an entry's image, by overlay index.
    std::vector<QPixmap> Overlays;
    int ItemIndent() const { return itemIndent_; }
    void SetItemIndent(int indent);
    int ItemHeight() const;

    // Draws the entry in rect; in the edit field without its indent.
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool inEditField);

protected:
    // Fills in an entry whose caption and image were left for when it is first drawn.
    virtual void GetItemInfo(int index, TQsImageComboBoxItem& item) { (void)index, (void)item; }
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateItemHeight();

    std::vector<TQsImageComboBoxItem> items_;
    const TImageList* images_ = nullptr;
    int itemIndent_ = 12;
};

}  // namespace vantrel
