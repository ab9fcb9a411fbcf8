#pragma once
#include <QObject>
#include <vector>

#include "controls/common/control_font.h"
#include "controls/groupbar/group_bar_types.h"
#include "qt_support/system_colors.h"

namespace vantrel {

class TDGP;

// What a controller pushes to its groups: everything, or one setting.
enum class TDGPControllerChange {
    All = 0, BorderColor = 1, CaptionColor = 2, CaptionFont = 3, CaptionHeight = 4, CaptionHotColor = 5, Color = 6,
    ParentColor = 7, DividerColor = 8, DividerVisible = 9, Font = 10, ParentFont = 11, ItemHeight = 12,
    ItemHotColor = 13, ItemIndent = 14, ItemStaticFont = 15, SelectionColor = 16, SelectionShadowColor = 17,
    SelectionFrameColor = 18, ShowItemSelection = 19, ItemSelectionStyle = 20, UseGradients = 21
};

// One set of group colours, fonts and sizes pushed to every group that names the controller as
// its GroupController, through the groups' own setters. Between BeginUpdate and EndUpdate
// nothing is pushed; the outermost EndUpdate pushes everything once.
class TDGPController : public QObject {
    Q_OBJECT
public:
    explicit TDGPController(QObject* parent = nullptr);
    ~TDGPController() override;

    // Adds the group (once) and pushes every setting to it.
    void RegisterGroup(TDGP& group);
    void UnregisterGroup(TDGP& group);
    int GroupCount() const { return static_cast<int>(groups_.size()); }

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    // Pushes one change (or all) to the group.
    void ApplyTo(TDGP& group, TDGPControllerChange change) const;
    // Pushes the change to every registered group, unless updates are held.
    void NotifyGroups(TDGPControllerChange change);
    // Copies every setting but Font from another controller, then pushes everything.
    void Assign(const TDGPController& source);

    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor color) { Set(borderColor_, color, TDGPControllerChange::BorderColor); }
    TColor CaptionColor() const { return captionColor_; }
    void SetCaptionColor(TColor color) { Set(captionColor_, color, TDGPControllerChange::CaptionColor); }
    int CaptionHeight() const { return captionHeight_; }
    // Raised to at least 16.
    void SetCaptionHeight(int height);
    TColor CaptionHotColor() const { return captionHotColor_; }
    void SetCaptionHotColor(TColor color) { Set(captionHotColor_, color, TDGPControllerChange::CaptionHotColor); }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { Set(color_, color, TDGPControllerChange::Color); }
    TColor DividerColor() const { return dividerColor_; }
    void SetDividerColor(TColor color) { Set(dividerColor_, color, TDGPControllerChange::DividerColor); }
    bool DividerVisible() const { return dividerVisible_; }
    void SetDividerVisible(bool visible) { Set(dividerVisible_, visible, TDGPControllerChange::DividerVisible); }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height) { Set(itemHeight_, height, TDGPControllerChange::ItemHeight); }
    TColor ItemHotColor() const { return itemHotColor_; }
    void SetItemHotColor(TColor color) { Set(itemHotColor_, color, TDGPControllerChange::ItemHotColor); }
    int ItemIndent() const { return itemIndent_; }
    void SetItemIndent(int indent) { Set(itemIndent_, indent, TDGPControllerChange::ItemIndent); }
    TColor SelectionColor() const { return selectionColor_; }
    void SetSelectionColor(TColor color) { Set(selectionColor_, color, TDGPControllerChange::SelectionColor); }
    TColor SelectionShadowColor() const { return selectionShadowColor_; }
    void SetSelectionShadowColor(TColor color) {
        Set(selectionShadowColor_, color, TDGPControllerChange::SelectionShadowColor);
    }
    TColor SelectionFrameColor() const { return selectionFrameColor_; }
    void SetSelectionFrameColor(TColor color) { Set(selectionFrameColor_, color, TDGPControllerChange::SelectionFrameColor); }
    bool ShowItemSelection() const { return showItemSelection_; }
    void SetShowItemSelection(bool show) { Set(showItemSelection_, show, TDGPControllerChange::ShowItemSelection); }
    TDRWItemSelectionStyle ItemSelectionStyle() const { return itemSelectionStyle_; }
    void SetItemSelectionStyle(TDRWItemSelectionStyle style) {
        Set(itemSelectionStyle_, style, TDGPControllerChange::ItemSelectionStyle);
    }
    bool UseGradients() const { return useGradients_; }
    void SetUseGradients(bool use) { Set(useGradients_, use, TDGPControllerChange::UseGradients); }
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool useParent);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool useParent);

    // Fonts: a change of Font carries over to the caption font (bold) and the static item font
    // until those are set themselves.
    const TControlFont& Font() const { return font_; }
    void SetFont(const TControlFont& font);
    const TControlFont& CaptionFont() const { return captionFont_; }
    void SetCaptionFont(const TControlFont& font);
    const TControlFont& ItemStaticFont() const { return itemStaticFont_; }
    void SetItemStaticFont(const TControlFont& font);

private:
    template <typename Value>
    void Set(Value& field, const Value& value, TDGPControllerChange change) {
        if (field == value) return;
        field = value;
        NotifyGroups(change);
    }

    std::vector<TDGP*> groups_;
    int updateCount_ = 0;
    TColor borderColor_ = clBtnHighlight;
    TColor captionColor_ = clHighlightText;
    TControlFont captionFont_;
    bool captionFontChanged_ = false;
    int captionHeight_ = 20;
    TColor captionHotColor_ = clHotLight;
    TColor color_ = clBtnFace;
    TColor dividerColor_ = clHighlight;
    bool dividerVisible_ = false;
    TControlFont font_;
    int itemHeight_ = 20;
    TColor itemHotColor_ = clHotLight;
    int itemIndent_ = 20;
    TControlFont itemStaticFont_;
    bool staticFontChanged_ = false;
    bool parentColor_ = false;
    bool parentFont_ = false;
    TColor selectionColor_ = clBtnFace;
    TColor selectionShadowColor_ = clBtnShadow;
    TColor selectionFrameColor_ = cl3DDkShadow;
    bool showItemSelection_ = false;
    TDRWItemSelectionStyle itemSelectionStyle_ = TDRWItemSelectionStyle::issImage;
    bool useGradients_ = true;
};

}  // namespace vantrel
