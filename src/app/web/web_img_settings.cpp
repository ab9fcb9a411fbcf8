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
    const char* Filter;
    const char* Suffix;
};

constexpr TWebSaveRow kSaveRows[] = {
    {"PNG Image (*.png)", "png"},    {"JPEG Image (*.jpg)", "jpg"},   {"GIF Image (*.gif)", "gif"},
    {"BITMAP Image (*.bmp)", "bmp"}, {"WBMP Image (*.wbmp)", "wbmp"},
};

// A track bar and its spin edit follow each other; the settled value runs the step.
void CoupleTrackBar(QSlider& bar, TDRWSpinEdit& edit, QObject& owner, const std::function<void()>& settled) {
    bar.setValue(static_cast<int>(edit.GetAsInteger()));
    QObject::connect(&bar, &QSlider::valueChanged, &owner, Guarded([&bar, &edit, settled](int value) {
        edit.SetAsInteger(value);
        if (!bar.isSliderDown()) settled();
    }));
    QObject::connect(&bar, &QSlider::sliderReleased, &owner, Guarded(settled));
    edit.OnTopClick = edit.OnBottomClick = [&bar, settled](TDRWSpinEdit& sender) {
        const QSignalBlocker blocker(&bar);
        bar.setValue(static_cast<int>(sender.GetAsInteger()));
        RunGuarded(settled);
    };
    QObject::connect(&edit, &QLineEdit::returnPressed, &owner, Guarded([&bar, &edit, settled] {
        const QSignalBlocker blocker(&bar);
        bar.setValue(static_cast<int>(edit.GetAsInteger()));
        settled();
    }));
}

}  // namespace

void TWebImg::ConnectControls() {
    connect(saveType_, &QComboBox::activated, this, Guarded([this](int index) { savetypeClick(index); }));
    connect(deleteOriginal_, &QCheckBox::toggled, this, [this](bool on) { pipeline_.Controls.DeleteOriginal = on; });
    connect(colorBox_, &QComboBox::activated, this, Guarded([this](int index) { ColorBoxClick(index); }));
    colorBox_->lineEdit()->installEventFilter(this);
    connect(paletteType_, &QComboBox::activated, this, Guarded([this](int index) { creduClick(index); }));
    connect(interlaced_, &QCheckBox::clicked, this, Guarded([this](bool) { interdClick(); }));
    ditherBox_->OnTrackChanged = [this](TDRWTrackBarEdit&) { RunGuarded([this] { DitherBoxTrackChanged(); }); };
    CoupleTrackBar(*jpegQualityBar_, *jpegQuality_, *this, [this] { OptimizeJpegFromControls(); });
    CoupleTrackBar(*jpegSmoothingBar_, *jpegSmoothing_, *this, [this] { OptimizeJpegFromControls(); });
    for (QCheckBox* box : {jpegProgressive_, jpegHuffman_}) {
        connect(box, &QCheckBox::clicked, this, Guarded([this](bool) { OptimizeJpegFromControls(); }));
    }
    connect(wbmpDither_, &QSlider::valueChanged, this, Guarded([this](int value) {
                wbmpLabel_->setText(QString::number(value) + "%");
                if (!wbmpDither_->isSliderDown()) wbmp_ditherboxChanged();
            }));
    connect(wbmpDither_, &QSlider::sliderReleased, this, Guarded([this] { wbmp_ditherboxChanged(); }));
    connect(speedBox_, &QComboBox::activated, this, Guarded([this](int) { speedboxClick(); }));
    connect(previewPages_, &QTabWidget::currentChanged, this, Guarded([this](int) { PageChange(); }));
    resizePanel_->OnApply = [this](int width, int height, int filter) { btn1Click(width, height, filter); };
    resizePanel_->CurrentSize = [this] {
        return QSize(pipeline_.SourceBitmap().Width(), pipeline_.SourceBitmap().Height());
    };
}

// Enter in the count box confirms the typed count; the combo box does not see it, so that it
// does not also pick the item it finds for the text.
bool TWebImg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == colorBox_->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunGuarded([this] { ColorBoxEnter(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TWebImg::savetypeClick(int index) {
    RunStep([&] { pipeline_.SetOutputType(index); });
}

void TWebImg::ColorBoxClick(int index) {
    RunStep([&] { pipeline_.PickColorCount(index); });
}

// An empty text counts as the colour map's count.
void TWebImg::ColorBoxEnter() {
    QString text = colorBox_->currentText();
    if (text.isEmpty()) text = QString::number(pipeline_.ColorMap().EntryCount());
    RunStep([&] { pipeline_.EnterColorCount(text.toStdString()); });
    colorBox_->lineEdit()->selectAll();
}

void TWebImg::creduClick(int index) {
    RunStep([&] { pipeline_.SetPaletteType(index); });
}

void TWebImg::interdClick() {
    RunStep([&] { pipeline_.SetInterlaced(interlaced_->isChecked()); });
}

void TWebImg::DitherBoxTrackChanged() {
    RunStep([&] { pipeline_.SetDither(ditherBox_->GetValue()); });
}

void TWebImg::OptimizeJpegFromControls() {
    TWebImagePipeline::TControls& controls = pipeline_.Controls;
    controls.JpegQuality = static_cast<int32_t>(jpegQuality_->GetAsInteger());
    controls.JpegSmoothing = static_cast<int32_t>(jpegSmoothing_->GetAsInteger());
    controls.JpegProgressive = jpegProgressive_->isChecked();
    controls.JpegOptimalHuffman = jpegHuffman_->isChecked();
    if (pipeline_.OutputType() == kWebJpeg) RunStep([&] { pipeline_.OptimizeJpeg(); });
}

void TWebImg::wbmp_ditherboxChanged() {
    pipeline_.Controls.WbmpDither = wbmpDither_->value();
    if (pipeline_.OutputType() == kWebWbmp) RunStep([&] { pipeline_.OptimizeWbmp(); });
}

void TWebImg::speedboxClick() {
    pipeline_.Controls.SpeedIndex = speedBox_->currentIndex();
    ShowEstimate();
}

// Saves in the output type under a name the user picks, starting in the source's folder. A
// failed write leaves the source, the caption and the source name as they were.
void TWebImg::Button1Click() {
    if (pipeline_.SourceBitmap().Empty() || !Dialogs.SaveFile) return;
    const TWebSaveRow& row = kSaveRows[pipeline_.OutputType()];
    const QFileInfo source(ToQString(pipeline_.SourceFileName()));
    const QString fileName = Dialogs.SaveFile(source.absolutePath(), source.completeBaseName(), row.Filter, row.Suffix);
    if (fileName.isEmpty()) return;
    if (!pipeline_.SaveAs(fileName.toStdString())) {
        ShowError(FormatText("\"%s\" could not be written.", {fileName.toStdString()}));
        return;
    }
    SetCaptionFor(fileName.toStdString(), pipeline_.EstimatedSize, " ");
}

}  // namespace vantrel
