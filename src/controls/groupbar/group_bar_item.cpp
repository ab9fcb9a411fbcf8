/*
 * Implements a group's items and their ordered collection. Each item setter stores a changed value
 * and reports through Changed to the collection, whose Update re-arranges the owning group's bar
 * and repaints the group unless BeginUpdate is holding reports. An item bound to a QAction takes
 * the action's text, enabled state, tool tip and visibility again every time the action emits
 * changed. Deleting tells the group through ItemDeleted before the item goes, so the group's
 * selected index stays aligned with the list.
 */
#include "controls/groupbar/group_bar_item.h"

#include <QAction>

#include "controls/common/control_errors.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"

namespace vantrel {

TDGPItem::TDGPItem(TDGPItems& collection) : collection_(collection) {}

int TDGPItem::Index() const { return collection_.IndexOf(*this); }

TDGP* TDGPItem::GetGroup() const { return collection_.GetOwner(); }

// Update ignores which item it gets, so both forms re-arrange the bar and repaint the group.
void TDGPItem::Changed(bool allItems) { collection_.Update(allItems ? nullptr : this); }

void TDGPItem::SetCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    // captionAssigned_ marks a caption set by hand; ActionChange with checkDefaults replaces the
    // caption only while this is false or the caption is empty.
    captionAssigned_ = true;
    Changed(true);
}

void TDGPItem::SetCustomString(const QString& text) { Change(customString_, text); }
void TDGPItem::SetDisabledIndex(int index) { Change(disabledIndex_, index); }
void TDGPItem::SetEnabled(bool enabled) { Change(enabled_, enabled); }
void TDGPItem::SetFontColor(TColor color) { Change(fontColor_, color); }
void TDGPItem::SetFontStyle(TFontStyles styles) { Change(fontStyle_, styles); }
void TDGPItem::SetImageIndex(int index) { Change(imageIndex_, index); }
void TDGPItem::SetIndentLevel(int level) { Change(indentLevel_, level); }
void TDGPItem::SetVisible(bool visible) { Change(visible_, visible); }

void TDGPItem::SetSelected(bool selected) {
    // Stored without an equality check, so selecting an already selected item still runs the
    // group's exclusive-selection pass.
    selected_ = selected;
    TDGP* group = GetGroup();
    // The group's bookkeeping runs only for a group in a bar that has a parent widget; otherwise
    // only this item's mark changes.
    if (selected && group != nullptr && group->GroupBar() != nullptr && group->GroupBar()->parentWidget() != nullptr)
        group->ItemSelected(*this);
    Changed(false);
}

void TDGPItem::ClearSelection() {
    if (!selected_) return;
    selected_ = false;
    Changed(false);
}

void TDGPItem::SetAction(QAction* action) {
    if (action_ == action) return;
    // The old connection is dropped first, so the previous action's changed signal no longer
    // reaches this item.
    QObject::disconnect(actionLink_);
    action_ = action;
    // Unbinding keeps the caption and other values taken from the old action; it only re-arranges.
    if (action == nullptr) {
        Changed(true);
        return;
    }
    // The lambda reads action_, a QPointer, so after the action is destroyed it passes nullptr and
    // ActionChange returns at once.
    actionLink_ = connect(action, &QAction::changed, this, [this] { ActionChange(action_, false); });
    ActionChange(action, false);
}

void TDGPItem::UpdateAction() {
    if (action_ != nullptr) ActionChange(action_, false);
}

void TDGPItem::ActionChange(QAction* sender, bool checkDefaults) {
    if (sender == nullptr) return;
    // With checkDefaults each value is taken only while it still looks unset: the caption while
    // empty or never assigned, Enabled and Visible while still true, Hint while empty.
    if (!checkDefaults || caption_.isEmpty() || !captionAssigned_) {
        if (caption_ != sender->text()) {
            caption_ = sender->text();
            Changed(true);
        }
    }
    if (!checkDefaults || enabled_) SetEnabled(sender->isEnabled());
    if (!checkDefaults || Hint.isEmpty()) Hint = sender->toolTip();
    if (!checkDefaults || visible_) SetVisible(sender->isVisible());
    // With checkDefaults an existing handler is kept and still wins over the action in Click.
    if (!checkDefaults || !onClick_) onClick_ = nullptr;  // the action itself runs on a click
}

void TDGPItem::Click() {
    // A handler takes precedence: the action is triggered only when no handler is set.
    if (action_ != nullptr && !onClick_) {
        action_->trigger();
    } else if (onClick_) {
        onClick_(*this);
    }
}

void TDGPItem::Assign(const TDGPItem& source) {
    // The action comes first, because SetAction copies its values; the setters below then override
    // them with the source's own.
    SetAction(source.action_);
    SetCaption(source.caption_);
    SetDisabledIndex(source.disabledIndex_);
    SetEnabled(source.enabled_);
    SetFontColor(source.fontColor_);
    SetFontStyle(source.fontStyle_);
    Hint = source.Hint;
    SetImageIndex(source.imageIndex_);
    SetVisible(source.visible_);
    // Copied last, because SetAction's ActionChange cleared the handler.
    onClick_ = source.onClick_;
}

QString TDGPItem::GetDisplayName() const {
    // For example an item at index 2 with no caption is named "TDGPItem2".
    return caption_.isEmpty() ? QStringLiteral("TDGPItem%1").arg(Index()) : caption_;
}

TDGPItems::TDGPItems(TDGP* group) : group_(group) {}

TDGPItems::~TDGPItems() = default;

TDGPItem& TDGPItems::GetItem(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return *items_[static_cast<size_t>(index)];
}

int TDGPItems::IndexOf(const TDGPItem& item) const {
    // Matches by address, so an item from another collection gives -1.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return static_cast<int>(i);
    return -1;
}

TDGPItem& TDGPItems::Add() {
    items_.push_back(std::make_unique<TDGPItem>(*this));
    Update(nullptr);
    return *items_.back();
}

void TDGPItems::Delete(int index) {
    // Validates the index before the group is told, so a bad index changes nothing.
    GetItem(index);
    // The group adjusts its ItemIndex while the item is still in the list.
    if (group_ != nullptr) group_->ItemDeleted(index);
    items_.erase(items_.begin() + index);
    Update(nullptr);
}

void TDGPItems::Clear() {
    // Held so that deleting n items reports once, at EndUpdate; deleting from the end never shifts
    // the group's ItemIndex.
    BeginUpdate();
    while (Count() > 0) Delete(Count() - 1);
    EndUpdate();
}

void TDGPItems::Assign(const TDGPItems& source) {
    // The nested hold keeps Clear's EndUpdate from reporting, leaving one report after all copies.
    BeginUpdate();
    Clear();
    for (int i = 0; i < source.Count(); ++i) Add().Assign(source.GetItem(i));
    EndUpdate();
}

void TDGPItems::EndUpdate() {
    // Extra EndUpdate calls at zero are ignored.
    if (updateCount_ > 0 && --updateCount_ == 0) Update(nullptr);
}

void TDGPItems::Update(TDGPItem*) {
    // A free-standing collection never reports.
    if (updateCount_ > 0 || group_ == nullptr) return;
    group_->ArrangeInBar();
    group_->update();
}

}  // namespace vantrel
