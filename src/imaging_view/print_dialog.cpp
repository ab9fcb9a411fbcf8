/*
 * Builds the "Print" dialog on the shared controls of TIEPrintForm. It lays the margin edits out
 * in a cross and the nine position buttons in a 3 x 3 grid, then adds the size and gamma groups,
 * an optional unit chooser and the fixed-size preview, and fills in texts from the word table.
 * Labels are kept in labels_ by the number in their object name, so ApplyLanguage and
 * UpdateUnitLabels reach them by index. Changing the unit rewrites the length edits and the unit
 * texts; OK prints first, then stores the layout and closes.
 */
#include "imaging_view/print_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "imaging_view/print_up_down.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

// Preview size in pixels; DrawPreview renders the page at the view's own width and height.
constexpr QSize kPreviewSize(309, 328);
constexpr int kEditWidth = 56;
constexpr QSize kPositionButtonSize(28, 28);

// Words of the library's word table.
enum Word : uint8_t {
    // Indices passed to IELookupWord; the four size-mode items take consecutive indices starting
    // at wNormal.
    wPreview = 0, wOK = 3, wCancel = 4, wLeft = 29, wTop = 30, wWidth = 31, wHeight = 32, wPrint = 91,
    wMargins = 92, wInches = 93, wRight = 94, wBottom = 95, wPosition = 96, wSize = 97, wNormal = 98,
    wGammaCorrection = 102, wValue = 103, wPrintSetup = 104, wMeasureUnits = 121, wUnits = 122,
};

// An edit box with its up-down right beside it.
QHBoxLayout* NumberBox(QLineEdit& edit, QWidget& upDown) {
    auto* row = new QHBoxLayout;
    // Zero spacing keeps the up-down flush against its edit; the trailing stretch keeps the pair
    // at the left of its cell.
    row->setSpacing(0);
    edit.setFixedWidth(kEditWidth);
    row->addWidget(&edit);
    row->addWidget(&upDown);
    row->addStretch();
    return row;
}

QString Framed(const std::string& word) { return " " + QString::fromStdString(word) + " "; }

}  // namespace

TfiePrnForm2::TfiePrnForm2(QWidget* parent) : TIEPrintForm(parent) {
    setObjectName("fiePrnForm2");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must run before the groups below, which place the shared edits, up-downs and buttons; false
    // keeps the position buttons raised rather than flat. Virtual calls made inside it already
    // reach this class's ShowSpecifiedSize, before any label exists.
    BuildSharedControls(*this, false);
    auto* options = new QGridLayout;
    options->addWidget(AddMarginsGroup(), 0, 0);
    options->addWidget(AddPositionGroup(), 0, 1);
    options->addWidget(AddSizeGroup(), 1, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(AddGammaGroup());
    right->addWidget(AddUnitsGroup());
    right->addStretch();
    options->addLayout(right, 1, 1);
    button1_ = new QPushButton("OK", this);
    button1_->setObjectName("Button1");
    button1_->setDefault(true);
    button2_ = new QPushButton("Cancel", this);
    button2_->setObjectName("Button2");
    button4_ = new QPushButton("Printer Setup", this);
    button4_->setObjectName("Button4");
    connect(button1_, &QPushButton::clicked, this, Guarded([this](bool) { Button1Click(); }));
    connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
    connect(button4_, &QPushButton::clicked, this, Guarded([this](bool) { Button4Click(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button4_);
    buttons->addStretch();
    buttons->addWidget(button1_);
    buttons->addWidget(button2_);
    auto* left = new QVBoxLayout;
    left->addLayout(options);
    left->addStretch();
    left->addLayout(buttons);
    auto* form = new QHBoxLayout(this);
    form->addLayout(left);
    form->addWidget(AddPreviewGroup());
    // SetFixedSize makes the dialog take its layout's size hint and not be resized.
    form->setSizeConstraint(QLayout::SetFixedSize);
    // Tab reads the option groups row by row, then the preview, then the button row.
    std::vector<QWidget*> order = PositionButtons();
    order.insert(order.end(), {&SizeBox(), &Edit(5), &Edit(6), &Edit(7), comboBox2_, &PreviewView(), button4_,
                               button1_, button2_});
    SetTabOrderAfterMargins(order);
    // Runs last because it writes into every label, group box and button made above.
    ApplyLanguage(msEnglish);
}

QLabel* TfiePrnForm2::AddLabel(QWidget& parent, const char* name, const char* text) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    // The number after "Label" picks the slot: "Label10" gives 10 and slot 9; a name outside
    // Label1 .. Label10 makes at() throw.
    const int number = QString(name).mid(5).toInt();
    labels_.at(static_cast<size_t>(number - 1)) = label;
    return label;
}

QGroupBox* TfiePrnForm2::AddMarginsGroup() {
    groupBox1_ = new QGroupBox(this);
    groupBox1_->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(groupBox1_);
    // Top sits over its edit in rows 0-1, Left and Right over theirs in rows 2-3, and the bottom
    // edit in row 4 above its label in row 5, so the four boxes form a cross.
    grid->addWidget(AddLabel(*groupBox1_, "Label1", "Top"), 0, 1);
    grid->addLayout(NumberBox(Edit(1), UpDown(1)), 1, 1);
    grid->addWidget(AddLabel(*groupBox1_, "Label2", "Left"), 2, 0);
    grid->addWidget(AddLabel(*groupBox1_, "Label3", "Right"), 2, 2);
    grid->addLayout(NumberBox(Edit(2), UpDown(2)), 3, 0);
    grid->addLayout(NumberBox(Edit(3), UpDown(3)), 3, 2);
    grid->addLayout(NumberBox(Edit(4), UpDown(4)), 4, 1);
    grid->addWidget(AddLabel(*groupBox1_, "Label4", "Bottom"), 5, 1);
    return groupBox1_;
}

QGroupBox* TfiePrnForm2::AddPositionGroup() {
    groupBox2_ = new QGroupBox(this);
    groupBox2_->setObjectName("GroupBox2");
    auto* grid = new QGridLayout(groupBox2_);
    grid->setSpacing(2);
    for (int position = 0; position < 9; ++position) {
        PositionButton(position).setFixedSize(kPositionButtonSize);
        // Position 7, for example, goes to row 2, column 1, matching the cell drawn by
        // IEPrintPositionPicture.
        grid->addWidget(&PositionButton(position), position / 3, position % 3);
    }
    return groupBox2_;
}

QGroupBox* TfiePrnForm2::AddSizeGroup() {
    groupBox3_ = new QGroupBox(this);
    groupBox3_->setObjectName("GroupBox3");
    auto* grid = new QGridLayout(groupBox3_);
    grid->addWidget(&SizeBox(), 0, 0, 1, 3);
    grid->addWidget(AddLabel(*groupBox3_, "Label5", "Width"), 1, 0);
    grid->addLayout(NumberBox(Edit(5), UpDown(5)), 1, 1);
    // Label7 and Label8 show the unit after the width and height; UpdateUnitLabels rewrites them.
    grid->addWidget(AddLabel(*groupBox3_, "Label7", "inches"), 1, 2);
    grid->addWidget(AddLabel(*groupBox3_, "Label6", "Height"), 2, 0);
    grid->addLayout(NumberBox(Edit(6), UpDown(6)), 2, 1);
    grid->addWidget(AddLabel(*groupBox3_, "Label8", "inches"), 2, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    // Called again because the call from BuildSharedControls came before these labels existed and
    // skipped them.
    ShowSpecifiedSize(false);
    return groupBox3_;
}

QGroupBox* TfiePrnForm2::AddGammaGroup() {
    groupBox4_ = new QGroupBox(this);
    groupBox4_->setObjectName("GroupBox4");
    auto* row = new QHBoxLayout(groupBox4_);
    row->addWidget(AddLabel(*groupBox4_, "Label9", "Value"));
    row->addLayout(NumberBox(Edit(7), UpDown(7)));
    return groupBox4_;
}

QGroupBox* TfiePrnForm2::AddUnitsGroup() {
    groupBox6_ = new QGroupBox(this);
    groupBox6_->setObjectName("GroupBox6");
    comboBox2_ = new QComboBox(groupBox6_);
    comboBox2_->setObjectName("ComboBox2");
    comboBox2_->addItems({"Inches", "cm"});
    connect(comboBox2_, &QComboBox::currentIndexChanged, this, Guarded([this](int) { ComboBox2Change(); }));
    auto* row = new QHBoxLayout(groupBox6_);
    row->addWidget(AddLabel(*groupBox6_, "Label10", "Units"));
    row->addWidget(comboBox2_, 1);
    return groupBox6_;
}

QGroupBox* TfiePrnForm2::AddPreviewGroup() {
    groupBox5_ = new QGroupBox(this);
    groupBox5_->setObjectName("GroupBox5");
    PreviewView().setFixedSize(kPreviewSize);
    auto* box = new QVBoxLayout(groupBox5_);
    box->addWidget(&PreviewView());
    return groupBox5_;
}

void TfiePrnForm2::ShowSpecifiedSize(bool shown) {
    TIEPrintForm::ShowSpecifiedSize(shown);
    for (size_t i = 4; i < 8; ++i) {
        // Null slots are skipped because BuildSharedControls calls this before any label is made.
        if (!labels_[i]) continue;
        labels_[i]->setEnabled(shown);
        labels_[i]->setVisible(shown);
    }
}

void TfiePrnForm2::AfterLoadParams() {
    // Only the two selectable units show the unit group; for the other units it stays hidden and
    // the combo box is not touched.
    const bool selectable = MeasureUnit == ieduSelectableDefInches || MeasureUnit == ieduSelectableDefCm;
    groupBox6_->setVisible(selectable);
    // Loading is still true here, set by showEvent, so the resulting index change does not run
    // ComboBox2Change's conversion.
    if (selectable) comboBox2_->setCurrentIndex(MeasureUnit == ieduSelectableDefInches ? 0 : 1);
    UpdateUnitLabels();
}

void TfiePrnForm2::ApplyLanguage(TMsgLanguage language) {
    // Stored first, since UpdateUnitLabels, called next, reads language_.
    language_ = language;
    const auto word = [language](Word index) { return QString::fromStdString(IELookupWord(index, language)); };
    const auto framed = [language](Word index) { return Framed(IELookupWord(index, language)); };
    setWindowTitle(word(wPrint));
    UpdateUnitLabels();
    labels_[0]->setText(word(wTop));
    labels_[1]->setText(word(wLeft));
    labels_[2]->setText(word(wRight));
    labels_[3]->setText(word(wBottom));
    groupBox2_->setTitle(framed(wPosition));
    groupBox5_->setTitle(framed(wPreview));
    groupBox3_->setTitle(framed(wSize));
    groupBox4_->setTitle(framed(wGammaCorrection));
    // The four size modes take consecutive words, so item 2 reads word wNormal + 2.
    for (int item = 0; item < 4; ++item) SizeBox().setItemText(item, word(static_cast<Word>(wNormal + item)));
    labels_[4]->setText(word(wWidth));
    labels_[5]->setText(word(wHeight));
    labels_[8]->setText(word(wValue));
    button1_->setText(word(wOK));
    button2_->setText(word(wCancel));
    button4_->setText(word(wPrintSetup) + "...");
    groupBox6_->setTitle(word(wMeasureUnits));
    labels_[9]->setText(word(wUnits));
    // Only the inches item is translated; the "cm" item keeps its text.
    comboBox2_->setItemText(0, word(wInches));
}

void TfiePrnForm2::UpdateUnitLabels() {
    // The centimetre units always show the literal "cm"; the others show the inches word of the
    // current language.
    const QString unit =
        IEIsCentimetreUnit(MeasureUnit) ? QString("cm") : QString::fromStdString(IELookupWord(wInches, language_));
    groupBox1_->setTitle(" " + QString::fromStdString(IELookupWord(wMargins, language_)) + " (" + unit + ") ");
    // labels_[6] and labels_[7] are Label7 and Label8 of the size group.
    labels_[6]->setText(unit);
    labels_[7]->setText(unit);
}

void TfiePrnForm2::ComboBox2Change() {
    // Skipped while the form fills itself, so loading a unit does not convert the loaded numbers.
    if (Loading) return;
    const TIEDialogsMeasureUnit chosen = comboBox2_->currentIndex() == 0 ? ieduSelectableDefInches : ieduSelectableDefCm;
    if (chosen == MeasureUnit) return;
    const TIEDialogsMeasureUnit old = MeasureUnit;
    // Set before the texts change, because each setText redraws the preview, and the preview reads
    // the unit through UnitFactor.
    MeasureUnit = chosen;
    // Only Edit1 .. Edit6 hold lengths; the gamma in Edit7 has no unit and is left alone. Each
    // length is rewritten with the old unit passed to IEConvertPrintNumber.
    for (int number = 1; number <= 6; ++number) {
        Edit(number).setText(QString::fromStdString(IEConvertPrintNumber(Edit(number).text().toStdString(), old)));
    }
    UpdateUnitLabels();
}

void TfiePrnForm2::Button1Click() {
    // The layout is kept only when the page was printed, so a failed print leaves the dialog
    // open with the stored layout as it was.
    if (!Print()) return;
    StoreParams();
    accept();
}

}  // namespace vantrel
