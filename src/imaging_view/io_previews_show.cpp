// The parameters preview dialog: the page cache shown in the controls.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/io_previews.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {
namespace {

// Clamps the item into the combo's range, so a cached value beyond the list shows the last item
// and a negative one the first: with four items, 7 selects item 3 and -1 selects item 0.
void SetItem(QComboBox* combo, int index) { combo->setCurrentIndex(std::clamp(index, 0, combo->count() - 1)); }

// Writes the value as plain decimal text, with no grouping or unit.
void SetNumber(QLineEdit* edit, int64_t value) { edit->setText(QString::number(value)); }

}  // namespace

void TfIOPreviews::ShowParams() {
    // Held false from the first control set here to the last, so anything that tests
    // controlsReady_ sees false for the whole refill.
    controlsReady_ = false;
    TIEBitmap* picture = source_->IEBitmap;
    // The row length and height are multiplied in 64 bits so a large picture cannot overflow; a
    // row of 3000 bytes by 2000 rows gives 6000000, and no picture gives 0.
    const int64_t original = picture ? int64_t{picture->GetRowLen()} * picture->GetHeight() : 0;
    SetSizeText("OriginalSize", QString::number(original) + QStringLiteral(" bytes"));
    ShowJpegPages();
    ShowTiffPages();
    ShowGifPages();
    ShowOtherPages();
    controlsReady_ = true;
}

void TfIOPreviews::SetSizeText(const char* kind, const QString& text) {
    // Without an active page there is no format to match, and no label is written.
    const std::optional<TIOPreviewsPage> active = ActivePage();
    if (!active) return;
    // Every page sharing the active page's format gets the text, for example both the full and the
    // simplified JPEG page; the label is found by the kind followed by the page's key.
    for (int index = 0; index < pages_->count(); ++index) {
        if (PreviewsPageFormat(PageAt(index)) != PreviewsPageFormat(*active)) continue;
        const QString key = PageKey(index);
        if (auto* label = findChild<QLabel*>(QLatin1String(kind) + key)) label->setText(text);
    }
}

void TfIOPreviews::ShowJpegPages() {
    // JPEGQuality fills two edit and slider pairs, Edit22 with TrackBar13 and Edit16 with
    // TrackBar2, so both show the same value.
    SetNumber(Control<QLineEdit>("Edit22"), cache_.JPEGQuality);
    Control<QSlider>("TrackBar13")->setValue(cache_.JPEGQuality);
    SetItem(Control<QComboBox>("ComboBox1"), cache_.JPEGDCTMethod);
    SetNumber(Control<QLineEdit>("Edit23"), cache_.JPEGSmooth);
    Control<QAbstractButton>("CheckBox2")->setChecked(cache_.JPEGOptimalHuffman);
    Control<QAbstractButton>("CheckBox3")->setChecked(cache_.JPEGProgressive);
    SetItem(Control<QComboBox>("ComboBox13"), cache_.JPEGColorSpace);
    SetNumber(Control<QLineEdit>("Edit16"), cache_.JPEGQuality);
    Control<QSlider>("TrackBar2")->setValue(cache_.JPEGQuality);
    // The rate is scaled by 1000 and rounded with saturation so the slider can hold it as an
    // integer: 0.25 shows as 250.
    const int32_t rate = SaturatedRound(cache_.J2000Rate * 1000);
    SetNumber(Control<QLineEdit>("Edit15"), rate);
    Control<QSlider>("TrackBar1")->setValue(rate);
    SetItem(Control<QComboBox>("ComboBox15"), cache_.J2000ColorSpace);
}

void TfIOPreviews::ShowTiffPages() {
    // Computed once for both compression combos; whether the LZW item is listed shifts the index
    // of every item after it.
    const int compression = TiffCompressionToIndex(cache_.TIFFCompression, HasLZW());
    SetItem(Control<QComboBox>("ComboBox2"), compression);
    SetNumber(Control<QLineEdit>("Edit1"), cache_.TIFFImageIndex);
    // The photometric value is used directly as the item index.
    SetItem(Control<QComboBox>("ComboBox3"), cache_.TIFFPhotometric);
    auto* colors = Control<QComboBox>("ComboBox4");
    // The combo's current item is passed as the fallback, so it stays as it is when samples per
    // pixel and bits per sample name no item and the photometric leaves it.
    SetItem(colors, TiffColorsIndex(cache_.TIFFSamplesPerPixel, cache_.TIFFBitsPerSample, cache_.TIFFPhotometric,
                                    colors->currentIndex()));
    SetNumber(Control<QLineEdit>("Edit2"), cache_.TIFFXPos);
    SetNumber(Control<QLineEdit>("Edit3"), cache_.TIFFYPos);
    Control<QLineEdit>("Edit4")->setText(QString::fromStdString(cache_.TIFFDocumentName));
    Control<QLineEdit>("Edit5")->setText(QString::fromStdString(cache_.TIFFImageDescription));
    Control<QLineEdit>("Edit6")->setText(QString::fromStdString(cache_.TIFFPageName));
    SetNumber(Control<QLineEdit>("Edit7"), cache_.TIFFPageNumber);
    SetNumber(Control<QLineEdit>("Edit8"), cache_.TIFFPageCount);
    // The simplified page's compression combo shows the same index as the full page's.
    SetItem(Control<QComboBox>("ComboBox16"), compression);
    auto* simpleColors = Control<QComboBox>("ComboBox17");
    // The simplified colours combo keeps its current item on the same terms.
    SetItem(simpleColors, SimplifiedTiffColorsIndex(cache_.TIFFSamplesPerPixel, cache_.TIFFBitsPerSample,
                                                    simpleColors->currentIndex()));
}

void TfIOPreviews::ShowGifPages() {
    SetNumber(Control<QLineEdit>("Edit9"), cache_.GIFImageIndex);
    // Bits per pixel less one is the item: 1 bit selects item 0 and 8 bits item 7, other values
    // being clamped by SetItem.
    SetItem(Control<QComboBox>("ComboBox5"), cache_.GIFBitsPerPixel - 1);
    Control<QAbstractButton>("CheckBox4")->setChecked(cache_.GIFTransparent);
    ShowPanelColor("Panel3", cache_.GIFTranspColor);
    // The transparent colour's label and panel are enabled only while transparency is on.
    Control<QWidget>("Label34")->setEnabled(cache_.GIFTransparent);
    Control<QWidget>("Panel3")->setEnabled(cache_.GIFTransparent);
    Control<QAbstractButton>("CheckBox5")->setChecked(cache_.GIFInterlaced);
    ShowPanelColor("Panel4", cache_.GIFBackground);
    SetNumber(Control<QLineEdit>("Edit12"), cache_.GIFDelayTime);
    SetNumber(Control<QLineEdit>("Edit10"), cache_.GIFXPos);
    SetNumber(Control<QLineEdit>("Edit11"), cache_.GIFYPos);
    // The second GIF colours combo shows the same item as ComboBox5.
    SetItem(Control<QComboBox>("ComboBox18"), cache_.GIFBitsPerPixel - 1);
}

void TfIOPreviews::ShowOtherPages() {
    // The BMP, PNG and Targa values are used directly as item indexes, clamped to each list.
    SetItem(Control<QComboBox>("ComboBox6"), cache_.BmpCompression);
    SetItem(Control<QComboBox>("ComboBox7"), cache_.BmpColors);
    // Any nonzero PCX compression selects item 1.
    SetItem(Control<QComboBox>("ComboBox8"), cache_.PcxCompression ? 1 : 0);
    SetItem(Control<QComboBox>("ComboBox9"), cache_.PcxColors);
    SetItem(Control<QComboBox>("ComboBox10"), cache_.PNGColors);
    ShowPanelColor("Panel1", cache_.PNGBackground);
    SetItem(Control<QComboBox>("ComboBox11"), cache_.PNGFilter);
    Control<QAbstractButton>("CheckBox6")->setChecked(cache_.PNGInterlaced);
    SetItem(Control<QComboBox>("ComboBox12"), cache_.PNGCompression);
    SetItem(Control<QComboBox>("ComboBox14"), cache_.TGAColors);
    ShowPanelColor("Panel5", cache_.TGABackground);
    Control<QAbstractButton>("CheckBox1")->setChecked(cache_.TGACompressed);
    Control<QLineEdit>("Edit13")->setText(QString::fromStdString(cache_.TGAJobName));
    Control<QLineEdit>("Edit14")->setText(QString::fromStdString(cache_.TGAImageID));
}

}  // namespace vantrel
