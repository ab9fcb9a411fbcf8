// The pages that change the picture's size or test it: resize, Crop, addborder, resizecanvas,
// contactsheet and if.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <cmath>

#include "app/params/frm_process.h"
#include "app/params/page_builder.h"
#include "app/params/process_previews.h"
#include "app/params/round_even.h"
#include "controls/editors/color_picker.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "conversion/message_table.h"
#include "platform/gdi/fit_rect.h"

namespace vantrel {
namespace {

using F = ScriptField;

// Four margin edits that a checked lock keeps equal.
void LinkMargins(const std::array<TDRWSpinEdit*, 4>& edits, QCheckBox* lock) {
    // Each edit gets its own copy lambda that uses itself as the source value.
    for (TDRWSpinEdit* edit : edits) {
        auto copy = [edits, lock, edit] {
            if (!lock->isChecked()) return;
            for (TDRWSpinEdit* other : edits) {
                // With the lock on, typing 12 in Top sets Left, Right and Bottom to 12.
                if (other != edit) other->SetValue(edit->GetValue());
            }
        };
        // Programmatic SetValue on the other edits does not emit textEdited, so copies do not
        // cascade.
        QObject::connect(edit, &QLineEdit::textEdited, edit, copy);
        // Spin arrow clicks copy too, through the edit's top and bottom click hooks.
        edit->OnTopClick = edit->OnBottomClick = [copy](TDRWSpinEdit&) { copy(); };
    }
    QObject::connect(lock, &QCheckBox::toggled, lock, [edits](bool checked) {
        if (!checked) return;
        // Checking the lock makes all four margins equal to the first edit, Top.
        for (TDRWSpinEdit* other : edits) other->SetValue(edits[0]->GetValue());
    });
}

std::array<TDRWSpinEdit*, 4> MarginEdits(TPageBuilder& b, const char* prefix) {
    const std::string p = prefix;
    // The order top, left, right, bottom maps to Int1 to Int4, and the names are the prefix plus
    // the side, such as "crop_top".
    return {b.Spin((p + "top").c_str(), F::Int1, "Top", true), b.Spin((p + "left").c_str(), F::Int2, "Left", true),
            b.Spin((p + "right").c_str(), F::Int3, "Right", true),
            b.Spin((p + "bottom").c_str(), F::Int4, "Bottom", true)};
}

}  // namespace

void TProcessPages::BuildGeometryPages() {
    TProcessPage& page = NewPage("resize");
    TPageBuilder b(page, "Resize", OnChange());
    TDRWSpinEdit* width = b.Spin("resizewEdt", F::Int1, "Width", true);
    auto* widthUnit = new QLabel("%");
    widthUnit->setObjectName("Label9");
    b.AddBesideLastField(widthUnit);
    TDRWSpinEdit* height = b.Spin("resizehEdt", F::Int2, "Height", true);
    auto* heightUnit = new QLabel("%");
    heightUnit->setObjectName("Label10");
    b.AddBesideLastField(heightUnit);
    // Index 0 is percent and index 1 is pixels. pixels() and the unit handler rely on that order.
    QComboBox* unit = b.Combo("DimBox", {"Percent(%)", "Pixels"}, F::Int3, "Unit");
    b.Combo("Filterbox", {"None", "Triangle", "Hermite", "Bell", "B-Spline", "Lanczos", "Mitchell", "Nearest", "FastLinear"},
            F::Int4, "Filter");
    auto* keep = new QCheckBox("Lock");
    keep->setObjectName("KeepBox");
    keep->setChecked(true);
    b.Add(keep);
    // The ratio box is checked and hidden, so the user cannot change it. Only loading can set it
    // otherwise.
    QCheckBox* ratio = b.Check("ratiobox", "Maintain aspect ratio", F::Flag1);
    ratio->setChecked(true);
    ratio->hide();

    TfrmProcess& form = form_;
    auto pixels = [unit] { return unit->currentIndex() == 1; };
    // The units are always relabelled. Outside loading, the sizes are also reset, to the image
    // size in pixels or to 100 in percent, so that loaded values survive the load.
    QObject::connect(unit, &QComboBox::currentIndexChanged, unit, [=, &form](int index) {
        const QString label = index == 1 ? QString::fromStdString(LanguageMessages.MsgPixels) : QString("%");
        widthUnit->setText(label);
        heightUnit->setText(label);
        if (form.IsLoading()) return;
        width->SetValue(index == 1 ? form.ImageWidth : 100);
        height->SetValue(index == 1 ? form.ImageHeight : 100);
    });
    auto followWidth = [=, &form] {
        if (!keep->isChecked()) return;
        // In percent mode the height copies the width. In pixels the ratio is kept: for a 1600 x
        // 1200 image, width 800 gives 800 / 1.333, which is RoundEven(600). A zero size skips the
        // update.
        if (!pixels()) height->SetValue(width->GetValue());
        else if (form.ImageWidth > 0 && form.ImageHeight > 0)
            height->SetValue(RoundEven(width->GetValue() / (double(form.ImageWidth) / form.ImageHeight)));
    };
    auto followHeight = [=, &form] {
        if (!keep->isChecked()) return;
        if (!pixels()) width->SetValue(height->GetValue());
        else if (form.ImageHeight > 0)
            width->SetValue(RoundEven(height->GetValue() * form.ImageWidth / form.ImageHeight));
    };
    QObject::connect(width, &QLineEdit::textEdited, width, followWidth);
    QObject::connect(height, &QLineEdit::textEdited, height, followHeight);
    // Arrow clicks follow the same rules as typing.
    width->OnTopClick = width->OnBottomClick = [followWidth](TDRWSpinEdit&) { followWidth(); };
    height->OnTopClick = height->OnBottomClick = [followHeight](TDRWSpinEdit&) { followHeight(); };
    // Checking the lock in percent mode copies height to width. In pixels it restores the image's
    // own size, which has the right ratio.
    QObject::connect(keep, &QCheckBox::toggled, keep, [=, &form](bool checked) {
        if (!checked) return;
        if (!pixels()) {
            width->SetValue(height->GetValue());
            return;
        }
        width->SetValue(form.ImageWidth);
        height->SetValue(form.ImageHeight);
    });
}

void TProcessPages::BuildMarginPages() {
    {
        TProcessPage& page = NewPage("Crop");
        TPageBuilder b(page, "Crop", OnChange());
        const auto edits = MarginEdits(b, "crop_");
        auto* lock = new QCheckBox("Lock");
        lock->setObjectName("crop_lock");
        b.Add(lock);
        LinkMargins(edits, lock);
        // A new command starts locked, and its toggle then equalises the margins to Top. An edited
        // line starts unlocked, so its loaded margins stay as they are.
        page.afterLoad = [lock](const PTFuntype&, bool isNew) { lock->setChecked(isNew); };
    }
    {
        TProcessPage& page = NewPage("addborder");
        TPageBuilder b(page, "AddBorder", OnChange());
        const auto edits = MarginEdits(b, "border_");
        for (TDRWSpinEdit* edit : edits) edit->SetArrowKeys(false);
        b.Color("border_color", F::Color1, "Colour");
        auto* lock = new QCheckBox("Lock");
        lock->setObjectName("border_lock");
        b.Add(lock);
        LinkMargins(edits, lock);
        page.afterLoad = [lock](const PTFuntype&, bool isNew) { lock->setChecked(isNew); };
    }
}

void TProcessPages::BuildCanvasPages() {
    {
        TProcessPage& page = NewPage("resizecanvas");
        TPageBuilder b(page, "ResizeCanvas", OnChange());
        b.Anchors("rcpos", F::Int1, "Position");
        b.Spin("rcoffxbox", F::Int2, "Offset X", true);
        b.Spin("rcoffybox", F::Int3, "Offset Y", true);
        TDRWSpinEdit* width = b.Spin("rcwidbox", F::Int4, "Width", true);
        TDRWSpinEdit* height = b.Spin("rchigbox", F::Int5, "Height", true);
        b.Color("rccolorbox", F::Color2, "Colour");
        // The minimums are the image size, so the canvas can never be set smaller than the image.
        // A new command starts at the image size, while an edited line takes Int4 and Int5.
        page.afterLoad = [this, width, height](const PTFuntype& params, bool isNew) {
            width->SetMinValue(form_.ImageWidth);
            height->SetMinValue(form_.ImageHeight);
            width->SetValue(isNew ? form_.ImageWidth : params.Int4);
            height->SetValue(isNew ? form_.ImageHeight : params.Int5);
        };
        page.preview = [this] { PreviewResizeCanvas(form_); };
    }
    {
        TProcessPage& page = NewPage("contactsheet");
        TPageBuilder b(page, "ContactSheet", OnChange());
        // showPercent false because these are sizes and counts, not percentages.
        TDRWTrackBarEdit* tileWidth = b.Percent("csthw", F::Int1, "Thumbnail width", false);
        TDRWTrackBarEdit* tileHeight = b.Percent("csthh", F::Int2, "Thumbnail height", false);
        b.Percent("cscol", F::Int3, "Columns", false);
        b.Percent("csrow", F::Int4, "Rows", false);
        b.Percent("cssph", F::Int5, "Horizontal spacing", false);
        b.Percent("csspv", F::Int6, "Vertical spacing", false);
        auto* colour = new QRadioButton("Color");
        colour->setObjectName("cscolorchk");
        // Flag1 is carried by the Color radio only. The Image radio is set from Flag1 == 0 in
        // afterLoad.
        page.bindings.push_back({colour, F::Flag1});
        ConnectChange(*colour, OnChange());
        b.Add(colour);
        b.Color("cscolorbox", F::Color2, {});
        auto* image = new QRadioButton("Image");
        image->setObjectName("csimagechk");
        b.Add(image);
        b.FileEdit("csimagebox", "SpeedButton15", F::Text1, {});
        QCheckBox* allowResize = b.Check("csallowresize", "Free thumbnail size", F::Flag2);
        // The image fitted into 420 x 420; a zero-sized image leaves the edits as they are.
        auto setFitted = [this, tileWidth, tileHeight] {
            if (form_.ImageWidth <= 0 || form_.ImageHeight <= 0) return;
            const TRect fitted = FitRect(420, 420, form_.ImageWidth, form_.ImageHeight);
            tileWidth->SetValue(fitted.Width());
            tileHeight->SetValue(fitted.Bottom - fitted.Top);
        };
        auto fitTiles = [tileWidth, tileHeight, allowResize, setFitted] {
            // The tile edits are editable only with free size on. Turning it off refits them to
            // the image.
            tileWidth->setEnabled(allowResize->isChecked());
            tileHeight->setEnabled(allowResize->isChecked());
            if (!allowResize->isChecked()) setFitted();
        };
        QObject::connect(allowResize, &QCheckBox::toggled, allowResize, fitTiles);
        // A new command is always refitted, even when the loaded free-size flag is set.
        page.afterLoad = [image, fitTiles, setFitted](const PTFuntype& params, bool isNew) {
            image->setChecked(params.Flag1 == 0);
            fitTiles();
            if (isNew) setFitted();
        };
        page.preview = [this] { PreviewContactSheet(form_); };
    }
}

void TProcessPages::BuildIfPage() {
    TProcessPage& page = NewPage("if");
    // No preview is set for this page.
    TPageBuilder b(page, "IF", OnChange());
    const QStringList subjects = {"Image Width", "Image Height",  "File Size (Byte)", "File Name",
                                  "File Path",   "File Extension", "Current Date",     "Current Time"};
    // The combo index, 0 to 7, is the value of Int1, and the operator index, 0 to 5, is the value
    // of Int2.
    b.Combo("if_ex1box", subjects, F::Int1, "If");
    b.Combo("if_opbox", {"=", "<", "<=", ">", ">=", "Contain"}, F::Int2, "is");
    QLineEdit* operand = b.Edit("if_ex2box", F::Text1, "Value");
    operand->setProperty("Tag", 255);
    auto* menuButton = new QToolButton;
    menuButton->setObjectName("SpeedButton16");
    menuButton->setText(">");
    auto* menu = new QMenu(menuButton);
    menu->setObjectName("popexpb");
    // Tokens are parallel to subjects: menu item i puts tokens[i] in the value edit, replacing its
    // whole text.
    const std::array<const char*, 8> tokens = {"[ImageWidth]", "[ImageHeight]", "[FileSize]", "[FileName]",
                                               "[FilePath]",   "[FileExt]",     "[Date]",     "[Time]"};
    for (int i = 0; i < 8; ++i) {
        QAction* item = menu->addAction(subjects[i]);
        // Tag holds the item's position counted from 1.
        item->setProperty("Tag", i + 1);
        QObject::connect(item, &QAction::triggered, operand, [operand, token = tokens[i]] { operand->setText(token); });
    }
    // The menu pops up at the mouse pointer, not below the button.
    QObject::connect(menuButton, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    b.Add(menuButton);
}

}  // namespace vantrel
