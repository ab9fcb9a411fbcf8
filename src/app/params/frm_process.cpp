/*
 * A dialog that edits the parameters of one script command with a before and after preview. The
 * constructor adds TProcessPages' pages to a stacked notebook. On show, the page for CommandName
 * is picked, and Params comes from the command's defaults or is parsed from CommandLine. Params is
 * then loaded into the controls. Each later control change stores the controls back into Params
 * and reruns the page's preview; loading_ mutes this while the controls are being set. OK checks
 * Params, and ResultLine formats it back into a script line.
 */
#include "app/params/frm_process.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/language/apply_language.h"
#include "app/params/process_pages.h"
#include "app/params/process_picture.h"
#include "app/params/round_even.h"
#include "conversion/common_helpers.h"
#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/script/script_line.h"
#include "platform/user_folder.h"
#include "qt_support/handler_guard.h"
#include "qt_support/screen_centre.h"

namespace vantrel {
namespace {

constexpr int kPictureBox = 224;  // a 220-pixel picture inside a 2-pixel frame
constexpr int kTagKeepText = 255;

QFrame* PictureBox(const char* name) {
    auto* box = new QFrame;
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(2);
    box->setFixedSize(kPictureBox, kPictureBox);
    return box;
}

// The 220 x 220 area inside a box's frame, which clips the picture it holds.
QWidget* PictureArea(QFrame* box) {
    auto* area = new QWidget(box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}

// The caption sits centred above its box.
QWidget* Captioned(QFrame* box, const QString& caption) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption), 0, Qt::AlignHCenter);
    layout->addWidget(box);
    return column;
}

// True when the value holds the script field separator or a CR or LF. LineValuesAreCarried rejects
// such values.
bool BreaksLine(const std::string& value) {
    return value.find(kScriptFieldSeparator) != std::string::npos || value.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

// BuildForm comes first because the pages are added to notebook_, which it creates.
TfrmProcess::TfrmProcess(QWidget* parent) : QDialog(parent) {
    setObjectName("frmProcess");
    BuildForm();
    pages_ = std::make_unique<TProcessPages>(*this);
    for (const TProcessPage& page : pages_->Pages()) notebook_->addWidget(page.widget);
    // Made after the pages, so that Tab reaches OK and Cancel after the page's controls.
    BuildButtonRow();
    for (const TProcessPage& page : pages_->Pages()) {
        for (const auto& [above, below] : page.tabPairs) QWidget::setTabOrder(above, below);
    }
    // Run after every widget exists, so the button texts are translated too.
    ApplyLanguage(*this, GetLanguageFileName(), kTagKeepText);
    // The trailing "/" lets a mask's file name be appended directly.
    MaskFolder = (ResourcesFolder() / "Mask").string() + "/";
    ListMasks();
    loading_ = false;
}

TfrmProcess::~TfrmProcess() = default;

const TProcessControls& TfrmProcess::Controls() const { return pages_->Controls(); }

void TfrmProcess::BuildForm() {
    previewpan_ = new QFrame;
    previewpan_->setObjectName("previewpan");
    auto* pictures = new QHBoxLayout(previewpan_);
    srcBox_ = PictureBox("Panel2");
    srcImg_ = new TProcessPicture(nullptr, PictureArea(srcBox_));
    srcImg_->setObjectName("SrcImg");
    dstImgBox_ = PictureBox("DstImgBox");
    dstImg_ = new TProcessPicture(this, PictureArea(dstImgBox_));
    dstImg_->setObjectName("DstImg");
    pictures->addWidget(Captioned(srcBox_, "Before"));
    pictures->addWidget(Captioned(dstImgBox_, "After"));

    groupBox_ = new QGroupBox;
    groupBox_->setObjectName("GroupBox");
    groupBox_->setProperty("Tag", kTagKeepText);
    notebook_ = new QStackedWidget;
    notebook_->setObjectName("Notebook");
    (new QVBoxLayout(groupBox_))->addWidget(notebook_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(previewpan_);
    layout->addWidget(groupBox_, 1);
    // The dialog's size follows its layout's size hint, so switching pages resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmProcess::BuildButtonRow() {
    okButton_ = new QPushButton("&OK");
    okButton_->setObjectName("OKbtn");
    okButton_->setDefault(true);
    auto* cancel = new QPushButton("&Cancel");
    cancel->setObjectName("Button2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel);
    // layout() is the QVBoxLayout made in BuildForm; the cast depends on that.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    // The dialog closes only when OKbtnClick accepts the values; otherwise it stays open for
    // correction.
    connect(okButton_, &QPushButton::clicked, this, Guarded([this](bool) {
                if (OKbtnClick()) accept();
            }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmProcess::ListMasks() {
    QComboBox* masks = pages_->Controls().masks;
    const QDir folder(QString::fromStdString(MaskFolder));
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files)) {
        // The suffix comes without a dot, so one is added before the extension test.
        if (IsImageExtension(("." + entry.suffix()).toStdString())) masks->addItem(entry.fileName());
    }
}

QString TfrmProcess::CurrentPage() const { return notebook_->currentWidget()->objectName(); }

void TfrmProcess::ShowPage(const std::string& name) {
    QWidget* shown = pages_->PageOf(name).widget;
    // The notebook takes the size of the page shown, not of its largest page.
    for (const TProcessPage& page : pages_->Pages()) {
        // Hidden pages are Ignored, so they add nothing to the notebook's size hint.
        const auto policy = page.widget == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        page.widget->setSizePolicy(policy, policy);
    }
    notebook_->setCurrentWidget(shown);
    notebook_->adjustSize();
}

void TfrmProcess::PlaceForPage() {
    // The dialog was placed for the size it had before the page was chosen (that of its largest
    // page, held at the screen's top edge); centred on the screen for its own size unless its
    // caller put it somewhere.
    layout()->activate();
    // WA_Moved is set when a caller has placed the dialog; that placement is kept.
    if (testAttribute(Qt::WA_Moved)) return;
    CentreOnScreen(*this);
    // Centring moves the dialog, which sets WA_Moved. Clearing it keeps a later call from taking
    // our own move for the caller's.
    setAttribute(Qt::WA_Moved, false);
}

void TfrmProcess::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunGuarded([this] { FormShow(); });
}

void TfrmProcess::FormShow() {
    EndPicking();
    ShowPage("Comm");
    ShowPage(CommandName);
    PlaceForPage();
    pages_->SetCommRange(CommandName);
    const bool hasPreview = pages_->PageOf(CommandName).preview != nullptr;
    previewpan_->setVisible(hasPreview);
    srcImg_->SetPicture(SourceBitmap);
    // This centres the source in the preview box: a 160 x 100 picture in a 220 box sits at (30,
    // 60). A larger picture gets negative offsets and shows its middle.
    srcImg_->move((PreviewBox - SourceBitmap.width()) / 2, (PreviewBox - SourceBitmap.height()) / 2);
    // "After" shows the unchanged source until a preview replaces it.
    ShowAfter(SourceBitmap);
    CenterPreview();

    const ScriptCommand* command = FindScriptCommand("Qx_" + CommandName);
    if (IsNewCommand) {
        // If no command is named "Qx_" + CommandName, the parameters start empty.
        Params = command != nullptr ? DefaultCommandParams(*command) : PTFuntype{};
    } else {
        // Cleared first so that fields the line does not set keep no earlier values; the parsed
        // name is not used.
        Params = PTFuntype{};
        std::string name;
        ParseScriptLine(CommandLine, name, Params);
    }
    Params.FileName = EditorFileName;
    // EditParams holds the values as loaded. StoreControls then rewrites Params from the controls,
    // and fields no binding touches keep their loaded values.
    EditParams = Params;
    LoadControls(EditParams);
    StoreControls();
    RefreshPreview();
}

void TfrmProcess::LoadControls(const PTFuntype& params) {
    loading_ = true;
    // Resets loading_ on every exit from this method, including an exception thrown by a binding.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};
    TProcessPage& page = pages_->PageOf(CommandName);
    for (const TProcessBinding& binding : page.bindings) LoadBinding(binding, params);
    if (page.afterLoad) page.afterLoad(params, IsNewCommand);
}

void TfrmProcess::StoreControls() {
    TProcessPage& page = pages_->PageOf(CommandName);
    for (const TProcessBinding& binding : page.bindings) StoreBinding(binding, Params);
    if (page.store) page.store(Params);
}

void TfrmProcess::ControlChanged() {
    // While LoadControls sets the controls one by one, each change would otherwise store
    // half-loaded values and run a preview.
    if (loading_) return;
    StoreControls();
    RefreshPreview();
}

void TfrmProcess::RefreshPreview() {
    TProcessPage& page = pages_->PageOf(CommandName);
    if (!page.preview || SourceBitmap.isNull()) return;
    page.preview();
}

void TfrmProcess::ShowAfter(const QImage& image) { dstImg_->SetPicture(image); }

void TfrmProcess::CenterPreview() {
    const QSize size = dstImg_->Picture().size();
    // Unlike the source, a larger result is pinned at the top-left instead of centred.
    const int top = size.height() < PreviewBox ? (PreviewBox - size.height()) / 2 : 0;
    const int left = size.width() < PreviewBox ? (PreviewBox - size.width()) / 2 : 0;
    dstImg_->move(left, top);
}

void TfrmProcess::EndPicking() {
    PickingTransColor = PickingOldColor = PickingNewColor = false;
    dstImg_->unsetCursor();
}

bool TfrmProcess::LineValuesAreCarried() {
    // The watermark's font text escapes the separator; other texts are written as they stand.
    if (CommandName == "watermark") return true;
    if (!BreaksLine(Params.Text1) && !BreaksLine(Params.Text2)) return true;
    ShowError("A value can not hold \"||\" or a line break.");
    return false;
}

bool TfrmProcess::AcceptResize() {
    const bool pixels = Params.Int3 == 1;
    // Int3 == 1 means the sizes are in pixels; otherwise they are percentages of ImageWidth and
    // ImageHeight, so 50 on a 640-pixel width gives RoundEven(320.0).
    const int width = pixels ? Params.Int1 : RoundEven(double(ImageWidth) * Params.Int1 / 100);
    const int height = pixels ? Params.Int2 : RoundEven(double(ImageHeight) * Params.Int2 / 100);
    if (width <= 0 || height <= 0) {
        ShowError("The new size " + std::to_string(width) + " x " + std::to_string(height) + " is not valid.");
        return false;
    }
    // Rejects without a message of its own here.
    if (IsSizeTooLarge(width, height)) return false;
    // The caller hears of the new size only once it has been accepted.
    if (OnWorkingSize) OnWorkingSize(width, height);
    return true;
}

bool TfrmProcess::OKbtnClick() {
    StoreControls();
    // An image overlay with no file is refused without a message, and the dialog stays open.
    if (CommandName == "imageoverlay" && Params.Text1.empty()) return false;
    if (!LineValuesAreCarried()) return false;
    return CommandName != "resize" || AcceptResize();
}

std::string TfrmProcess::ResultLine() const { return FormatScriptLine(CommandName, Params); }

void TfrmProcess::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The first Escape only ends colour picking; Escape with no picking active cancels the dialog.
    if (PickingTransColor || PickingOldColor || PickingNewColor) EndPicking();
    else reject();
}

void TfrmProcess::closeEvent(QCloseEvent* event) {
    // Closing by any route ends picking, so the preview's cursor is reset.
    EndPicking();
    QDialog::closeEvent(event);
}

}  // namespace vantrel
