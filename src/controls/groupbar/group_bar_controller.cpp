/*
 * TDGPController keeps one set of appearance settings and pushes them into every registered TDGP
 * group. RegisterGroup applies all settings to a new group; each setter stores its value and calls
 * NotifyGroups with a single change code, which ApplyTo maps to the matching setter on the group.
 * While updateCount_ is above zero NotifyGroups does nothing, and EndUpdate pushes all settings
 * once the count falls to zero. The caption and item static fonts follow the main font until they
 * are set directly.
 */
#include "controls/groupbar/group_bar_controller.h"

#include <QApplication>
#include <algorithm>

#include "controls/groupbar/group_panel.h"

namespace vantrel {
namespace {

// The order in which code All pushes the settings (ParentColor, Color, ParentFont and Font are
// pushed before these, each pair as ParentX then X unless X comes from the parent).
constexpr TDGPControllerChange kSettingsAfterFonts[] = {
    TDGPControllerChange::BorderColor,        TDGPControllerChange::CaptionColor,
    TDGPControllerChange::CaptionFont,        TDGPControllerChange::CaptionHeight,
    TDGPControllerChange::CaptionHotColor,    TDGPControllerChange::DividerColor,
    TDGPControllerChange::DividerVisible,     TDGPControllerChange::ItemHeight,
    TDGPControllerChange::ItemHotColor,       TDGPControllerChange::ItemIndent,
    TDGPControllerChange::ItemStaticFont,     TDGPControllerChange::SelectionColor,
    TDGPControllerChange::SelectionShadowColor, TDGPControllerChange::SelectionFrameColor,
    TDGPControllerChange::ShowItemSelection,  TDGPControllerChange::ItemSelectionStyle,
    TDGPControllerChange::UseGradients,
};

}  // namespace

TDGPController::TDGPController(QObject* parent) : QObject(parent) {
    setObjectName("TDGPController");
    // Default caption font is the application font in bold with the highlight colour; the static
    // item font starts as a plain copy.
    font_.Font = QApplication::font();
    font_.Color = clWindowText;
    captionFont_ = font_;
    captionFont_.SetStyle(fsBold);
    captionFont_.Color = clHighlight;
    itemStaticFont_ = font_;
}

TDGPController::~TDGPController() {
    // Iterates a copy after clearing groups_, so if SetGroupController(nullptr) leads back to
    // UnregisterGroup it edits an empty list rather than the one being looped over.
    const std::vector<TDGP*> groups = groups_;
    groups_.clear();
    for (TDGP* group : groups) group->SetGroupController(nullptr);
}

void TDGPController::RegisterGroup(TDGP& group) {
    // Registering twice is ignored; a new group receives every setting at once.
    if (std::find(groups_.begin(), groups_.end(), &group) != groups_.end()) return;
    groups_.push_back(&group);
    ApplyTo(group, TDGPControllerChange::All);
}

void TDGPController::UnregisterGroup(TDGP& group) {
    groups_.erase(std::remove(groups_.begin(), groups_.end(), &group), groups_.end());
}

void TDGPController::EndUpdate() {
    // Nested updates: after two BeginUpdate calls the first EndUpdate only lowers the count to 1
    // and the second pushes All. The count is floored at 0, so extra EndUpdate calls each push All
    // again.
    if (--updateCount_ > 0) return;
    updateCount_ = 0;
    NotifyGroups(TDGPControllerChange::All);
}

void TDGPController::NotifyGroups(TDGPControllerChange change) {
    if (updateCount_ > 0) return;
    for (TDGP* group : groups_) ApplyTo(*group, change);
}

void TDGPController::ApplyTo(TDGP& group, TDGPControllerChange change) const {
    using enum TDGPControllerChange;
    switch (change) {
        // Parent flags go before their values, and a value is pushed only when the group is not
        // taking it from its parent; the rest follow in kSettingsAfterFonts order.
        case All:
            ApplyTo(group, ParentColor);
            if (!parentColor_) ApplyTo(group, Color);
            ApplyTo(group, ParentFont);
            if (!parentFont_) ApplyTo(group, Font);
            for (TDGPControllerChange setting : kSettingsAfterFonts) ApplyTo(group, setting);
            break;
        case BorderColor: group.SetBorderColor(borderColor_); break;
        case CaptionColor: group.SetCaptionColor(captionColor_); break;
        case CaptionFont: group.SetCaptionFont(captionFont_); break;
        case CaptionHeight: group.SetCaptionHeight(captionHeight_); break;
        case CaptionHotColor: group.SetCaptionHotColor(captionHotColor_); break;
        case Color: group.SetColor(color_); break;
        case ParentColor: group.SetParentColor(parentColor_); break;
        case DividerColor: group.SetDividerColor(dividerColor_); break;
        case DividerVisible: group.SetDividerVisible(dividerVisible_); break;
        case Font: group.SetGroupFont(font_); break;
        case ParentFont: group.SetParentFont(parentFont_); break;
        case ItemHeight: group.SetItemHeight(itemHeight_); break;
        case ItemHotColor: group.SetItemHotColor(itemHotColor_); break;
        case ItemIndent: group.SetItemIndent(itemIndent_); break;
        case ItemStaticFont: group.SetItemStaticFont(itemStaticFont_); break;
        case SelectionColor: group.SetSelectionColor(selectionColor_); break;
        case SelectionShadowColor: group.SetSelectionShadowColor(selectionShadowColor_); break;
        case SelectionFrameColor: group.SetSelectionFrameColor(selectionFrameColor_); break;
        case ShowItemSelection: group.SetShowItemSelection(showItemSelection_); break;
        case ItemSelectionStyle: group.SetItemSelectionStyle(itemSelectionStyle_); break;
        case UseGradients: group.SetUseGradients(useGradients_); break;
    }
}

void TDGPController::SetCaptionHeight(int height) {
    // Heights below kMinCaptionHeight are raised to it.
    Set(captionHeight_, std::max(height, kMinCaptionHeight), TDGPControllerChange::CaptionHeight);
}

void TDGPController::SetParentColor(bool useParent) {
    if (parentColor_ == useParent) return;
    parentColor_ = useParent;
    NotifyGroups(TDGPControllerChange::ParentColor);
    // Turning the parent colour off also pushes the controller's own colour so the group gets a
    // value to show.
    if (!useParent) NotifyGroups(TDGPControllerChange::Color);
}

void TDGPController::SetParentFont(bool useParent) {
    if (parentFont_ == useParent) return;
    parentFont_ = useParent;
    NotifyGroups(TDGPControllerChange::ParentFont);
    if (!useParent) NotifyGroups(TDGPControllerChange::Font);
}

void TDGPController::SetFont(const TControlFont& font) {
    font_ = font;
    // The caption font follows the family and size of the new font but stays bold and keeps its
    // own colour; the static font copies it whole. Only the Font change is pushed, so groups see
    // the derived fonts on the next CaptionFont, ItemStaticFont or All push.
    if (!captionFontChanged_) {
        captionFont_.Font.setFamily(font.Font.family());
        captionFont_.Font.setPointSizeF(font.Font.pointSizeF());
        captionFont_.SetStyle(fsBold);
    }
    if (!staticFontChanged_) itemStaticFont_ = font;
    NotifyGroups(TDGPControllerChange::Font);
}

void TDGPController::SetCaptionFont(const TControlFont& font) {
    captionFont_ = font;
    // Marks the caption font as set directly, so later SetFont calls no longer overwrite it.
    captionFontChanged_ = true;
    NotifyGroups(TDGPControllerChange::CaptionFont);
}

void TDGPController::SetItemStaticFont(const TControlFont& font) {
    itemStaticFont_ = font;
    // Marks the static font as set directly, so later SetFont calls no longer overwrite it.
    staticFontChanged_ = true;
    NotifyGroups(TDGPControllerChange::ItemStaticFont);
}

void TDGPController::Assign(const TDGPController& source) {
    // Copies inside an update so groups receive one All push at the end. font_ and the two
    // font-changed flags are not copied.
    BeginUpdate();
    borderColor_ = source.borderColor_;
    captionColor_ = source.captionColor_;
    captionHotColor_ = source.captionHotColor_;
    captionHeight_ = source.captionHeight_;
    captionFont_ = source.captionFont_;
    color_ = source.color_;
    dividerVisible_ = source.dividerVisible_;
    dividerColor_ = source.dividerColor_;
    itemHotColor_ = source.itemHotColor_;
    itemHeight_ = source.itemHeight_;
    itemIndent_ = source.itemIndent_;
    itemStaticFont_ = source.itemStaticFont_;
    selectionColor_ = source.selectionColor_;
    selectionShadowColor_ = source.selectionShadowColor_;
    selectionFrameColor_ = source.selectionFrameColor_;
    showItemSelection_ = source.showItemSelection_;
    itemSelectionStyle_ = source.itemSelectionStyle_;
    useGradients_ = source.useGradients_;
    parentColor_ = source.parentColor_;
    parentFont_ = source.parentFont_;
    EndUpdate();
}

}  // namespace vantrel
