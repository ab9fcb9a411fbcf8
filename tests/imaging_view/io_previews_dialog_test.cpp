/*
 * Drives the save-parameters preview dialog TfIOPreviews from end to end. The fixture paints a 64
 * x 48 gradient into a TZozozUdIO, opens the dialog on its parameters the way the component's
 * opener does, and finds controls by object name. Tests change combo boxes, edits and buttons,
 * then check the dialog's cache, the labels that show encoded sizes, the result view, and the
 * component's parameters, which only OK (Button1) or Apply (Button4) write. Modal pickers are
 * answered from a zero-delay timer that fires inside the picker's nested loop. The TIFF LZW
 * encoder hook is installed once per suite and can be removed for one scope with
 * WithoutLzwEncoder.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "coding/lzw_coders.h"
#include "coding/lzw_hooks.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/io_previews.h"
#include "imaging_view/ie_view_cursors.h"
#include "imaging_view/io_previews_opener.h"
#include "imaging_view/palette_dialog.h"
#include "imaging_view/zozoz_ud_view.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

// Gives every pixel a different colour so the encoders have real content. At 64 x 48 the largest
// channel values are 63 * 4 = 252, 47 * 5 = 235 and (63 + 47) * 2 = 220, so none of the byte casts
// wraps.
void PaintGradient(TIEBitmap& picture, int width, int height) {
    picture.Allocate(width, height, ie24RGB);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            *picture.GetPPixels24(x, y) =
                TBGRPixel{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x + y) * 2)};
        }
    }
}

// Removes the TIFF LZW encoder while it lives.
class WithoutLzwEncoder {
public:
    // The constructor saves the current hook and clears it, and the destructor puts it back, so
    // the hook returns even when an assertion leaves the test early. Copying is deleted so that
    // only one object restores the saved hook.
    WithoutLzwEncoder() : saved_(TiffLzwEncodeHook) { TiffLzwEncodeHook = nullptr; }
    ~WithoutLzwEncoder() { TiffLzwEncodeHook = saved_; }
    WithoutLzwEncoder(const WithoutLzwEncoder&) = delete;
    WithoutLzwEncoder& operator=(const WithoutLzwEncoder&) = delete;

private:
    TTiffLzwEncoder saved_;
};

class ParamsPreview : public ::testing::Test {
protected:
    // Installed once for the whole suite, so the TIFF pages list LZW unless a test removes the
    // hook.
    static void SetUpTestSuite() { InstallLzwCoders(); }
    // Every test starts from the same 64 x 48 gradient in the component's bitmap.
    ParamsPreview() { PaintGradient(*io_.IEBitmap(), 64, 48); }

    // Set up as the component's opener does, shown without a modal loop.
    TfIOPreviews& Open(TIOFileType fileType, uint16_t pages, bool simplified = false) {
        // The file type chooses which page opens active, so it is set before SetPreviewParams.
        io_.Params().FileType = fileType;
        dialog_ = std::make_unique<TfIOPreviews>();
        dialog_->IOParams = &io_.Params();
        dialog_->Simplified = simplified;
        // With the lock on, each change recomputes the preview at once; the lock-off test shows
        // changes waiting for the Preview button instead.
        dialog_->LockPreviewDefault = true;
        dialog_->ApplyLanguage(msEnglish);
        // The source view is pointed at the component's bitmap, and the encoded size and result
        // are computed from it.
        dialog_->SourceView().SetExternalBitmap(io_.IEBitmap());
        // Every file type opened through this helper has a page, so the page set is expected to be
        // accepted.
        EXPECT_TRUE(dialog_->SetPreviewParams(pages));
        // Using show rather than a modal run keeps control in the test, and showing runs the first
        // computation.
        dialog_->show();
        return *dialog_;
    }
    template <class Widget>
    Widget* Find(const char* name) {
        // Searches all descendants by object name and reports the missing name if there is no
        // match.
        auto* found = dialog_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTabWidget& Pages() { return *Find<QTabWidget>("PageControl1"); }
    QString ActiveTab() { return Pages().currentWidget()->objectName(); }
    void Choose(const char* combo, const QString& item) {
        QComboBox* box = Find<QComboBox>(combo);
        // An assertion here returns only from this helper, so the current index is left alone when
        // the item is missing.
        ASSERT_GE(box->findText(item), 0) << item.toStdString();
        box->setCurrentIndex(box->findText(item));
    }
    void Click(const char* button) { Find<QPushButton>(button)->click(); }

    TZozozUdIO io_;
    std::unique_ptr<TfIOPreviews> dialog_;
};

// With page mask 2 and JPEG, the only visible tab is JPEG page 1. The compressed-size label must
// equal the size that a separate component writes for the same gradient at quality 37, and the
// original size is 64 * 3 * 48 = 9216 bytes.
TEST_F(ParamsPreview, JpegPageAloneShowsTheCachedQualityAndTheSizeOfThatJpeg) {
    io_.Params().JPEGQuality = 37;
    TfIOPreviews& dialog = Open(ioftJPEG, 2);
    for (int index = 0; index < Pages().count(); ++index) {
        EXPECT_EQ(Pages().isTabVisible(index), Pages().widget(index)->objectName() == "TabSheetJPEG1") << index;
    }
    EXPECT_EQ(ActiveTab(), "TabSheetJPEG1");
    EXPECT_EQ(Find<QSlider>("TrackBar13")->value(), 37);
    EXPECT_EQ(Find<QLineEdit>("Edit22")->text(), "37");

    // The oracle is an independent component with the same picture and quality, so its stream size
    // is exactly the number the label should show.
    TZozozUdIO oracle;
    PaintGradient(*oracle.IEBitmap(), 64, 48);
    oracle.Params().JPEGQuality = 37;
    TMemoryStream written;
    oracle.SaveJPEGToStream(written);
    ASSERT_FALSE(oracle.Aborting);
    EXPECT_EQ(Find<QLabel>("CompressedSizeJPEG1")->text(), QString::number(written.Size()) + " bytes");
    EXPECT_EQ(Find<QLabel>("OriginalSizeJPEG1")->text(), QString::number(64 * 3 * 48) + " bytes");
    // The result view shows the JPEG decoded again.
    EXPECT_EQ(dialog.ResultView().IEBitmap->GetWidth(), 64);
    EXPECT_EQ(dialog.ResultView().IEBitmap->GetHeight(), 48);
}

// Both the source and result views use the cross cursor, and each viewport's pixmap matches the
// one IEScreenCursor makes for it.
TEST_F(ParamsPreview, BothViewsShowTheCross) {
    Open(ioftJPEG, 2);
    for (const char* name : {"ZozozUd1", "ZozozUd2"}) {
        const TZozozUdView* view = Find<TZozozUdView>(name);
        EXPECT_EQ(view->Cursor(), crCross) << name;
        EXPECT_EQ(view->viewport()->cursor().pixmap().toImage(), IEScreenCursor(crCross).pixmap().toImage()) << name;
    }
}

// Text that is not a number reads as quality 50, and the slider moves with it. The size at 50 must
// be smaller than the first size, taken at 80, which the component's parameters keep until OK.
TEST_F(ParamsPreview, AQualityThatIsNoNumberCountsFiftyAndLowerQualityShrinksTheFile) {
    Open(ioftJPEG, 2);
    const QString sizeAt80 = Find<QLabel>("CompressedSizeJPEG1")->text();
    Find<QLineEdit>("Edit22")->setText("good");
    EXPECT_EQ(dialog_->Cache().JPEGQuality, 50);
    EXPECT_EQ(Find<QSlider>("TrackBar13")->value(), 50);
    EXPECT_LT(Find<QLabel>("CompressedSizeJPEG1")->text().split(' ')[0].toInt(), sizeAt80.split(' ')[0].toInt());
    EXPECT_EQ(io_.Params().JPEGQuality, 80);  // only OK writes the component's parameters
    Click("Button1");
    EXPECT_EQ(io_.Params().JPEGQuality, 50);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
}

// With the encoder gone, neither the full nor the simplified compression list offers LZW, and a
// stored LZW shows as PACKBITS. Choosing JPEG still maps to the JPEG code even though the items
// have shifted.
TEST_F(ParamsPreview, WithoutTheLzwEncoderTheListsHaveNoLzwAndAStoredLzwShowsPackBits) {
    const WithoutLzwEncoder noLzw;
    io_.Params().TIFFCompression = ioTIFF_LZW;
    Open(ioftTIFF, 2);
    for (const char* combo : {"ComboBox2", "ComboBox16"}) EXPECT_EQ(Find<QComboBox>(combo)->findText("LZW"), -1);
    EXPECT_EQ(Find<QComboBox>("ComboBox2")->currentText(), "PACKBITS");
    Choose("ComboBox2", "JPEG");
    EXPECT_EQ(dialog_->Cache().TIFFCompression, ioTIFF_JPEG);
}

// Choosing B/W and then CMYK forces the colours combo back to 16M. OK then stores 4 samples of 8
// bits with the CMYK photometric.
TEST_F(ParamsPreview, TiffCmykGivesSixteenMillionColoursAndFourSamples) {
    Open(ioftTIFF, 2);
    EXPECT_EQ(ActiveTab(), "TabSheetTIFF1");
    EXPECT_GE(Find<QComboBox>("ComboBox2")->findText("LZW"), 0);
    Choose("ComboBox4", "B/W");
    Choose("ComboBox3", "CMYK");
    EXPECT_EQ(Find<QComboBox>("ComboBox4")->currentText(), "16M");
    EXPECT_NE(Find<QLabel>("CompressedSizeTIFF1")->text(), "---");
    Click("Button1");
    EXPECT_EQ(io_.Params().SamplesPerPixel, 4);
    EXPECT_EQ(io_.Params().BitsPerSample, 8);
    EXPECT_EQ(io_.Params().TIFFPhotometric, ioTIFF_CMYK);
    EXPECT_EQ(io_.Params().FileType, ioftTIFF);
}

// This is the reverse case: B/W under RGB switches the photometric to black-is-zero with 1 bit per
// sample, and the result view's component then holds a two-entry colour map.
TEST_F(ParamsPreview, BlackAndWhiteUnderRgbTurnsThePhotometricToBlackIsZero) {
    io_.Params().TIFFPhotometric = ioTIFF_RGB;
    Open(ioftTIFF, 2);
    EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), "RGB");
    Choose("ComboBox4", "B/W");
    EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), "BLACKISZERO/Gray");
    EXPECT_EQ(dialog_->Cache().TIFFPhotometric, ioTIFF_BLACKISZERO);
    EXPECT_EQ(dialog_->Cache().TIFFBitsPerSample, 1);
    // The result is the picture reduced to two colours, the palette kept for the pickers.
    EXPECT_EQ(dialog_->ResultView().GetAttachedIO().Params().ColorMap.size(), 2u);
}

// On the simplified TIFF page, JPEG forces 16777216 colours. Picking 2 colours afterwards turns
// the compression back to uncompressed, both in the combo and in the cache.
TEST_F(ParamsPreview, SimplifiedTiffDropsJpegForTwoColours) {
    Open(ioftTIFF, 2, true);
    EXPECT_EQ(ActiveTab(), "TabSheetTIFF2");
    Choose("ComboBox16", "JPEG");
    EXPECT_EQ(Find<QComboBox>("ComboBox17")->currentText(), "16777216");
    Choose("ComboBox17", "2");
    EXPECT_EQ(Find<QComboBox>("ComboBox16")->currentText(), "UNCOMPRESSED");
    EXPECT_EQ(dialog_->Cache().TIFFCompression, ioTIFF_UNCOMPRESSED);
}

// The 32-bit item is stored as 3 samples of 8 bits, the same layout as 16M.
TEST_F(ParamsPreview, BmpThirtyTwoBitStoresEightBitsAndThreeSamples) {
    Open(ioftBMP, 2);
    Choose("ComboBox7", "16M (32bit)");
    Click("Button1");
    EXPECT_EQ(io_.Params().BitsPerSample, 8);
    EXPECT_EQ(io_.Params().SamplesPerPixel, 3);
    EXPECT_EQ(io_.Params().FileType, ioftBMP);
}

// Typing 100 into the rate edit gives a cached rate of 0.1, so the edit holds thousandths, and the
// slider follows it. OK stores J2K even though the dialog opened for JP2, and gray scale is stored
// as one sample in colour space 0.
TEST_F(ParamsPreview, Jpeg2000OkStoresTheCodeStreamFileType) {
    TfIOPreviews& dialog = Open(ioftJP2, 2);
    EXPECT_EQ(ActiveTab(), "TabSheetJ20001");
    Find<QLineEdit>("Edit15")->setText("100");
    EXPECT_DOUBLE_EQ(dialog.Cache().J2000Rate, 0.1);
    EXPECT_EQ(Find<QSlider>("TrackBar1")->value(), 100);
    EXPECT_EQ(dialog.ResultView().IEBitmap->GetWidth(), 64);
    EXPECT_NE(Find<QLabel>("CompressedSizeJ20001")->text(), "---");
    Choose("ComboBox15", "GrayScale");
    Click("Button1");
    EXPECT_EQ(io_.Params().FileType, ioftJ2K);
    EXPECT_EQ(io_.Params().SamplesPerPixel, 1);
    EXPECT_EQ(io_.Params().J2000ColorSpace, 0);
}

// Leaving a page and coming back reloads it, so the unapplied B/W is gone and Apply is disabled
// again. Apply then writes 256 colours as 1 x 8, disables itself and leaves the dialog visible.
TEST_F(ParamsPreview, SwitchingPagesDropsUnappliedChangesAndApplyKeepsTheDialogOpen) {
    Open(ioftPNG, 1);
    dialog_->SetApplyVisible(true);
    EXPECT_EQ(ActiveTab(), "TabSheetPNG1");
    Choose("ComboBox10", "B/W");
    EXPECT_TRUE(Find<QPushButton>("Button4")->isEnabled());
    Pages().setCurrentWidget(Find<QWidget>("TabSheetBMP1"));
    Pages().setCurrentWidget(Find<QWidget>("TabSheetPNG1"));
    EXPECT_EQ(Find<QComboBox>("ComboBox10")->currentText(), "16M");
    EXPECT_FALSE(Find<QPushButton>("Button4")->isEnabled());
    Choose("ComboBox10", "256");
    Click("Button4");
    EXPECT_EQ(io_.Params().BitsPerSample, 8);
    EXPECT_EQ(io_.Params().SamplesPerPixel, 1);
    EXPECT_FALSE(Find<QPushButton>("Button4")->isEnabled());
    EXPECT_TRUE(dialog_->isVisible());
}

// With 4 colours and transparency on, the pick button is enabled. The picker opens with the
// result's 4-entry colour map, and a release at x 24, inside the second 16-pixel cell, picks entry
// 1.
TEST_F(ParamsPreview, TheGifTransparentColourIsPickedFromTheResultsPalette) {
    Open(ioftGIF, 2);
    Choose("ComboBox5", "4");
    Find<QCheckBox>("CheckBox4")->setChecked(true);
    EXPECT_TRUE(Find<QPushButton>("Panel3")->isEnabled());
    const std::vector<TBGRPixel> palette = dialog_->ResultView().GetAttachedIO().Params().ColorMap;
    ASSERT_EQ(palette.size(), 4u);
    // The timer fires inside the modal loop that the click below starts, so the active modal
    // widget is the picker.
    QTimer::singleShot(0, [] {
        auto* picker = dynamic_cast<TZozozUdPaletteDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Count(), 4);
        EXPECT_EQ(picker->findChild<QPushButton*>("CancelButton")->text(), "&Cancel");
        // The move selects the cell under the pointer first, and the release then picks the
        // selected entry.
        QMouseEvent move(QEvent::MouseMove, QPointF(16 + 8, 8), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(picker, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(16 + 8, 8), QPointF(), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(picker, &release);
    });
    Click("Panel3");
    EXPECT_EQ(dialog_->Cache().GIFTranspColor.Packed(), palette[1].Packed());
    Click("Button1");
    EXPECT_TRUE(io_.Params().GIFTransparent);
    EXPECT_EQ(io_.Params().BitsPerSample, 2);
    EXPECT_EQ(io_.Params().GIFTranspColor.Packed(), palette[1].Packed());
}

// At 16M colours the background button opens the platform colour dialog. The chosen RGB 10, 20, 30
// is stored as a BGR pixel, so the 30 comes first.
TEST_F(ParamsPreview, ATrueColourBackgroundIsPickedWithThePlatformsColourDialog) {
    Open(ioftPNG, 2);
    ASSERT_EQ(Find<QComboBox>("ComboBox10")->currentText(), "16M");
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->setCurrentColor(QColor(10, 20, 30));
        picker->accept();
    });
    Click("Panel1");
    EXPECT_EQ(dialog_->Cache().PNGBackground.Packed(), (TBGRPixel{30, 20, 10}.Packed()));
    Click("Button1");
    EXPECT_EQ(io_.Params().PNGBackground.Packed(), (TBGRPixel{30, 20, 10}.Packed()));
}

// One quality change records every progress value: up to 50 while saving, from 50 to 100 while
// decoding the result, then a reset to 0.
TEST_F(ParamsPreview, TheProgressBarFillsHalfWhileSavingAndTheRestWhileDecoding) {
    Open(ioftJPEG, 2);
    std::vector<int> shown;
    QObject::connect(Find<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                     [&shown](int value) { shown.push_back(value); });
    Find<QLineEdit>("Edit22")->setText("30");
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[shown.size() - 2], 100);  // the decoding finished
    EXPECT_EQ(shown.back(), 0);
    const auto saved = std::find(shown.begin(), shown.end(), 50);
    ASSERT_NE(saved, shown.end());
    // Values before the first 50 stay at or below it, and values from it up to the final reset
    // stay at or above it.
    EXPECT_TRUE(std::all_of(shown.begin(), saved, [](int value) { return value <= 50; }));
    EXPECT_TRUE(std::all_of(saved, shown.end() - 1, [](int value) { return value >= 50; }));
}

// The dialog is built by hand without LockPreviewDefault. The first show still computes once, but
// a later change leaves the size label as it was and enables Preview (Button3). Clicking Preview
// computes the smaller B/W size.
TEST_F(ParamsPreview, WithTheLockOffNothingIsComputedUntilPreviewIsPressed) {
    io_.Params().FileType = ioftPCX;
    dialog_ = std::make_unique<TfIOPreviews>();
    dialog_->IOParams = &io_.Params();
    dialog_->SourceView().SetExternalBitmap(io_.IEBitmap());
    dialog_->SetPreviewParams(2);
    dialog_->show();  // the first showing computes once
    const QString first = Find<QLabel>("CompressedSizePCX1")->text();
    EXPECT_NE(first, "---");
    Choose("ComboBox9", "B/W");
    EXPECT_EQ(Find<QLabel>("CompressedSizePCX1")->text(), first);
    EXPECT_TRUE(Find<QPushButton>("Button3")->isEnabled());
    Click("Button3");
    EXPECT_LT(Find<QLabel>("CompressedSizePCX1")->text().split(' ')[0].toInt(), first.split(' ')[0].toInt());
}

// A 0 x 0 picture gives no result: the title says so and the size label stays "---", yet OK still
// stores the typed quality.
TEST_F(ParamsPreview, AnEmptyPictureShowsNoResultButLeavesTheParametersEditable) {
    io_.IEBitmap()->Allocate(0, 0, ie24RGB);
    Open(ioftJPEG, 2);
    EXPECT_EQ(dialog_->windowTitle(), "Result can not be shown but parameters may be entered");
    EXPECT_EQ(Find<QLabel>("CompressedSizeJPEG1")->text(), "---");
    Find<QLineEdit>("Edit22")->setText("20");
    Click("Button1");
    EXPECT_EQ(io_.Params().JPEGQuality, 20);
}

// Every word index is stored for the user language as "w" plus the index, so each control's text
// shows which index and which form it uses. The forms are a trailing colon, padding spaces for
// group titles, or the bare word. Label36 keeps its fixed text, and the cancel caption gains an
// accelerator ampersand.
TEST_F(ParamsPreview, TextsComeFromTheWordTableOfTheLanguage) {
    for (uint8_t index = 0; index < kWordCount; ++index) IEStoreWord(msUser, index, QStringLiteral("w%1").arg(index).toStdString());
    TfIOPreviews dialog;
    dialog.ApplyLanguage(msUser);
    EXPECT_EQ(dialog.windowTitle(), "w37");
    // control, text: every kind of target and form of the word
    const std::vector<std::pair<const char*, QString>> cases{
        {"Label1", "w1:"},         {"Button3", "w0"},    {"Button4", "w120"},       {"GroupBox1", " w50 "},
        {"CheckBox5", "w61:"},     {"CheckBox6", "w61"}, {"Label16", "w55"},        {"Label36", "1/100 s"},
        {"Label66", "w123:"},      {"Label62", "w58:"},  {"LabelOriginalSizeTGA1", "w43:"},
        {"LabelCompressedSizeJ20001", "w44:"},
    };
    for (const auto& [name, text] : cases) {
        QObject* control = dialog.findChild<QObject*>(name);
        ASSERT_NE(control, nullptr) << name;
        const auto* group = qobject_cast<QGroupBox*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const auto* label = qobject_cast<QLabel*>(control);
        EXPECT_EQ(group ? group->title() : button ? button->text() : label->text(), text) << name;
    }
    EXPECT_EQ(dialog.CancelCaption, "&w4");
}

// With the dialog installed for DoPreviews, PXM has no page, so nothing is shown and the result is
// false. GIF opens modally on the simplified page without Apply, and OK with 16 colours stores 4
// bits. Cancel (Button2) returns false.
TEST_F(ParamsPreview, DoPreviewsShowsTheInstalledDialogModally) {
    IEInstallParamsPreviewDialog();
    io_.PreviewsParams = TZozozUdIO::ioppDefaultLockPreview;
    io_.Params().FileType = ioftPXM;
    EXPECT_FALSE(io_.DoPreviews(2));  // no page for the file type: nothing shown

    io_.Params().FileType = ioftGIF;
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<TfIOPreviews*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ActivePage(), ippGIF2);  // the simplified form by default
        EXPECT_FALSE(dialog->findChild<QPushButton*>("Button4")->isVisible());
        auto* colors = dialog->findChild<QComboBox*>("ComboBox18");
        colors->setCurrentIndex(colors->findText("16"));
        dialog->findChild<QPushButton*>("Button1")->click();
    });
    EXPECT_TRUE(io_.DoPreviews(2));
    EXPECT_EQ(io_.Params().BitsPerSample, 4);

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("Button2")->click(); });
    EXPECT_FALSE(io_.DoPreviews(2));
    // No timer is queued here, so DoPreviews has to return without a modal dialog once the handler
    // sets handled.
    io_.OnDoPreviews = [](TZozozUdIO&, bool& handled) { handled = true; };
    EXPECT_TRUE(io_.DoPreviews(2));
}

}  // namespace
}  // namespace vantrel
