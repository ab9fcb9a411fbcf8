#pragma once
// The image combo box: a combo whose entries each draw an image and an indented caption, so
// that a hierarchy shows one level per line.
#include <functional>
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
    TQsImageComboBoxItem& ItemOf(int index);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // Removes the entry, telling OnDeleteItem first.
    void Delete(int index);
    // Removes every entry, the last first.
    void Clear();
    const TImageList* Images() const { return images_; }
    void SetImages(const TImageList* images);
    // Overlay pictures drawn over an entry's image, by overlay index.
    std::vector<QPixmap> Overlays;
    // The selected entry of the dropped list gets a dotted focus border.
    bool FocusRectOnItems() const { return focusRectOnItems_; }
    void SetFocusRectOnItems(bool on) { focusRectOnItems_ = on; }
    int ItemIndent() const { return itemIndent_; }
    void SetItemIndent(int indent);
    // The height of an entry: with AutoItemHeight it follows the font and the images, else it is
    // the height set.
    int ItemHeight() const;
    bool AutoItemHeight() const { return autoItemHeight_; }
    void SetAutoItemHeight(bool on);
    void SetItemHeight(int height);

    // An entry is about to go.
    std::function<void(const TQsImageComboBoxItem&)> OnDeleteItem;
    // An entry is about to be drawn.
    std::function<void(TQsImageComboBoxItem&)> OnPrepareItem;

    // Draws the entry in rect; in the edit field without its indent.
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool inEditField);

protected:
    // Fills in an entry whose caption and image were left for when it is first needed.
    virtual void GetItemInfo(int index, TQsImageComboBoxItem& item) { (void)index, (void)item; }
    // Runs before an entry is drawn; tells OnPrepareItem.
    virtual void PrepareItem(TQsImageComboBoxItem& item);
    // An entry was removed.
    virtual void ItemDeleted(int index) { (void)index; }
    QString ItemCaption(int index) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateItemHeight();
    // The entry, its caption and image filled in when they were left for later.
    TQsImageComboBoxItem& NamedItem(int index);

    std::vector<TQsImageComboBoxItem> items_;
    const TImageList* images_ = nullptr;
    int itemIndent_ = 12;
    bool autoItemHeight_ = true;
    bool focusRectOnItems_ = false;
    int itemHeight_ = 0;
};

}  // namespace vantrel
