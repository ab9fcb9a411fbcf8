// The controls gallery: a test window with the two group bars of the main window (the classic
// batch bar and the StyleEX script-command bar), the editors, and the colour popup open.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/editors/color_picker.h"
#include "controls/editors/font_combo_box.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"

namespace vantrel {
namespace {

// Caption colour of every script-bar group; its hover colour is clSilver.
constexpr TColor kScriptCaptionColor = 0x0099A8AC;

// Adds one group to the bar, parented to it, with one item per text. The adds are wrapped in
// BeginUpdate/EndUpdate, and each item gets an empty click handler. An empty list gives a group
// with a caption and no items.
TDGP& AddGroup(TDGPBar& bar, const QString& caption, const QStringList& items) {
    auto* group = new TDGP(&bar);
    group->SetCaption(caption);
    group->Items().BeginUpdate();
    for (const QString& text : items) {
        TDGPItem& item = group->Items().Add();
        item.SetCaption(text);
        item.SetOnClick([](TDGPItem&) {});
    }
    group->Items().EndUpdate();
    return *group;
}

// Batch bar: shadow colour, a 5-pixel group border and a fixed width of 167. It has three special
// groups, the last of which holds an edit box instead of items.
TDGPBar& BatchBar(QWidget& parent) {
    auto* bar = new TDGPBar(&parent);
    bar->setObjectName("BatchBar");
    bar->SetColor(clBtnShadow);
    bar->SetGroupBorderSize(5);
    bar->setFixedWidth(167);
    TDGP& convert = AddGroup(*bar, "Batch Convert",
                             {"Setting", "-", "Convert to BMP", "Convert to JPG", "Convert to PNG", "Convert to GIF",
                              "Convert to TIF", "Convert to PCX", "Convert to TGA", "Convert to ICO", "Convert to PNM",
                              "Convert to JP2", "Convert to WBMP"});
    TDGP& script = AddGroup(*bar, "Batch Script", {"Manage Script", "-", "Sharpen and frame", "Web thumbnails"});
    TDGP& rename = AddGroup(*bar, "Batch Rename", {});
    for (TDGP* group : {&convert, &script, &rename}) group->SetSpecial(true);
    auto* pattern = new QLineEdit("Photo ###", &rename);
    // The edit sits 8 pixels under the caption and is 21 high. With a 24-pixel caption it spans 32
    // to 53, and the opened height below (24 + 40 = 64) leaves 11 pixels beneath it.
    pattern->setGeometry(8, rename.CaptionHeight() + 8, 140, 21);
    rename.SetOpenedHeight(rename.CaptionHeight() + 40);
    return *bar;
}

// Script bar: no border, gradients or theme, a lowered inner frame on the top side only, and a
// fixed width of 220. Its six groups use the StyleEX look with white caption text.
TDGPBar& ScriptBar(QWidget& parent) {
    auto* bar = new TDGPBar(&parent);
    bar->setObjectName("ScriptBar");
    bar->SetColor(cl3DDkShadow);
    bar->SetGroupBorderSize(0);
    bar->SetUseGradients(false);
    bar->SetThemeAware(false);
    bar->SetBorderInner(TFrameStyleEx::fsLowered);
    bar->SetBorderSides(TSides{TSide::sdTop});
    bar->setFixedWidth(220);
    const std::vector<std::pair<QString, QStringList>> groups = {
        {"All Commands", {"Add border", "Gamma", "If", "Resize"}},
        {"Adjust Color", {"Brightness", "Contrast", "Hue and saturation"}},
        {"Effects", {"Blur", "Emboss", "Sharpen"}},
        {"Transform", {"Crop", "Flip", "Rotate"}},
        {"Watermark", {"Text", "Picture"}},
        {"Other", {"Comment"}},
    };
    for (const auto& [caption, items] : groups) {
        TDGP& group = AddGroup(*bar, caption, items);
        group.SetStyleEX(true);
        group.SetCaptionColor(kScriptCaptionColor);
        group.SetCaptionHotColor(clSilver);
        // CaptionFont hands back a copy, so the colour is changed on it and then set back; editing
        // the copy alone would leave the group unchanged.
        TControlFont font = group.CaptionFont();
        font.Color = clWhite;
        group.SetCaptionFont(font);
        // Only "All Commands" and "Effects" stay open; the other four groups are collapsed.
        if (caption != "All Commands" && caption != "Effects") group.SetOpened(false);
    }
    return *bar;
}

// Builds a column of labelled editors and hands the colour button back through colorButton, so the
// caller can open its popup later.
QWidget& Editors(QWidget& parent, TColorBtn*& colorButton) {
    auto* panel = new QWidget(&parent);
    panel->setObjectName("Editors");
    auto* layout = new QVBoxLayout(panel);
    // Each row has a label fixed at 110 pixels so the editors line up, and a trailing stretch
    // keeps the editor at its own width.
    const auto row = [&](const QString& label, QWidget* editor) {
        auto* line = new QHBoxLayout;
        auto* text = new QLabel(label, panel);
        text->setFixedWidth(110);
        line->addWidget(text);
        line->addWidget(editor);
        line->addStretch();
        layout->addLayout(line);
    };
    // Integer spin edit in the range -255 to 255 showing 12; the next one switches to
    // floating-point values to show 22.5.
    auto* border = new TDRWSpinEdit(panel);
    border->SetMinValue(-255);
    border->SetMaxValue(255);
    border->SetValue(12);
    border->setFixedWidth(80);
    row("Border width:", border);
    auto* angle = new TDRWSpinEdit(panel);
    angle->SetValueType(TValueType::vtFloat);
    angle->SetMinValue(-360);
    angle->SetMaxValue(360);
    angle->SetValue(22.5);
    angle->setFixedWidth(80);
    row("Rotation angle:", angle);
    auto* opacity = new TDRWTrackBarEdit(panel);
    opacity->SetShowPercent(true);
    opacity->SetValue(75);
    row("Opacity:", opacity);
    auto* font = new TDWFontComboBox(panel);
    font->SetFontName("DejaVu Sans");
    font->setFixedWidth(180);
    row("Font:", font);
    colorButton = new TColorBtn(panel);
    colorButton->SetActiveColor(0x0000FF);
    colorButton->IsAutomatic = true;
    row("Text colour:", colorButton);
    layout->addStretch();
    return *panel;
}

}  // namespace
}  // namespace vantrel

// The window is static, so it and its children stay alive after this function returns.
void ShowScreenshotScene() {
    using namespace vantrel;
    static QWidget window;
    window.setObjectName("ControlsGallery");
    window.setWindowTitle("Controls gallery");
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // With zero margins and spacing, the bars sit flush against the editors.
    layout->setSpacing(0);
    layout->addWidget(&ScriptBar(window));
    TColorBtn* colorButton = nullptr;
    // Stretch 1 gives the editors all the width left after the fixed bars: 720 - 220 - 167 = 333
    // pixels.
    layout->addWidget(&Editors(window, colorButton), 1);
    layout->addWidget(&BatchBar(window));
    window.setGeometry(20, 20, 720, 560);
    window.show();
    // Opens the colour popup 200 ms after the window is shown; with the button as context, the
    // call is dropped if the button is destroyed first.
    QTimer::singleShot(200, colorButton, [colorButton] { colorButton->DropDown(); });
    vantrel::screenshots::CheckShownWhole(window);
}
