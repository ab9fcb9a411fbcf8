// The Save For Web window's handlers of the output type, its settings and saving.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "app/web/web_img.h"
#include "app/web/web_resize_panel.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "platform/file_paths.h"
#include "platform/message_box.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// The save dialog's filter and default extension of each output type.
struct TWebSaveRow {
    // The filter string handed to the save dialog.
    const char* Filter;
    // The extension the save dialog adds when none is typed.
    const char* Suffix;
};

// Button1Click picks a row by pipeline_.OutputType(), so row i must belong to output type i. The
// table holds five rows.
constexpr TWebSaveRow kSaveRows[] = {
    {"PNG Image (*.png)", "png"},    {"JPEG Image (*.jpg)", "jpg"},   {"GIF Image (*.gif)", "gif"},
    {"BITMAP Image (*.bmp)", "bmp"}, {"WBMP Image (*.wbmp)", "wbmp"},
};

// A track bar and its spin edit follow each other; the settled value runs the step. The handlers
// come wrapped by the window (held while a step runs).
void CoupleTrackBar(QSlider& bar, TDRWSpinEdit& edit, QObject& owner, const std::function<void()>& settled,
                    const std::function<void(std::function<void()>)>& held) {
    // The bar starts at the edit's value. The connections come after this line, so this first
    // setValue runs no step.
    bar.setValue(static_cast<int>(edit.GetAsInteger()));
    // The edit follows every value, dragged ones too. A drag runs the step only once, on release.
    // Keyboard, wheel and page clicks move the bar with the slider not down, so they run it at
    // once.
    QObject::connect(&bar, &QSlider::valueChanged, &owner, [&bar, &edit, settled, held](int value) {
        edit.SetAsInteger(value);
        if (!bar.isSliderDown()) held(settled);
    });
    // After a drag, the settled value runs the step once.
    QObject::connect(&bar, &QSlider::sliderReleased, &owner, [settled, held] { held(settled); });
    // The spin buttons have already changed the edit. The bar follows with its signals blocked, so
    // its valueChanged neither writes the edit back nor runs the step a second time.
    edit.OnTopClick = edit.OnBottomClick = [&bar, settled, held](TDRWSpinEdit& sender) {
        const QSignalBlocker blocker(&bar);
        bar.setValue(static_cast<int>(sender.GetAsInteger()));
        held(settled);
    };
    // Enter in the edit syncs the bar the same way, then runs the step.
    QObject::connect(&edit, &QLineEdit::returnPressed, &owner, [&bar, &edit, settled, held] {
        const QSignalBlocker blocker(&bar);
        bar.setValue(static_cast<int>(edit.GetAsInteger()));
        held(settled);
    });
}

}  // namespace

void TWebImg::ConnectControls() {
    // activated fires only for a user's pick, so setting the combo from code runs no step.
    connect(saveType_, &QComboBox::activated, this, Held([this](int index) { savetypeClick(index); }));
    connect(deleteOriginal_, &QCheckBox::toggled, this,
            Held([this](bool on) { pipeline_.Controls.DeleteOriginal = on; }));
    connect(colorBox_, &QComboBox::activated, this, Held([this](int index) { ColorBoxClick(index); }));
    // eventFilter catches Enter in the count box before the combo box can act on it.
    colorBox_->lineEdit()->installEventFilter(this);
    connect(paletteType_, &QComboBox::activated, this, Held([this](int index) { creduClick(index); }));
    connect(interlaced_, &QCheckBox::clicked, this, Held([this](bool) { interdClick(); }));
    // The track bar's callback is not a Qt connection, so the wrapped handler is built and called
    // at once.
    ditherBox_->OnTrackChanged = [this](TDRWTrackBarEdit&) { Held([this] { DitherBoxTrackChanged(); })(); };
    // Turns a handler into the "wrap, then run now" form that CoupleTrackBar expects.
    const auto held = [this](std::function<void()> handler) { Held(std::move(handler))(); };
    // Quality and smoothing both reread every JPEG control, not just their own.
    CoupleTrackBar(*jpegQualityBar_, *jpegQuality_, *this, [this] { OptimizeJpegFromControls(); }, held);
    CoupleTrackBar(*jpegSmoothingBar_, *jpegSmoothing_, *this, [this] { OptimizeJpegFromControls(); }, held);
    // clicked comes only from the user, unlike toggled, so setting the boxes from code does not
    // optimise.
    for (QCheckBox* box : {jpegProgressive_, jpegHuffman_}) {
        connect(box, &QCheckBox::clicked, this, Held([this](bool) { OptimizeJpegFromControls(); }));
    }
    // The percent label follows every value, even mid-drag. The step waits for release, as in
    // CoupleTrackBar.
    connect(wbmpDither_, &QSlider::valueChanged, this, [this](int value) {
        wbmpLabel_->setText(QString::number(value) + "%");
        if (!wbmpDither_->isSliderDown()) Held([this] { wbmp_ditherboxChanged(); })();
    });
    connect(wbmpDither_, &QSlider::sliderReleased, this, Held([this] { wbmp_ditherboxChanged(); }));
    // The speed only changes the estimate, so no step runs.
    connect(speedBox_, &QComboBox::activated, this, Held([this](int) { speedboxClick(); }));
    // LayoutViews sizes from the page in view, so switching pages redraws the previews.
    connect(previewPages_, &QTabWidget::currentChanged, this, Held([this](int) { PageChange(); }));
    resizePanel_->OnApply = [this](int width, int height, int filter) {
        Held([this, width, height, filter] { btn1Click(width, height, filter); })();
    };
    // When Lock is checked again, the resize panel refills its edits from sourceSize_.
    resizePanel_->CurrentSize = [this] { return sourceSize_; };
}

// Enter in the count box confirms the typed count; the combo box does not see it, so that it
// does not also pick the item it finds for the text.
bool TWebImg::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the count box's edit are handled here. Everything else goes to the base
    // filter.
    if (watched == colorBox_->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Held([this] { ColorBoxEnter(); })();
            // Returning true consumes the key, so the combo box never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TWebImg::savetypeClick(int index) {
    RunStep([this, index] { pipeline_.SetOutputType(index); });
}

void TWebImg::ColorBoxClick(int index) {
    RunStep([this, index] { pipeline_.PickColorCount(index); });
}

// An empty text counts as the colour map's count.
void TWebImg::ColorBoxEnter() {
    QString text = colorBox_->currentText();
    // Example: an empty box with a 256-entry colour map counts as "256".
    if (text.isEmpty()) text = QString::number(pipeline_.ColorMap().EntryCount());
    // The count goes to the pipeline as text. The second action selects the box's text, so typing
    // replaces it.
    RunStep([this, count = text.toStdString()] { pipeline_.EnterColorCount(count); },
            [this] { colorBox_->lineEdit()->selectAll(); });
}

void TWebImg::creduClick(int index) {
    RunStep([this, index] { pipeline_.SetPaletteType(index); });
}

void TWebImg::interdClick() {
    // The box's state is read and captured when clicked, not when the step runs.
    RunStep([this, interlaced = interlaced_->isChecked()] { pipeline_.SetInterlaced(interlaced); });
}

void TWebImg::DitherBoxTrackChanged() {
    RunStep([this, dither = ditherBox_->GetValue()] { pipeline_.SetDither(dither); });
}

void TWebImg::OptimizeJpegFromControls() {
    // The JPEG settings are stored whatever the output type, so a later switch to JPEG starts from
    // them.
    TWebImagePipeline::TControls& controls = pipeline_.Controls;
    controls.JpegQuality = static_cast<int32_t>(jpegQuality_->GetAsInteger());
    controls.JpegSmoothing = static_cast<int32_t>(jpegSmoothing_->GetAsInteger());
    controls.JpegProgressive = jpegProgressive_->isChecked();
    controls.JpegOptimalHuffman = jpegHuffman_->isChecked();
    // Re-optimises only while JPEG is the output type.
    if (pipeline_.OutputType() == kWebJpeg) RunStep([this] { pipeline_.OptimizeJpeg(); });
}

void TWebImg::wbmp_ditherboxChanged() {
    // Stored whatever the output type. The WBMP optimisation runs only while WBMP is the output.
    pipeline_.Controls.WbmpDither = wbmpDither_->value();
    if (pipeline_.OutputType() == kWebWbmp) RunStep([this] { pipeline_.OptimizeWbmp(); });
}

void TWebImg::speedboxClick() {
    pipeline_.Controls.SpeedIndex = speedBox_->currentIndex();
    // Only the shown estimate changes. No step runs.
    ShowEstimate();
}

// Saves in the output type under a name the user picks, starting in the source's folder. A
// failed write leaves the source, the caption and the source name as they were.
void TWebImg::Button1Click() {
    // Nothing to do without a source picture or a save dialog handler.
    if (pipeline_.SourceBitmap().Empty() || !Dialogs.SaveFile) return;
    const TWebSaveRow& row = kSaveRows[pipeline_.OutputType()];
    // Example: for a source named "photo.tar.png", the dialog starts in its folder and suggests
    // "photo.tar".
    const QFileInfo source(ToQString(pipeline_.SourceFileName()));
    const QString fileName = Dialogs.SaveFile(source.absolutePath(), source.completeBaseName(), row.Filter, row.Suffix);
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty()) return;
    if (!pipeline_.SaveAs(fileName.toStdString())) {
        ShowError(FormatText("\"%s\" could not be written.", {fileName.toStdString()}));
        return;
    }
    // Only a successful write reaches this line, which retitles the window for the new file with
    // the estimated size.
    SetCaptionFor(fileName.toStdString(), pipeline_.EstimatedSize, " ");
}

}  // namespace vantrel
