/*
 * Implements the controls shared by the print dialog and the print preview: seven number edits
 * with up-downs, the size-mode list, nine exclusive position buttons and a preview view. Any
 * change to an edit, a button or the list redraws the preview unless Loading is set. showEvent
 * fills the controls once from PrintParams and then draws. Texts collects the controls' strings;
 * Layout turns them into the layout used by DrawPreview and Print, and StoreParams writes them
 * back to PrintParams.
 */
#include "imaging_view/print_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/annotated_print_source.h"
#include "imaging_view/print_button_pictures.h"
#include "imaging_view/print_device.h"
#include "imaging_view/print_up_down.h"
#include "imaging_view/zozoz_ud_view.h"
#include "imaging_view/zozozud_io_print.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

constexpr int kGammaEdit = 7;
// Up-down steps: a hundredth of a unit for margins and sizes, a tenth for gamma.
constexpr double kLengthStep = 0.01;
constexpr double kGammaStep = 0.1;
// Index of "Specified size" in kSizeModes, the only mode that shows the width and height boxes.
constexpr int kSpecifiedSizeItem = 3;
// Start texts of Edit1 .. Edit7, kept when LoadParams has nothing to load.
constexpr const char* kDefaultEditTexts[7] = {"1", "1", "1", "1", "6", "4", "1"};
constexpr const char* kSizeModes[4] = {"Normal", "Fit to page", "Stretch to page", "Specified size"};

}  // namespace

TIEPrintForm::TIEPrintForm(QWidget* parent) : QDialog(parent) {}

void TIEPrintForm::BuildSharedControls(QWidget& parent, bool flatPositionButtons) {
    for (int i = 0; i < 7; ++i) {
        const int number = i + 1;
        auto* edit = new QLineEdit(kDefaultEditTexts[i], &parent);
        edit->setObjectName(QString("Edit%1").arg(number));
        connect(edit, &QLineEdit::textChanged, this, Guarded([this](const QString&) { DrawPreview(); }));
        edits_[static_cast<size_t>(i)] = edit;
        auto* upDown = new TIEPrintUpDown(&parent);
        upDown->setObjectName(QString("UpDown%1").arg(number));
        upDown->OnClick = [this, number](int direction) { StepEdit(number, direction); };
        upDowns_[static_cast<size_t>(i)] = upDown;
    }
    comboBox1_ = new QComboBox(&parent);
    comboBox1_->setObjectName("ComboBox1");
    for (const char* mode : kSizeModes) comboBox1_->addItem(mode);
    // No item is selected at first, so showEvent can tell whether LoadParams chose a mode and
    // otherwise picks "Fit to page".
    comboBox1_->setCurrentIndex(-1);
    connect(comboBox1_, &QComboBox::currentIndexChanged, this, Guarded([this](int) { ComboBox1Change(); }));
    positionGroup_ = new QButtonGroup(this);
    positionGroup_->setExclusive(true);
    for (int position = 0; position < 9; ++position) {
        auto* button = new QToolButton(&parent);
        button->setObjectName(QString("SpeedButton%1").arg(position + 1));
        button->setCheckable(true);
        button->setAutoRaise(flatPositionButtons);
        button->setIcon(IEPrintPositionPicture(position));
        // Button ids are the positions 0 .. 8, which checkedId hands to Texts.
        positionGroup_->addButton(button, position);
        positions_[static_cast<size_t>(position)] = button;
    }
    // The centre position stays checked until LoadParams picks another.
    positions_[4]->setChecked(true);
    connect(positionGroup_, &QButtonGroup::idClicked, this, Guarded([this](int) { DrawPreview(); }));
    view_ = new TZozozUdView(&parent);
    view_->setObjectName("ZozozUdView1");
    view_->SetBorderStyle(bsNone);
    view_->SetBackgroundStyle(iebsCropShadow);
    view_->setCursor(Qt::ArrowCursor);
    // Called from a derived constructor, this reaches the derived override.
    ShowSpecifiedSize(false);
}

void TIEPrintForm::SetTabOrderAfterMargins(const std::vector<QWidget*>& widgets) {
    QWidget* previous = &Edit(4);
    for (QWidget* widget : widgets) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

std::vector<QWidget*> TIEPrintForm::PositionButtons() const { return {positions_.begin(), positions_.end()}; }

void TIEPrintForm::ShowSpecifiedSize(bool shown) {
    for (int number : {5, 6}) {
        for (QWidget* control : {static_cast<QWidget*>(&Edit(number)), static_cast<QWidget*>(&UpDown(number))}) {
            control->setEnabled(shown);
            control->setVisible(shown);
        }
    }
}

void TIEPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Filled once: filling again on every activation would drop what the user typed.
    if (activated_) return;
    activated_ = true;
    RunGuarded([this] {
        // Loading holds back the redraws that the setText and setCurrentIndex calls below would
        // trigger, so one DrawPreview runs after every control is filled.
        Loading = true;
        LoadParams();
        if (comboBox1_->currentIndex() < 0) comboBox1_->setCurrentIndex(1);
        AfterLoadParams();
        Loading = false;
        DrawPreview();
    });
}

TIEPrintFormTexts TIEPrintForm::Texts() const {
    TIEPrintFormTexts texts;
    texts.MarginTop = Edit(1).text().toStdString();
    texts.MarginLeft = Edit(2).text().toStdString();
    texts.MarginRight = Edit(3).text().toStdString();
    texts.MarginBottom = Edit(4).text().toStdString();
    texts.Width = Edit(5).text().toStdString();
    texts.Height = Edit(6).text().toStdString();
    texts.Gamma = Edit(kGammaEdit).text().toStdString();
    // -1 when no position button is checked.
    texts.Position = positionGroup_->checkedId();
    texts.SizeIndex = comboBox1_->currentIndex();
    return texts;
}

void TIEPrintForm::LoadParams() {
    // Without params, a source or its bitmap, the controls keep their current contents.
    if (!PrintParams || !SourceIO || !SourceIO->IEBitmap()) return;
    TIEBitmap& picture = *SourceIO->IEBitmap();
    // The picture's pixel size and its dots per inch go with the params into IEPrintTextsOfParams.
    const TIEPrintPicture shape{picture.GetWidth(), picture.GetHeight(), SourceIO->Params().DpiX,
                                SourceIO->Params().DpiY};
    const TIEPrintFormTexts texts = IEPrintTextsOfParams(*PrintParams, shape, UnitFactor());
    const std::string* values[7] = {&texts.MarginTop, &texts.MarginLeft, &texts.MarginRight, &texts.MarginBottom,
                                    &texts.Width,     &texts.Height,     &texts.Gamma};
    for (int i = 0; i < 7; ++i) edits_[static_cast<size_t>(i)]->setText(QString::fromStdString(*values[i]));
    // A negative position leaves the current button checked.
    if (texts.Position >= 0) positions_[static_cast<size_t>(texts.Position)]->setChecked(true);
    comboBox1_->setCurrentIndex(texts.SizeIndex);
    // Called directly because setCurrentIndex emits no signal when the index is already the loaded
    // one, so ComboBox1Change would not run.
    ShowSpecifiedSize(texts.SizeIndex == kSpecifiedSizeItem);
}

void TIEPrintForm::StoreParams() {
    if (PrintParams) IEStorePrintTexts(Texts(), *PrintParams);
}

TIEPrintLayout TIEPrintForm::Layout() const { return IEPrintLayoutOfTexts(Texts(), UnitFactor()); }

// Read at each call, so a printer replaced through IERefreshPrinterDevice is used by the next
// preview or print.
PrintDevice& TIEPrintForm::CurrentPrinter() const { return Printer ? *Printer : IESystemPrinter(); }

void TIEPrintForm::DrawPreview() {
    if (Loading || !SourceIO || !CanDraw()) return;
    TIEBitmap& page = *view_->IEBitmap;
    TAnnotatedPrintSource source(*SourceIO, PrintAnnotations);
    // The page is rendered into the view's bitmap at the view's size; the view repaints only when
    // drawing succeeded.
    if (DrawPrintPreview(source.Source(), page, view_->width(), view_->height(), &CurrentPrinter(), Layout())) {
        view_->Update();
    }
}

bool TIEPrintForm::Print() {
    // False here makes Button1Click keep the dialog open without storing the layout.
    if (Loading || !SourceIO || !CanDraw()) return false;
    TAnnotatedPrintSource source(*SourceIO, PrintAnnotations);
    return PrintDocument(source.Source(), CurrentPrinter(), TaskName, Layout());
}

void TIEPrintForm::ComboBox1Change() {
    ShowSpecifiedSize(comboBox1_->currentIndex() == kSpecifiedSizeItem);
    DrawPreview();
}

void TIEPrintForm::PrinterSetup() {
    // Setup's answer is ignored: the preview is redrawn whether the dialog was accepted or not.
    CurrentPrinter().Setup(this);
    DrawPreview();
}

void TIEPrintForm::StepEdit(int number, int direction) {
    const double step = number == kGammaEdit ? kGammaStep : kLengthStep;
    QLineEdit& edit = Edit(number);
    // With a direction of -1 on Edit7 the text moves by -0.1; the new text fires textChanged and
    // so redraws the preview.
    edit.setText(QString::fromStdString(IEStepPrintNumber(edit.text().toStdString(), direction * step)));
}

}  // namespace vantrel
