#pragma once
// The view that shows the framed list view's items in the icon, small-icon and list styles.
#include <QListView>

namespace vantrel {

class TQsCustomListView;

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// Lies over the owner's client area and shares its items and selection. The user's keys,
// context menus, drags and drops go to the owner's handlers, so a descendant of the owner
// handles them the same in every style; the owner hands back what it leaves to the default.
class TQsListIconView : public QListView {
    Q_OBJECT
public:
    explicit TQsListIconView(TQsCustomListView& owner);

    // Lays the items out as the style asks; vsReport is not shown by this view.
    void SetStyle(TViewStyle style);
    // Takes over the owner's selection, editing and drag-and-drop settings.
    void FollowOwnerSettings();
    // The pixels one wheel line scrolls: the icon height of the style.
    int WheelRowHeight() const { return wheelRowHeight_; }

    // The default handling of what the owner's handlers pass on.
    void DefaultKeyPress(QKeyEvent* event) { QListView::keyPressEvent(event); }
    bool StartEdit(const QModelIndex& index, EditTrigger trigger, QEvent* event) { return edit(index, trigger, event); }

    void reset() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;

private:
    // The owner reports this view's editing, which its descendants check before refilling.
    void ReportEditingState();

    TQsCustomListView& owner_;
    int wheelRowHeight_ = 0;
};

}  // namespace vantrel
