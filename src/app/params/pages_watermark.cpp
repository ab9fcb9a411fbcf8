// The watermark page: its controls describe one watermark font, which the record carries as
// the text of Text1.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>
#include <variant>

#include "app/desktop/page_turn_keys.h"
#include "app/language/component_texts.h"
#include "app/params/frm_process.h"
#include "app/params/process_pages.h"
#include "app/params/process_previews.h"
#include "controls/common/numeric_key_filter.h"
#include "controls/editors/color_picker.h"
#include "controls/editors/font_combo_box.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "conversion/common_helpers.h"
#include "conversion/script/qx_font_text.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

using FontMember = std::variant<int32_t TQXFont::*, uint8_t TQXFont::*, PlatformColor TQXFont::*, std::string TQXFont::*>;

// One control showing one value of the font; inverted check boxes show the flag's negation.
struct FontControl {
    QWidget* control;
    FontMember member;
    bool inverted = false;
};

// Shows one font member in its control. std::visit picks the member's type at compile time: text
// members go to a font combo or a line edit, and numeric members go to whichever known control the
// widget casts to. A widget of any other type is left unchanged. A check box shows the flag XOR
// inverted, so with inverted set, a stored 0 ticks the box.
void LoadFontControl(const FontControl& entry, const TQXFont& font) {
    QWidget* control = entry.control;
    std::visit(
        [&](auto member) {
            using Value = std::decay_t<decltype(font.*member)>;
            // if constexpr lets each instantiation compile only the conversions valid for its
            // member type; a std::string member never reaches the numeric casts.
            if constexpr (std::is_same_v<Value, std::string>) {
                if (auto* fonts = qobject_cast<TDWFontComboBox*>(control)) fonts->SetFontName(QString::fromStdString(font.*member));
                else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::fromStdString(font.*member));
            } else {
                // Widening first lets one cast chain serve the int32_t, uint8_t and colour members
                // alike.
                const auto value = static_cast<int64_t>(font.*member);
                if (auto* spin = qobject_cast<TDRWSpinEdit*>(control)) spin->SetValue(static_cast<double>(value));
                else if (auto* percent = qobject_cast<TDRWTrackBarEdit*>(control)) percent->SetValue(static_cast<int>(value));
                else if (auto* colour = qobject_cast<TColorBtn*>(control)) colour->SetActiveColor(static_cast<TColor>(value) & 0xFFFFFF);
                else if (auto* check = qobject_cast<QCheckBox*>(control)) check->setChecked((value != 0) != entry.inverted);
                else if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(static_cast<int>(value));
                else if (auto* anchors = qobject_cast<TAnchorGroup*>(control)) anchors->SetValue(static_cast<int>(value));
            }
        },
        entry.member);
}

// The reverse of LoadFontControl: reads the control back and casts the result to the member's own
// type.
void StoreFontControl(const FontControl& entry, TQXFont& font) {
    QWidget* control = entry.control;
    std::visit(
        [&](auto member) {
            using Value = std::decay_t<decltype(font.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                // Stays empty when the widget is neither a font combo nor a line edit, and the
                // store below is then skipped.
                QString text;
                if (auto* fonts = qobject_cast<TDWFontComboBox*>(control)) text = fonts->GetFontName();
                else if (auto* edit = qobject_cast<QLineEdit*>(control)) text = edit->text();
                // A face this system does not list keeps the name the line gave.
                if (!text.isEmpty() || qobject_cast<QLineEdit*>(control) != nullptr) font.*member = text.toStdString();
            } else {
                // Starts at 0, so a numeric member whose widget matches none of the casts is
                // overwritten with 0.
                int64_t value = 0;
                if (auto* spin = qobject_cast<TDRWSpinEdit*>(control)) value = spin->GetAsInteger();
                else if (auto* percent = qobject_cast<TDRWTrackBarEdit*>(control)) value = percent->GetValue();
                else if (auto* colour = qobject_cast<TColorBtn*>(control)) value = colour->ActiveColor();
                else if (auto* check = qobject_cast<QCheckBox*>(control)) value = check->isChecked() != entry.inverted;
                else if (auto* combo = qobject_cast<QComboBox*>(control)) value = combo->currentIndex();
                else if (auto* anchors = qobject_cast<TAnchorGroup*>(control)) {
                    // Value 0 means no button is pressed; returning keeps the position that was
                    // loaded instead of writing 0.
                    if (anchors->Value() == 0) return;
                    value = anchors->Value();
                }
                // Worked case: the inverted Solid Background box, when unticked, gives false !=
                // true = 1, so Transparent is stored as 1.
                font.*member = static_cast<Value>(value);
            }
        },
        entry.member);
}

// Builds the controls of the two tabs and keeps their list.
class WatermarkControls {
public:
    // onChange is the page's change callback; Bind connects it to every control it registers.
    WatermarkControls(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

    // Names the control, connects its value signal to onChange_, and appends its entry. The entry
    // list alone drives both load and store, in binding order, so a control not passed through
    // Bind is neither filled nor read back.
    template <typename Control>
    Control* Bind(Control* control, const char* name, FontMember member, bool inverted = false) {
        control->setObjectName(name);
        ConnectChange(*control, onChange_);
        entries_.push_back({control, member, inverted});
        return control;
    }
    // An empty label makes the control span the whole row; check boxes use this because their
    // caption is their own text.
    template <typename Control>
    Control* Add(QFormLayout& layout, Control* control, const char* name, FontMember member, const QString& label,
                 bool inverted = false) {
        Bind(control, name, member, inverted);
        if (label.isEmpty()) layout.addRow(control);
        else layout.addRow(label, control);
        return control;
    }
    // A spin edit with its range, a fixed 90-pixel width, and a numeric key filter attached.
    TDRWSpinEdit* Spin(QFormLayout& layout, const char* name, FontMember member, const QString& label, int minimum,
                       int maximum) {
        auto* spin = new TDRWSpinEdit;
        spin->setFixedWidth(90);
        spin->SetMinValue(minimum);
        spin->SetMaxValue(maximum);
        new TNumericKeyFilter(*spin, IsNumericKey);
        return Add(layout, spin, name, member, label);
    }
    // percent decides whether the editor shows a percent sign; the range is set from the caller's
    // minimum and maximum.
    TDRWTrackBarEdit* Editor(QFormLayout& layout, const char* name, FontMember member, const QString& label,
                             int minimum, int maximum, bool percent) {
        auto* editor = new TDRWTrackBarEdit;
        editor->setFixedWidth(70);
        editor->SetMaxValue(maximum);
        editor->SetMinValue(minimum);
        editor->SetShowPercent(percent);
        return Add(layout, editor, name, member, label);
    }
    // Passes no label, so the box spans its row; inverted is stored in the entry for load and
    // store.
    QCheckBox* Check(QFormLayout& layout, const char* name, const QString& caption, FontMember member,
                     bool inverted = false) {
        return Add(layout, new QCheckBox(caption), name, member, {}, inverted);
    }
    TColorBtn* Color(QFormLayout& layout, const char* name, FontMember member, const QString& label) {
        auto* button = new TColorBtn;
        button->setFixedWidth(80);
        return Add(layout, button, name, member, label);
    }

    // The afterLoad and store hooks walk this list on every load and store.
    const std::vector<FontControl>& Entries() const { return entries_; }

private:
    std::function<void()> onChange_;
    std::vector<FontControl> entries_;
};

// A tab of one or two columns of labelled controls.
std::vector<QFormLayout*> TabColumns(QTabWidget& tabs, const QString& caption, int columns) {
    // Adds one tab whose page holds a horizontal row of the requested number of form layouts. The
    // caller gets them in left-to-right order.
    auto* tab = new QWidget;
    tabs.addTab(tab, caption);
    auto* row = new QHBoxLayout(tab);
    std::vector<QFormLayout*> layouts;
    for (int i = 0; i < columns; ++i) {
        layouts.push_back(new QFormLayout);
        row->addLayout(layouts.back());
    }
    return layouts;
}

// Adds an untitled group box as a spanning row and returns a form layout inside it. The page later
// reaches the box through that layout's parentWidget(), so enabling the box enables everything in
// it.
QFormLayout* GroupLayout(QFormLayout& layout, const char* name) {
    auto* group = new QGroupBox;
    group->setObjectName(name);
    layout.addRow(group);
    return new QFormLayout(group);
}

// The token menu of the text edit: each item inserts its token at the caret as one undo step.
QToolButton* TokenButton(QLineEdit& text) {
    auto* button = new QToolButton;
    button->setObjectName("SpeedButton11");
    button->setText(">>");
    auto* menu = new QMenu(button);
    menu->setObjectName("par_popmenu");
    // Each pair is a menu caption with its & mnemonic and the token text that is inserted.
    const std::pair<const char*, const char*> items[] = {
        {"&Time", "&Time&"},          {"&Date", "&Date&"},      {"Image &Width", "&ImageWidth&"},
        {"Image &Height", "&ImageHeight&"}, {"&Path", "&Path&"}, {"&Filename", "&File&"},
        {"&Extension", "&Ext&"}};
    for (const auto& [caption, token] : items) {
        QAction* item = menu->addAction(caption);
        // The token is captured by value as a QString. The line edit is the connection's context,
        // so the connection ends when the edit is destroyed.
        QObject::connect(item, &QAction::triggered, &text, [&text, token = QString(token)] { text.insert(token); });
    }
    // The menu opens at the mouse position, not under the button.
    QObject::connect(button, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    return button;
}

}  // namespace

// Builds the watermark page: a Basic tab and a two-column Advanced tab of bound controls, rules
// that enable dependent controls, and hooks that parse Text1 into the controls and format them
// back.
void TProcessPages::BuildWatermarkPage() {
    TProcessPage& page = NewPage("watermark");
    page.widget = new QWidget;
    page.widget->setObjectName("watermark");
    auto* tabs = new QTabWidget;
    tabs->setObjectName("wm_tabs");
    AddPageTurnKeys(*tabs);
    (new QVBoxLayout(page.widget))->addWidget(tabs);
    // Shared ownership, because the afterLoad and store lambdas both capture the control list and
    // outlive this function.
    auto controls = std::make_shared<WatermarkControls>(OnChange());
    WatermarkControls& c = *controls;

    QFormLayout& basic = *TabColumns(*tabs, "Basic", 1).front();
    auto* text = new QLineEdit;
    text->setMinimumWidth(220);
    text->setProperty("Tag", 255);
    auto* textRow = new QWidget;
    auto* textLayout = new QHBoxLayout(textRow);
    textLayout->setContentsMargins(0, 0, 0, 0);
    // Bind instead of Add: the edit shares its row with the token button, so the row is built by
    // hand.
    textLayout->addWidget(c.Bind(text, "wm_str", &TQXFont::Text));
    textLayout->addWidget(TokenButton(*text));
    basic.addRow("Text", textRow);
    auto* fonts = new TDWFontComboBox;
    SetComponentTag(*fonts, kUntranslatedTag);  // the system's font names: nothing to translate or export
    fonts->SetStyle(TOwnerDrawComboStyle::csDropDown);  // a face this system lacks stays named
    c.Add(basic, fonts, "wm_font", &TQXFont::FontName, "Font");
    c.Spin(basic, "wm_fontsize", &TQXFont::Size, "Size", 1, 999);
    c.Color(basic, "wm_color", &TQXFont::Color, "Colour");
    // inverted: ticking Solid Background stores Transparent as 0.
    QCheckBox* solid = c.Check(basic, "wm_transbox", "Solid Background", &TQXFont::Transparent, true);
    TColorBtn* back = c.Color(basic, "wm_bkcolor", &TQXFont::BackColor, "Background");
    c.Editor(basic, "wm_opacity", &TQXFont::Alpha, "Opacity", 0, 100, true);
    // Nine captionless buttons in 3 columns, with Tags 1..9 running row by row.
    c.Add(basic, new TAnchorGroup({"SBtn1", "SBtn2", "SBtn3", "SBtn4", "SBtn5", "SBtn6", "SBtn7", "SBtn8", "SBtn9"}, {}, 3),
          "wm_position", &TQXFont::Position, "Position");
    TDRWSpinEdit* offsetX = c.Spin(basic, "wm_offsetx", &TQXFont::OffsetX, "Offset X", 0, 0);
    TDRWSpinEdit* offsetY = c.Spin(basic, "wm_offsety", &TQXFont::OffsetY, "Offset Y", 0, 0);

    // Two columns were requested, so indexes 0 and 1 exist.
    const std::vector<QFormLayout*> columns = TabColumns(*tabs, "Advanced", 2);
    QFormLayout& advanced = *columns[0];
    QFormLayout& effects = *columns[1];
    c.Check(advanced, "wm_bold", "Bold", &TQXFont::Bold);
    c.Check(advanced, "wm_Italic", "Italic", &TQXFont::Italic);
    c.Check(advanced, "wm_outline", "Outline", &TQXFont::Outline);
    c.Check(advanced, "wm_strik", "Strikthough", &TQXFont::StrikeOut);
    c.Check(advanced, "wm_underline", "Underline", &TQXFont::Underline);
    auto* smooth = new QComboBox;
    smooth->addItems({"None", "Smooth"});
    c.Add(advanced, smooth, "wm_fontsmooth", &TQXFont::Quality, "Quality");
    QCheckBox* randomX = c.Check(advanced, "wm_ranx", "Random Horizontal", &TQXFont::RandomX);
    QCheckBox* randomY = c.Check(advanced, "wm_rany", "Random vertical", &TQXFont::RandomY);
    QCheckBox* shadow = c.Check(effects, "wm_shadow", "Drop Shadow", &TQXFont::Shadow);
    QFormLayout& shadowPanel = *GroupLayout(effects, "wm_shadow_panel");
    c.Spin(shadowPanel, "wm_shadow_blur", &TQXFont::ShadowBlur, "Blur", 0, 5);
    // Only ShadowOffsetX is bound; store copies it into ShadowOffsetY.
    c.Editor(shadowPanel, "wm_shadow_d", &TQXFont::ShadowOffsetX, "Distance", 1, 100, false);
    c.Editor(shadowPanel, "wm_shadow_opacity", &TQXFont::ShadowAlpha, "Opacity", 0, 100, true);
    c.Color(shadowPanel, "wm_shadow_color", &TQXFont::ShadowColor, "Colour");
    QCheckBox* path = c.Check(effects, "wm_Path", "Stroke", &TQXFont::Path);
    QFormLayout& pathBox = *GroupLayout(effects, "wm_pathbox");
    c.Color(pathBox, "wm_path_color", &TQXFont::PathColor, "Colour");
    c.Editor(pathBox, "wm_path_size", &TQXFont::PathSize, "Size", 1, 100, false);
    c.Editor(pathBox, "wm_path_opacity", &TQXFont::PathAlpha, "Opacity", 0, 100, true);

    // Enables the background colour, the shadow and stroke boxes, and the offsets from their check
    // boxes. Everything is captured by value as pointers, so the lambda can be copied into the
    // afterLoad hook.
    auto rules = [=, shadowBox = shadowPanel.parentWidget(), strokeBox = pathBox.parentWidget()] {
        back->setEnabled(solid->isChecked());
        shadowBox->setEnabled(shadow->isChecked());
        strokeBox->setEnabled(path->isChecked());
        offsetX->setEnabled(!randomX->isChecked());
        offsetY->setEnabled(!randomY->isChecked());
    };
    // The box itself is the context, so each connection ends with its box. toggled fires only on a
    // real change, which is why afterLoad also calls rules directly.
    for (QCheckBox* box : {solid, shadow, path, randomX, randomY}) QObject::connect(box, &QCheckBox::toggled, box, rules);

    // Holds the font parsed at the last load, so members that have no control survive a store.
    auto lastFont = std::make_shared<TQXFont>();
    page.afterLoad = [controls, lastFont, tabs, rules](const PTFuntype& params, bool) {
        *lastFont = TQXFont{};
        ParseQxFont(params.Text1, *lastFont);
        for (const FontControl& entry : controls->Entries()) LoadFontControl(entry, *lastFont);
        // Every load opens on the Basic tab.
        tabs->setCurrentIndex(0);
        rules();
    };
    page.store = [controls, lastFont](PTFuntype& params) {
        // Starts from the loaded font, so members without a control keep their parsed values.
        TQXFont font = *lastFont;
        for (const FontControl& entry : controls->Entries()) StoreFontControl(entry, font);
        // A single Distance control drives both shadow offsets.
        font.ShadowOffsetY = font.ShadowOffsetX;
        params.Text1 = FormatQxFont(font);
    };
    // The preview draws from the dialog form, not from this page's controls.
    page.preview = [this] { PreviewWatermark(form_); };
}

}  // namespace vantrel
