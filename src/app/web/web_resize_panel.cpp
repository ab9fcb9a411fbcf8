/*
 * Builds the resize form: width and height spin edits, a Lock box, a percent combo box, a filter
 * list and Apply. SetOriginalSize stores the base size, which both the percent sizes and the
 * locked aspect ratio are computed from. With Lock checked, editing one side sets the other from
 * the ratio and writes the matching percent. Picking or typing a percent sets both sides. Apply
 * hands the edits' width and height and the filter's list index to OnApply. CurrentSize lets the
 * owner supply the size shown when Lock is checked again.
 */
#include "app/web/web_resize_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "app/web/round_half_even.h"
#include "controls/common/numeric_key_filter.h"
#include "controls/editors/spin_edit.h"
#include "conversion/common_helpers.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

// Both side edits accept 1 to 9999.
constexpr int kLargestSide = 9999;

TDRWSpinEdit* MakeSizeEdit(const char* name, QWidget& parent) {
    auto* edit = new TDRWSpinEdit(&parent);
    edit->setObjectName(name);
    edit->SetMinValue(1);
    edit->SetMaxValue(kLargestSide);
    // The filter restricts typing in the edit to the keys IsNumericKey accepts.
    new TNumericKeyFilter(*edit, IsNumericKey);
    return edit;
}

// Editable from the start: its edit then follows it in the Tab order rather than ending the panel's.
QComboBox* MakePercentBox(QWidget& parent) {
    auto* box = new QComboBox(&parent);
    box->setObjectName("cbb1");
    box->setEditable(true);
    return box;
}

}  // namespace

// The rounding happens before the division, and the integer division truncates. Example: side 333
// at 50 % gives 16650 / 100 = 166, and side 3 at 50 % gives 150 / 100 = 1.
int PercentOfSide(int side, double percent) { return RoundHalfEven(side * percent) / 100; }

TWebResizePanel::TWebResizePanel(QWidget* parent)
    : QWidget(parent),
      widthEdit_(MakeSizeEdit("resizewEdt", *this)),
      heightEdit_(MakeSizeEdit("resizehEdt", *this)),
      keepBox_(new QCheckBox("Lock", this)),
      percentBox_(MakePercentBox(*this)),
      filterBox_(new QComboBox(this)),
      applyButton_(new QPushButton("Apply", this)) {
    setObjectName("ts2");
    keepBox_->setObjectName("chkKeepBox");
    // The list starts at 100, which matches the original size that SetOriginalSize shows.
    percentBox_->addItems({"25", "50", "75", "100", "125", "150", "200", "300", "400", "500"});
    percentBox_->setCurrentIndex(percentBox_->findText("100"));
    new TNumericKeyFilter(*percentBox_->lineEdit(), IsNumericKey);
    filterBox_->setObjectName("cbbFilterbox");
    filterBox_->addItems(
        {"None", "Triangle", "Hermite", "Bell", "B-Spline", "Lanczos", "Mitchell", "Nearest", "FastLinear"});
    // Filter() returns the index into this list, so the list order is what OnApply receives.
    filterBox_->setCurrentIndex(filterBox_->findText("Lanczos"));
    applyButton_->setObjectName("btn1");

    auto* layout = new QFormLayout(this);
    layout->addRow("Width:", widthEdit_);
    layout->addRow("Height:", heightEdit_);
    layout->addRow(keepBox_);
    layout->addRow("Percent:", percentBox_);
    layout->addRow("Filter:", filterBox_);
    layout->addRow(applyButton_);

    // This fires both for typed text and for a picked item, and either way both sides are
    // recomputed from the original size.
    connect(percentBox_, &QComboBox::currentTextChanged, this, Guarded([this](const QString&) { cbb1Change(); }));
    // A chosen item replaces the text typed, even when it is the item chosen last.
    connect(percentBox_, &QComboBox::activated, this,
            Guarded([this](int index) { percentBox_->setEditText(percentBox_->itemText(index)); }));
    // textEdited fires only on the user's typing, not on SetAsInteger. So when one handler writes
    // the other side, that write does not set off the other handler.
    connect(widthEdit_, &QLineEdit::textEdited, this, Guarded([this](const QString&) { resizewEdtChange(); }));
    connect(heightEdit_, &QLineEdit::textEdited, this, Guarded([this](const QString&) { resizehEdtChange(); }));
    // The spin buttons change the value without textEdited, so they call the same handlers
    // directly.
    widthEdit_->OnTopClick = widthEdit_->OnBottomClick = [this](TDRWSpinEdit&) { resizewEdtChange(); };
    heightEdit_->OnTopClick = heightEdit_->OnBottomClick = [this](TDRWSpinEdit&) { resizehEdtChange(); };
    connect(keepBox_, &QCheckBox::clicked, this, Guarded([this](bool) { chkKeepBoxClick(); }));
    connect(applyButton_, &QPushButton::clicked, this, Guarded([this](bool) {
                if (OnApply) OnApply(TargetWidth(), TargetHeight(), Filter());
            }));
    // setChecked does not emit clicked, so chkKeepBoxClick does not run here. The percent box is
    // enabled to match the checked state.
    keepBox_->setChecked(true);
    percentBox_->setEnabled(true);
}

void TWebResizePanel::SetOriginalSize(int width, int height) {
    originalWidth_ = width;
    originalHeight_ = height;
    ShowSize(width, height);
}

void TWebResizePanel::ShowSize(int width, int height) {
    widthEdit_->SetAsInteger(width);
    heightEdit_->SetAsInteger(height);
}

int TWebResizePanel::TargetWidth() const { return static_cast<int>(widthEdit_->GetAsInteger()); }
int TWebResizePanel::TargetHeight() const { return static_cast<int>(heightEdit_->GetAsInteger()); }
int TWebResizePanel::Filter() const { return filterBox_->currentIndex(); }

void TWebResizePanel::cbb1Change() {
    bool ok = false;
    const double percent = percentBox_->currentText().toDouble(&ok);
    // Text that does not parse, or a percent of 0, leaves the sides as they are.
    if (!ok || percent == 0) return;
    ShowSize(PercentOfSide(originalWidth_, percent), PercentOfSide(originalHeight_, percent));
}

void TWebResizePanel::SetPercentText(double percent) {
    // Without the blocker, writing the text would run cbb1Change and recompute both sides from the
    // rounded percent, overwriting the side just typed.
    const QSignalBlocker blocker(percentBox_);
    // Up to 15 significant digits. Example: a width of 150 out of 200 writes "75".
    percentBox_->setCurrentText(QString::number(percent, 'g', 15));
}

void TWebResizePanel::resizewEdtChange() {
    if (!keepBox_->isChecked() || originalWidth_ <= 0 || originalHeight_ <= 0) return;
    // Example: an original of 400 x 300 gives a ratio of 1.333…, so a width of 200 sets the height
    // to 150 and the percent to 50.
    const double ratio = static_cast<double>(originalWidth_) / originalHeight_;
    const int width = TargetWidth();
    heightEdit_->SetAsInteger(RoundHalfEven(width / ratio));
    SetPercentText(static_cast<double>(width) / originalWidth_ * 100);
}

void TWebResizePanel::resizehEdtChange() {
    if (!keepBox_->isChecked() || originalWidth_ <= 0 || originalHeight_ <= 0) return;
    const double ratio = static_cast<double>(originalWidth_) / originalHeight_;
    const int height = TargetHeight();
    // Example: with the same 400 x 300 original, a height of 100 gives 133.3…, which rounds to
    // 133.
    widthEdit_->SetAsInteger(RoundHalfEven(height * ratio));
    SetPercentText(static_cast<double>(height) / originalHeight_ * 100);
}

void TWebResizePanel::chkKeepBoxClick() {
    // Checking Lock again shows the owner's current size, taken from CurrentSize. Unchecking only
    // disables the percent box.
    if (keepBox_->isChecked() && CurrentSize) {
        const QSize size = CurrentSize();
        ShowSize(size.width(), size.height());
    }
    percentBox_->setEnabled(keepBox_->isChecked());
}

}  // namespace vantrel
