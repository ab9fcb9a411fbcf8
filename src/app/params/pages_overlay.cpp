// The pages that draw over the picture: imageoverlay, overlaymask, dropshadow, feather and
// addrect.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include "app/params/frm_process.h"
#include "app/params/page_builder.h"
#include "app/params/process_previews.h"
#include "controls/editors/color_picker.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "conversion/message_table.h"

namespace vantrel {
namespace {

using F = ScriptField;

// A radius bar that shows "Radius n%" while it moves and reports its value when released.
QSlider* RadiusBar(TPageBuilder& b, const char* name, const char* labelName, ScriptField field) {
    // The label is placed in the row after the bar and shows the bar's position.
    auto* label = new QLabel;
    label->setObjectName(labelName);
    QSlider* bar = b.Bar(name, field, "Feather");
    // With tracking off, valueChanged, and so the bound change and preview, fires once when the
    // slider is released. sliderMoved keeps the label current during the drag.
    bar->setTracking(false);
    b.Add(label);
    auto show = [label](int position) {
        // MsgRadius gets the position as its number, with "%" appended. Position 30 shows the
        // message with 30, then "%".
        label->setText(QString::asprintf(LanguageMessages.MsgRadius.c_str(), position) + "%");
    };
    QObject::connect(bar, &QSlider::sliderMoved, label, show);
    // valueChanged also covers keyboard steps and values set while loading, so the label is right
    // after a load.
    QObject::connect(bar, &QSlider::valueChanged, label, show);
    return bar;
}

// Binds a radio without Bind's table range. Only this radio of a pair is bound, so the other one's
// state has to be set by the page's afterLoad.
QRadioButton* BoundRadio(TPageBuilder& b, TProcessPage& page, const char* name, const QString& caption,
                         ScriptField field, const std::function<void()>& onChange) {
    auto* radio = new QRadioButton(caption);
    radio->setObjectName(name);
    page.bindings.push_back({radio, field});
    ConnectChange(*radio, onChange);
    b.Add(radio);
    return radio;
}

QToolButton* ToolButton(TPageBuilder& b, const char* name, const QString& caption) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    b.Add(button);
    return button;
}

}  // namespace

void TProcessPages::BuildOverlayPage() {
    TProcessPage& page = NewPage("imageoverlay");
    TPageBuilder b(page, "ImageOverlay", OnChange());
    b.FileEdit("imagefilebox", "SpeedButton10", F::Text1, "Picture");
    b.Anchors("SpeedButton", F::Int1, "Position");
    TDRWSpinEdit* offsetX = b.Spin("offsetw", F::Int2, "Offset X", true);
    TDRWSpinEdit* offsetY = b.Spin("offseth", F::Int3, "Offset Y", true);
    QCheckBox* randomX = b.Check("IO_ranx", "Random Horizontal", F::Flag2);
    QCheckBox* randomY = b.Check("IO_rany", "Random vertical", F::Flag3);
    TDRWTrackBarEdit* opacity = b.Percent("ovi_opacity", F::Int4, "Opacity");
    QGroupBox* transparent = b.BeginGroup("GroupBox1", "Transparent");
    QCheckBox* transBox = b.Check("transbox", "Transparent Color", F::Flag1);
    TColorBtn* transColor = controls_.transColor = b.Color("TransColor", F::Color1, "Colour");
    QToolButton* pick = ToolButton(b, "pickcolorbox", "Pick");
    b.EndGroup();
    QCheckBox* edge = b.Check("oi_edgechk", "Edge Feather", F::Flag4);
    QSlider* radius = RadiusBar(b, "OI_radius", "oi_radlab", F::Int5);
    // The alpha box has no field. Its value reaches Int7 only through page.store. It starts
    // checked but disabled.
    auto* alpha = controls_.overlayAlpha = new QCheckBox("Use alpha channel");
    alpha->setObjectName("chkalphabox");
    alpha->setChecked(true);
    alpha->setEnabled(false);
    ConnectChange(*alpha, OnChange());
    b.Add(alpha);

    // All enabled states are recomputed from the current checks. Edge feather enables the radius
    // and disables opacity. Using alpha disables the transparent-colour group.
    auto rules = [=] {
        offsetX->setEnabled(!randomX->isChecked());
        offsetY->setEnabled(!randomY->isChecked());
        radius->setEnabled(edge->isChecked());
        opacity->setEnabled(!edge->isChecked());
        transColor->setEnabled(transBox->isChecked());
        pick->setEnabled(transBox->isChecked());
        // A disabled alpha box counts as unchecked, even if its check mark is set.
        const bool useAlpha = alpha->isEnabled() && alpha->isChecked();
        transparent->setEnabled(!useAlpha);
        transBox->setEnabled(!useAlpha);
    };
    // Any of the five toggles re-runs every rule, so no state depends on which box changed.
    for (QCheckBox* box : {randomX, randomY, edge, transBox, alpha}) QObject::connect(box, &QCheckBox::toggled, box, rules);
    // Transparent colour and edge feather exclude each other. Checking one unchecks the other,
    // whose own toggle then re-runs the rules.
    QObject::connect(transBox, &QCheckBox::toggled, edge, [edge](bool on) {
        if (on) edge->setChecked(false);
    });
    QObject::connect(edge, &QCheckBox::toggled, transBox, [transBox](bool on) {
        if (on) transBox->setChecked(false);
    });
    QObject::connect(pick, &QToolButton::clicked, pick, [this] { form_.PickingTransColor = true; });
    // A nonzero Int7 enables and checks the alpha box. A zero Int7 disables it but keeps its check
    // mark, which the rules then ignore.
    page.afterLoad = [alpha, rules](const PTFuntype& params, bool) {
        alpha->setEnabled(params.Int7 != 0);
        if (params.Int7 != 0) alpha->setChecked(true);
        rules();
    };
    // Writes 1 only when the box is enabled and checked. Int7 loaded as 0 stores 0 again, even
    // though the box is still checked.
    page.store = [alpha](PTFuntype& params) { params.Int7 = alpha->isEnabled() && alpha->isChecked() ? 1 : 0; };
    page.preview = [this, rules] {
        PreviewOverlay(form_);
        rules();  // the preview decides whether the alpha channel is offered
    };
}

void TProcessPages::BuildMaskAndShadowPages() {
    {
        TProcessPage& page = NewPage("overlaymask");
        TPageBuilder b(page, "OverlayMask", OnChange());
        // The mask list is not bound. A choice in it only rewrites the bound file edit.
        auto* masks = controls_.masks = new QComboBox;
        masks->setObjectName("maskbox");
        b.Add(masks, "Mask");
        QLineEdit* maskFile = b.FileEdit("maskedt", "SpeedButton12", F::Text1, "File");
        b.Color("maskbkcolorbox", F::Color2, "Colour");
        b.Check("maskinvertbox", "Invert", F::Flag1);
        // textActivated fires only on a user's choice, not on setCurrentIndex. The folder and name
        // are joined with no separator added.
        QObject::connect(masks, &QComboBox::textActivated, maskFile, [this, maskFile](const QString& name) {
            maskFile->setText(QString::fromStdString(form_.MaskFolder) + name);
        });
        // Only a new command takes the first mask, so editing an existing line keeps its loaded
        // file. An empty list gives index -1 and a file equal to the folder alone.
        page.afterLoad = [this, masks, maskFile](const PTFuntype&, bool isNew) {
            if (!isNew) return;
            masks->setCurrentIndex(masks->count() > 0 ? 0 : -1);
            maskFile->setText(QString::fromStdString(form_.MaskFolder) + masks->currentText());
        };
        page.preview = [this] { PreviewOverlayMask(form_); };
    }
    {
        TProcessPage& page = NewPage("dropshadow");
        TPageBuilder b(page, "DropShadow", OnChange());
        TAnchorGroup* direction = b.Group({"dsTL", "dsTR", "dsLB", "dsRB"},
                                          {QString::fromUtf8("\u2196"), QString::fromUtf8("\u2197"),
                                           QString::fromUtf8("\u2199"), QString::fromUtf8("\u2198")},
                                          2, F::Int1, "Direction");
        b.Spin("dsX", F::Int2, "Offset X");
        b.Spin("dsY", F::Int3, "Offset Y");
        b.Spin("dsBlur", F::Int4, "Blur");
        b.Color("dscolor", F::Color1, "Shadow");
        b.Color("dsBKColor", F::Color2, "Background");
        page.afterLoad = [direction](const PTFuntype& params, bool) {
            // A value outside 1 to 4, such as 0 on a fresh command, selects the fourth button.
            if (params.Int1 < 1 || params.Int1 > 4) direction->SetValue(4);
        };
        page.preview = [this] { PreviewDropShadow(form_); };
    }
}

void TProcessPages::BuildFeatherPage() {
    TProcessPage& page = NewPage("feather");
    TPageBuilder b(page, "Feather", OnChange());
    b.Anchors("feasbn", F::Int1, "Position");
    RadiusBar(b, "fearad", "fearadlal", F::Int2);
    b.Spin("feax", F::Int3, "Offset X");
    b.Spin("feay", F::Int4, "Offset Y");
    TDRWTrackBarEdit* width = b.Percent("feawid", F::Int5, "Width");
    TDRWTrackBarEdit* height = b.Percent("feahgt", F::Int6, "Height");
    // The lock has no field and starts checked.
    auto* lock = new QCheckBox("Lock");
    lock->setObjectName("fealock");
    lock->setChecked(true);
    b.Add(lock);
    // Flag1 is carried by the solid radio. The Image radio is unbound and is set in afterLoad from
    // Flag1 == 0.
    QRadioButton* solid = BoundRadio(b, page, "feacolorchk", "Solid Color", F::Flag1, OnChange());
    TColorBtn* colour = b.Color("feacolor", F::Color2, {});
    auto* image = new QRadioButton("Image");
    image->setObjectName("feaimagechk");
    b.Add(image);
    QLineEdit* picture = b.FileEdit("feaedt", "feaopen", F::Text1, {});
    auto rules = [=] {
        colour->setEnabled(solid->isChecked());
        // The file edit's parent is its row widget, so the open button is disabled together with
        // the edit.
        picture->parentWidget()->setEnabled(!solid->isChecked());
    };
    QObject::connect(solid, &QRadioButton::toggled, solid, rules);
    for (TDRWTrackBarEdit* edit : {width, height}) {
        // textEdited fires only on typing, not on SetValue, so the copy never loops back. With the
        // lock on, typing 60 in Width sets Height to 60.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [=] {
            if (!lock->isChecked()) return;
            (edit == width ? height : width)->SetValue(edit->GetValue());
        });
    }
    // The Image radio is checked before the rules run, so the colour and file rows match the
    // loaded Flag1.
    page.afterLoad = [image, rules](const PTFuntype& params, bool) {
        image->setChecked(params.Flag1 == 0);
        rules();
    };
    page.preview = [this] { PreviewFeather(form_); };
}

void TProcessPages::BuildRectPage() {
    TProcessPage& page = NewPage("addrect");
    TPageBuilder b(page, "AddRect", OnChange());
    b.Anchors("ar_", F::Int1, "Position");
    b.Spin("ar_x", F::Int2, "Offset X", true);
    b.Spin("ar_y", F::Int3, "Offset Y", true);
    b.Spin("ar_width", F::Int4, "Width", true);
    b.Spin("ar_height", F::Int5, "Height", true);
    b.Percent("ar_opacity", F::Int6, "Opacity");
    b.Color("ar_color", F::Color1, "Colour");
    b.Check("ar_invert", "Invert", F::Flag1);
    page.preview = [this] { PreviewAddRect(form_); };
}

}  // namespace vantrel
