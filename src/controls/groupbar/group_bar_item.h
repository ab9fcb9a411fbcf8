#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "controls/common/control_font.h"
#include "controls/groupbar/group_bar_types.h"
#include "platform/gdi/geometry.h"
#include "qt_support/system_colors.h"

class QAction;

namespace vantrel {

class TDGP;
class TDGPItem;
class TDGPItems;

// A click handler; Sender is the item.
using TDGPItemClick = std::function<void(TDGPItem& sender)>;

// One clickable line of a group: a caption ("-" makes a separator), an optional image, and a
// click handler or an action. Every change re-arranges the bar and repaints the group.
class TDGPItem : public QObject {
    Q_OBJECT
public:
    explicit TDGPItem(TDGPItems& collection);

    TDGPItems& Collection() const { return collection_; }
    int Index() const;
    // The group that owns the collection (none for a free collection).
    TDGP* GetGroup() const;

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool CaptionAssigned() const { return captionAssigned_; }
    const QString& CustomString() const { return customString_; }
    void SetCustomString(const QString& text);
    int DisabledIndex() const { return disabledIndex_; }
    void SetDisabledIndex(int index);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    TFontStyles FontStyle() const { return fontStyle_; }
    void SetFontStyle(TFontStyles styles);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int IndentLevel() const { return indentLevel_; }
    void SetIndentLevel(int level);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Selected() const { return selected_; }
    // Selecting an item of a group placed in a bar deselects the group's other items and makes
    // it the group's ItemIndex.
    void SetSelected(bool selected);

    // A plain field without side effects.
    QString Hint;
    // The application's number, kept as the dynamic property "Tag".
    int Tag() const { return property("Tag").toInt(); }
    void SetTag(int tag) { setProperty("Tag", tag); }

    const TDGPItemClick& OnClick() const { return onClick_; }
    void SetOnClick(TDGPItemClick handler) { onClick_ = std::move(handler); }

    QAction* Action() const { return action_; }
    // Binds the item to the action (nullptr unbinds): it takes the action's text, enabled
    // state, tool tip and visibility now and whenever the action changes, and clicking it
    // triggers the action.
    void SetAction(QAction* action);
    // Refreshes the item from its action.
    void UpdateAction();
    // Takes the action's values; with checkDefaults only into values still at their defaults.
    void ActionChange(QAction* sender, bool checkDefaults);
    // Whether clicking does something (a handler or an action).
    bool IsClickable() const { return static_cast<bool>(onClick_) || action_ != nullptr; }
    // What a left click on the item runs: its handler, or its action.
    void Click();

    // Copies Action, Caption, DisabledIndex, Enabled, FontColor, FontStyle, Hint, ImageIndex,
    // Visible and OnClick (not CustomString, IndentLevel, Selected or Tag).
    void Assign(const TDGPItem& source);
    // Caption, or "TDGPItem<index>" without one.
    QString GetDisplayName() const;

    // Drawing and mouse state, written by the group.
    bool Pressed = false;
    TDRWCaptionState State = TDRWCaptionState::csNormal;
    TRect TextRect;
    TRect ImageRect{-1, -1, -1, -1};

    // Clears the selection mark without the group's bookkeeping (the group's exclusive-selection
    // pass).
    void ClearSelection();

private:
    // Reports a change to the collection: of all items, or of this one only.
    void Changed(bool allItems);
    template <typename Value>
    void Change(Value& field, const Value& value) {
        if (field == value) return;
        field = value;
        Changed(true);
    }

    TDGPItems& collection_;
    QString caption_;
    QString customString_;
    bool captionAssigned_ = false;
    int disabledIndex_ = -1;
    bool enabled_ = true;
    TColor fontColor_ = clNone;
    TFontStyles fontStyle_ = 0;
    int imageIndex_ = -1;
    int indentLevel_ = 0;
    bool visible_ = true;
    bool selected_ = false;
    TDGPItemClick onClick_;
    QPointer<QAction> action_;
    QMetaObject::Connection actionLink_;
};

// The items of one group, in order. Changes are reported to the group unless held by
// BeginUpdate; EndUpdate reports once.
class TDGPItems {
public:
    // A collection owned by group (nullptr for a free-standing one).
    explicit TDGPItems(TDGP* group);
    ~TDGPItems();
    TDGPItems(const TDGPItems&) = delete;
    TDGPItems& operator=(const TDGPItems&) = delete;

    TDGP* GetOwner() const { return group_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at index; an index outside 0..Count-1 raises EListError.
    TDGPItem& GetItem(int index) const;
    TDGPItem& operator[](int index) const { return GetItem(index); }
    int IndexOf(const TDGPItem& item) const;

    TDGPItem& Add();
    // Deletes the item at index (EListError outside the list); the group's ItemIndex follows.
    void Delete(int index);
    void Clear();
    // Replaces the items with copies of source's.
    void Assign(const TDGPItems& source);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    // The change hook: re-arranges the group's bar and repaints the group.
    void Update(TDGPItem* item);

private:
    TDGP* group_;
    std::vector<std::unique_ptr<TDGPItem>> items_;
    int updateCount_ = 0;
};

}  // namespace vantrel
