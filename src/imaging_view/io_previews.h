#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

#include "imaging/model/ie_pixel_format.h"
#include "imaging/model/ie_word_table.h"
#include "imaging_view/io_previews_cache.h"
#include "imaging_view/io_previews_rules.h"
#include "platform/gdi/platform_color.h"
#include "platform/stream.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace vantrel {

struct TIOParamsVals;
class TZozozUdView;

// "Parameters Preview": the saving parameters of one format chosen while the picture is shown
// as written with them. The compressed size is counted by writing into memory (JPEG, JPEG 2000,
// which are decoded again for the result view) or into a counting stream (the other formats,
// whose look is simulated by reducing the colours of a copy). OK and Apply write the active
// page into IOParams with its file type; nothing else writes there.
//
// The opener sets the state below, attaches the picture to the source view, calls
// SetPreviewParams and shows the dialog only when that answers true. The first showing fills
// the pages and computes the preview once.
class TfIOPreviews : public QDialog {
public:
    explicit TfIOPreviews(QWidget* parent = nullptr);
    ~TfIOPreviews() override;

    // ---- State set by the opener
    TIOParamsVals* IOParams = nullptr;  // not owned; must outlive the dialog
    bool Simplified = false;
    bool LockPreviewDefault = false;
    uint8_t DitherMethod = 1;
    // Caption of the palette picker's cancel button.
    QString CancelCaption = QStringLiteral("&Cancel");

    // Takes the pages to show (TIEDialogPage bits, 1 every page, 2 the page of the parameters'
    // file type). False when only the file type's page was asked for and it has none.
    bool SetPreviewParams(uint16_t pages);
    // Texts from the word table.
    void ApplyLanguage(TMsgLanguage language);
    // The Apply button, hidden unless the opener asks for it.
    void SetApplyVisible(bool visible);

    // ---- Pages
    // IOParams into the page cache, and the cache into the active page's controls.
    void LoadParams();
    void ShowParams();
    // Encodes the picture with the active page's parameters; shows the size and the result.
    // Nothing before the first showing.
    void ComputePreview();
    std::optional<TIOPreviewsPage> ActivePage() const;
    const TIOPreviewsCache& Cache() const { return cache_; }
    // The TIFF LZW encoder is installed: the compression lists hold "LZW".
    static bool HasLZW();

    TZozozUdView& SourceView() { return *source_; }
    TZozozUdView& ResultView() { return *result_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Form building (io_previews_form.cpp)
    void BuildForm();
    QWidget* BuildViews();
    QWidget* BuildButtons();
    void BuildPages();
    QWidget* BuildJpegPage();
    QWidget* BuildSimpleJpegPage();
    QWidget* BuildTiffPage();
    QWidget* BuildSimpleTiffPage();
    QWidget* BuildGifPage();
    QWidget* BuildSimpleGifPage();
    QWidget* BuildBmpPage();
    QWidget* BuildPcxPage();
    QWidget* BuildPngPage();
    QWidget* BuildTgaPage();
    QWidget* BuildJ2000Page();
    void ConnectPages();
    void ConnectJpegPages();
    void ConnectTiffAndGifPages();
    void ConnectOtherPages();

    // Activation and page switching (io_previews.cpp)
    void Activate();
    void ShowPages();
    void CompactSimplifiedPages();
    void FillCompressionCombos();
    void PageChanged();
    void FitPageArea();
    TIOPreviewsPage PageAt(int index) const;
    // The page's name without "TabSheet": the suffix of its size labels' names.
    QString PageKey(int index) const;
    int IndexOf(TIOPreviewsPage page) const;

    // Cache to controls (io_previews_show.cpp)
    void ShowJpegPages();
    void ShowTiffPages();
    void ShowGifPages();
    void ShowOtherPages();
    void SetSizeText(const char* kind, const QString& text);

    // Change events (io_previews_events.cpp)
    void Edit22Change();
    void TrackBar13Change();
    void Edit16Change();
    void TrackBar2Change();
    void Edit15Change();
    void TrackBar1Change();
    void ComboBox2Click(QObject* sender);
    void ComboBox16Change(QObject* sender);
    void ComboBox5Click();
    void ComboBox18Change();
    void ComboBox6Change();
    void ComboBox8Change();
    void ComboBox10Change();
    void ComboBox14Click();
    // After a change: the preview when it affects the file and the lock is on; Apply enabled.
    void Changed(bool affectsFile);

    // Colour panels (io_previews_colors.cpp)
    // From the result's palette when it has one (for GIF computed first), else from the
    // platform's colour dialog; the colour goes to the panel and the cache.
    void PickColor(const char* panel, TBGRPixel& cached, bool computeFirst);
    bool PickFromPalette(PlatformColor& color);
    void ShowPanelColor(const char* panel, TBGRPixel color);

    // Preview (io_previews_compute.cpp)
    void ComputeDecodedPreview(TIOPreviewsPage page);
    void ComputeSimulatedPreview(TIOPreviewsPage page);
    void SimulateColors(TIOPreviewsPage page);
    void SaveForCount(TIOPreviewsPage page, TStream& stream);
    void ShowProgress(int percent);
    void CoupleResultView();

    // OK and Apply
    void WriteActivePage();
    void Button1Click();
    void Button4Click();

    template <class Widget>
    Widget* Control(const char* name) const {
        return findChild<Widget*>(QString::fromLatin1(name));
    }

    TZozozUdView* source_ = nullptr;
    TZozozUdView* result_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QCheckBox* lock_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* apply_ = nullptr;

    QString caption_;  // the form's caption while the result shows
    TIOPreviewsCache cache_;
    uint16_t pageSet_ = 0;
    bool controlsReady_ = false;
    bool activated_ = false;
    int progressOffset_ = 0;
    int progressDivisor_ = 1;
};

}  // namespace vantrel
