// The parameters preview dialog: the pages' change events, which keep the page cache equal to
// the controls and recompute the preview when the coded file changes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <functional>

#include "imaging/model/ie_text_number.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/io_previews.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Reads the text as a floating number that accepts either decimal separator, with fallback passed
// to the parser, then fits it into int32 through SaturatedTrunc.
int32_t ReadInt(const QLineEdit* edit, int32_t fallback) {
    return SaturatedTrunc(IEStrToFloatAnySep(edit->text().toStdString(), fallback));
}

// Writes the number back unless the edit already shows it or was emptied to type a new one.
void WriteBack(QLineEdit* edit, int32_t value) {
    const QString text = QString::number(value);
    // setText emits textChanged and re-enters the edit's handler, which then returns at its
    // equality check because the cache already holds this value.
    if (!edit->text().isEmpty() && edit->text() != text) edit->setText(text);
}

// Blocks the combo's signals so that setting one combo of a coupled pair, such as photometric and
// colours, does not run the handler again and bounce between the two.
void SetItemQuietly(QComboBox* combo, int index) {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

// Controls are found by object name, so this must run after the pages are built.
void TfIOPreviews::ConnectPages() {
    ConnectJpegPages();
    ConnectTiffAndGifPages();
    ConnectOtherPages();
}

namespace {

// Runs handler on every change of the named controls.
void OnChange(const QWidget* form, std::initializer_list<const char*> names,
              const std::function<void(QObject*)>& handler) {
    // A name with no child gives null, which qobject_cast passes on as null, so that name gets no
    // connection; a control of any other type is skipped the same way.
    for (const char* name : names) {
        QObject* control = form->findChild<QObject*>(QString::fromLatin1(name));
        // The signal's arguments are dropped; the handler receives the control itself as the
        // sender.
        const auto run = Guarded([handler, control](auto&&...) { handler(control); });
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QObject::connect(edit, &QLineEdit::textChanged, edit, run);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QObject::connect(combo, &QComboBox::currentIndexChanged, combo, run);
        } else if (auto* slider = qobject_cast<QSlider*>(control)) {
            QObject::connect(slider, &QSlider::valueChanged, slider, run);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QObject::connect(button, &QAbstractButton::toggled, button, run);
        }
    }
}

}  // namespace

void TfIOPreviews::ConnectJpegPages() {
    OnChange(this, {"Edit22", "Edit23"}, [this](QObject*) { Edit22Change(); });
    // Every other JPEG control goes to TrackBar13Change, which rereads the whole page rather than
    // the control that changed.
    OnChange(this, {"TrackBar13", "ComboBox1", "ComboBox13", "CheckBox2", "CheckBox3"},
             [this](QObject*) { TrackBar13Change(); });
    OnChange(this, {"Edit16"}, [this](QObject*) { Edit16Change(); });
    OnChange(this, {"TrackBar2"}, [this](QObject*) { TrackBar2Change(); });
    OnChange(this, {"Edit15"}, [this](QObject*) { Edit15Change(); });
    OnChange(this, {"TrackBar1", "ComboBox15"}, [this](QObject*) { TrackBar1Change(); });
}

void TfIOPreviews::ConnectTiffAndGifPages() {
    OnChange(
        this,
        {"ComboBox2", "Edit1", "ComboBox3", "ComboBox4", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"},
        [this](QObject* sender) { ComboBox2Click(sender); });
    OnChange(this, {"ComboBox16", "ComboBox17"}, [this](QObject* sender) { ComboBox16Change(sender); });
    OnChange(this, {"Edit9", "ComboBox5", "CheckBox4", "CheckBox5", "Edit10", "Edit11", "Edit12"},
             [this](QObject*) { ComboBox5Click(); });
    OnChange(this, {"ComboBox18"}, [this](QObject*) { ComboBox18Change(); });
}

void TfIOPreviews::ConnectOtherPages() {
    OnChange(this, {"ComboBox6", "ComboBox7"}, [this](QObject*) { ComboBox6Change(); });
    OnChange(this, {"ComboBox8", "ComboBox9"}, [this](QObject*) { ComboBox8Change(); });
    OnChange(this, {"ComboBox10", "ComboBox11", "ComboBox12", "CheckBox6"}, [this](QObject*) { ComboBox10Change(); });
    OnChange(this, {"ComboBox14", "CheckBox1", "Edit13", "Edit14"}, [this](QObject*) { ComboBox14Click(); });
    const std::initializer_list<std::pair<const char*, std::function<void()>>> panels{
        {"Panel3", [this] { PickColor("Panel3", cache_.GIFTranspColor, true); }},
        {"Panel4", [this] { PickColor("Panel4", cache_.GIFBackground, true); }},
        {"Panel1", [this] { PickColor("Panel1", cache_.PNGBackground, false); }},
        {"Panel5", [this] { PickColor("Panel5", cache_.TGABackground, false); }}};
    // Each panel is a button whose click opens the picker for its cache colour; only the GIF
    // panels compute the preview first.
    for (const auto& [name, pick] : panels)
        connect(Control<QAbstractButton>(name), &QAbstractButton::clicked, this,
                Guarded([pick](auto&&...) { pick(); }));
}

// Descriptive changes still enable Apply; the preview reruns only when the coded file changes and
// the lock box is checked.
void TfIOPreviews::Changed(bool affectsFile) {
    if (affectsFile && lock_->isChecked()) ComputePreview();
    apply_->setEnabled(true);
}

// Before controlsReady_ is set, nothing runs, so filling the controls does not count as an edit.
// The slider moves with its signals blocked and TrackBar13Change is called once directly. setValue
// clamps to the slider's range, so a quality above the maximum becomes the maximum, and WriteBack
// then shows it in the edit.
void TfIOPreviews::Edit22Change() {
    if (!controlsReady_) return;
    const int32_t quality = ReadInt(Control<QLineEdit>("Edit22"), 50);
    const int32_t smoothing = ReadInt(Control<QLineEdit>("Edit23"), 0);
    // When only the smoothing changed, the slider keeps its position and TrackBar13Change still
    // picks up the new smoothing from Edit23.
    if (quality == cache_.JPEGQuality && smoothing == cache_.JPEGSmooth) return;
    auto* bar = Control<QSlider>("TrackBar13");
    const QSignalBlocker blocker(bar);
    bar->setValue(quality);
    TrackBar13Change();
}

void TfIOPreviews::TrackBar13Change() {
    if (!controlsReady_) return;
    // Works on a copy so that all six fields can be compared before committing; if nothing
    // differs, neither the cache nor the preview changes.
    TIOPreviewsCache chosen = cache_;
    chosen.JPEGQuality = Control<QSlider>("TrackBar13")->value();
    // Combo indexes are stored directly as the colour space and DCT method codes;
    // LoadPreviewsCache and WriteJpeg drop a DCT index above 2.
    chosen.JPEGColorSpace = static_cast<uint8_t>(Control<QComboBox>("ComboBox13")->currentIndex());
    chosen.JPEGDCTMethod = static_cast<uint8_t>(Control<QComboBox>("ComboBox1")->currentIndex());
    chosen.JPEGOptimalHuffman = Control<QAbstractButton>("CheckBox2")->isChecked();
    chosen.JPEGSmooth = ReadInt(Control<QLineEdit>("Edit23"), 0);
    chosen.JPEGProgressive = Control<QAbstractButton>("CheckBox3")->isChecked();
    if (chosen.JPEGQuality == cache_.JPEGQuality && chosen.JPEGColorSpace == cache_.JPEGColorSpace &&
        chosen.JPEGDCTMethod == cache_.JPEGDCTMethod && chosen.JPEGOptimalHuffman == cache_.JPEGOptimalHuffman &&
        chosen.JPEGSmooth == cache_.JPEGSmooth && chosen.JPEGProgressive == cache_.JPEGProgressive) {
        return;
    }
    cache_ = chosen;
    WriteBack(Control<QLineEdit>("Edit22"), cache_.JPEGQuality);
    Changed(true);
}

// The simplified JPEG page has only quality, on its own edit and slider pair.
void TfIOPreviews::Edit16Change() {
    if (!controlsReady_) return;
    const int32_t quality = ReadInt(Control<QLineEdit>("Edit16"), 50);
    if (quality == cache_.JPEGQuality) return;
    auto* bar = Control<QSlider>("TrackBar2");
    const QSignalBlocker blocker(bar);
    bar->setValue(quality);
    TrackBar2Change();
}

void TfIOPreviews::TrackBar2Change() {
    if (!controlsReady_) return;
    const int quality = Control<QSlider>("TrackBar2")->value();
    if (quality == cache_.JPEGQuality) return;
    cache_.JPEGQuality = quality;
    WriteBack(Control<QLineEdit>("Edit16"), quality);
    Changed(true);
}

void TfIOPreviews::Edit15Change() {
    if (!controlsReady_) return;
    // The edit and slider hold thousandths of the rate, so 250 means a rate of 0.25.
    const int32_t rate = ReadInt(Control<QLineEdit>("Edit15"), 1000);
    if (rate / 1000.0 == cache_.J2000Rate) return;
    auto* bar = Control<QSlider>("TrackBar1");
    const QSignalBlocker blocker(bar);
    bar->setValue(rate);
    TrackBar1Change();
}

void TfIOPreviews::TrackBar1Change() {
    if (!controlsReady_) return;
    const int position = Control<QSlider>("TrackBar1")->value();
    const auto colorSpace = static_cast<uint8_t>(Control<QComboBox>("ComboBox15")->currentIndex());
    // Compares in thousandths, rounded, instead of comparing floating values; a cached 0.25
    // compares as 250.
    if (position == SaturatedRound(cache_.J2000Rate * 1000) && colorSpace == cache_.J2000ColorSpace) return;
    cache_.J2000Rate = position / 1000.0;
    cache_.J2000ColorSpace = colorSpace;
    WriteBack(Control<QLineEdit>("Edit15"), SaturatedRound(cache_.J2000Rate * 1000));
    Changed(true);
}

void TfIOPreviews::ComboBox2Click(QObject* sender) {
    if (!controlsReady_) return;
    auto* photometricBox = Control<QComboBox>("ComboBox3");
    auto* colorsBox = Control<QComboBox>("ComboBox4");
    // Changing photometric or colours quietly adjusts the other through the rules helpers; edits
    // and the compression combo leave both as they are.
    if (sender == photometricBox) {
        SetItemQuietly(colorsBox, TiffColorsForPhotometric(static_cast<uint8_t>(photometricBox->currentIndex()),
                                                           colorsBox->currentIndex()));
    } else if (sender == colorsBox) {
        SetItemQuietly(photometricBox, TiffPhotometricForColors(colorsBox->currentIndex(),
                                                                static_cast<uint8_t>(photometricBox->currentIndex())));
    }
    // The compression list's contents depend on whether LZW is installed, so the index is mapped
    // with HasLZW.
    const uint8_t compression = TiffIndexToCompression(Control<QComboBox>("ComboBox2")->currentIndex(), HasLZW());
    const auto photometric = static_cast<uint8_t>(photometricBox->currentIndex());
    const TIOSampleLayout layout = TiffColorsLayout(colorsBox->currentIndex(), photometric);
    // Only compression, photometric and layout count as coded; the index, position, names and page
    // numbers below are copied on every change but never trigger a preview.
    const bool coded = compression != cache_.TIFFCompression || photometric != cache_.TIFFPhotometric ||
                       layout != TIOSampleLayout{cache_.TIFFSamplesPerPixel, cache_.TIFFBitsPerSample};
    cache_.TIFFCompression = compression;
    cache_.TIFFPhotometric = photometric;
    cache_.TIFFSamplesPerPixel = layout.SamplesPerPixel;
    cache_.TIFFBitsPerSample = layout.BitsPerSample;
    cache_.TIFFImageIndex = ReadInt(Control<QLineEdit>("Edit1"), 0);
    cache_.TIFFXPos = ReadInt(Control<QLineEdit>("Edit2"), 0);
    cache_.TIFFYPos = ReadInt(Control<QLineEdit>("Edit3"), 0);
    cache_.TIFFDocumentName = Text(Control<QLineEdit>("Edit4"));
    cache_.TIFFImageDescription = Text(Control<QLineEdit>("Edit5"));
    cache_.TIFFPageName = Text(Control<QLineEdit>("Edit6"));
    cache_.TIFFPageNumber = ReadInt(Control<QLineEdit>("Edit7"), 0);
    cache_.TIFFPageCount = ReadInt(Control<QLineEdit>("Edit8"), 0);
    Changed(coded);
}

void TfIOPreviews::ComboBox16Change(QObject* sender) {
    if (!controlsReady_) return;
    auto* compressionBox = Control<QComboBox>("ComboBox16");
    auto* colorsBox = Control<QComboBox>("ComboBox17");
    // Starts from both combos and the cached photometric; the helper for whichever combo changed
    // returns the adjusted compression, colours and photometric, and both combos are then set
    // quietly.
    TIOSimpleTiffChoice choice{TiffIndexToCompression(compressionBox->currentIndex(), HasLZW()),
                               colorsBox->currentIndex(), cache_.TIFFPhotometric};
    choice = sender == compressionBox ? SimpleTiffCompressionChosen(choice) : SimpleTiffColorsChosen(choice);
    SetItemQuietly(compressionBox, TiffCompressionToIndex(choice.Compression, HasLZW()));
    SetItemQuietly(colorsBox, choice.Colors);
    const TIOSampleLayout layout = PaletteStepsLayout(choice.Colors);
    const bool coded = choice.Compression != cache_.TIFFCompression || choice.Photometric != cache_.TIFFPhotometric ||
                       layout != TIOSampleLayout{cache_.TIFFSamplesPerPixel, cache_.TIFFBitsPerSample};
    cache_.TIFFCompression = choice.Compression;
    cache_.TIFFPhotometric = choice.Photometric;
    cache_.TIFFSamplesPerPixel = layout.SamplesPerPixel;
    cache_.TIFFBitsPerSample = layout.BitsPerSample;
    Changed(coded);
}

void TfIOPreviews::ComboBox5Click() {
    if (!controlsReady_) return;
    // Item index plus one is the bit count; for example, index 7 gives 8 bits.
    const int bits = Control<QComboBox>("ComboBox5")->currentIndex() + 1;
    const bool interlaced = Control<QAbstractButton>("CheckBox5")->isChecked();
    const bool coded = bits != cache_.GIFBitsPerPixel || interlaced != cache_.GIFInterlaced;
    cache_.GIFBitsPerPixel = bits;
    cache_.GIFInterlaced = interlaced;
    cache_.GIFImageIndex = ReadInt(Control<QLineEdit>("Edit9"), 0);
    cache_.GIFXPos = ReadInt(Control<QLineEdit>("Edit10"), 0);
    cache_.GIFYPos = ReadInt(Control<QLineEdit>("Edit11"), 0);
    cache_.GIFDelayTime = ReadInt(Control<QLineEdit>("Edit12"), 0);
    cache_.GIFTransparent = Control<QAbstractButton>("CheckBox4")->isChecked();
    // The transparent colour's label and panel are usable only while transparency is checked.
    Control<QWidget>("Label34")->setEnabled(cache_.GIFTransparent);
    Control<QWidget>("Panel3")->setEnabled(cache_.GIFTransparent);
    Changed(coded);
}

// The simplified GIF page chooses only the bit count.
void TfIOPreviews::ComboBox18Change() {
    if (!controlsReady_) return;
    const int bits = Control<QComboBox>("ComboBox18")->currentIndex() + 1;
    const bool coded = bits != cache_.GIFBitsPerPixel;
    cache_.GIFBitsPerPixel = bits;
    Changed(coded);
}

void TfIOPreviews::ComboBox6Change() {
    if (!controlsReady_) return;
    const int colors = Control<QComboBox>("ComboBox7")->currentIndex();
    const auto compression = static_cast<uint8_t>(Control<QComboBox>("ComboBox6")->currentIndex());
    // Both BMP combos are stored as their raw indexes; WritePreviewParams maps the colours item to
    // a layout.
    const bool coded = colors != cache_.BmpColors || compression != cache_.BmpCompression;
    cache_.BmpColors = colors;
    cache_.BmpCompression = compression;
    Changed(coded);
}

void TfIOPreviews::ComboBox8Change() {
    if (!controlsReady_) return;
    const int colors = Control<QComboBox>("ComboBox9")->currentIndex();
    // Item 0 means uncompressed and any other item compressed.
    const bool compression = Control<QComboBox>("ComboBox8")->currentIndex() != 0;
    const bool coded = colors != cache_.PcxColors || compression != cache_.PcxCompression;
    cache_.PcxColors = colors;
    cache_.PcxCompression = compression;
    Changed(coded);
}

// Any of the four PNG choices counts as coded; the background is set through its colour panel, not
// here.
void TfIOPreviews::ComboBox10Change() {
    if (!controlsReady_) return;
    const int colors = Control<QComboBox>("ComboBox10")->currentIndex();
    const bool interlaced = Control<QAbstractButton>("CheckBox6")->isChecked();
    const auto filter = static_cast<uint8_t>(Control<QComboBox>("ComboBox11")->currentIndex());
    const int32_t compression = Control<QComboBox>("ComboBox12")->currentIndex();
    const bool coded = colors != cache_.PNGColors || interlaced != cache_.PNGInterlaced || filter != cache_.PNGFilter ||
                       compression != cache_.PNGCompression;
    cache_.PNGColors = colors;
    cache_.PNGInterlaced = interlaced;
    cache_.PNGFilter = filter;
    cache_.PNGCompression = compression;
    Changed(coded);
}

void TfIOPreviews::ComboBox14Click() {
    if (!controlsReady_) return;
    const int colors = Control<QComboBox>("ComboBox14")->currentIndex();
    const bool compressed = Control<QAbstractButton>("CheckBox1")->isChecked();
    const bool coded = colors != cache_.TGAColors || compressed != cache_.TGACompressed;
    cache_.TGAColors = colors;
    cache_.TGACompressed = compressed;
    // The job name and image ID are stored on every change but never trigger a preview.
    cache_.TGAJobName = Text(Control<QLineEdit>("Edit13"));
    cache_.TGAImageID = Text(Control<QLineEdit>("Edit14"));
    Changed(coded);
}

}  // namespace vantrel
