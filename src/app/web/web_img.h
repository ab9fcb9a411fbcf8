#pragma once
#include <QColor>
#include <QDialog>
#include <QSize>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "export/web_image_pipeline.h"
#include "qt_support/handler_guard.h"
#include "qt_support/job_runner.h"
#include "qt_support/wait_cursor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace vantrel {

class TDRWSpinEdit;
class TDRWTrackBarEdit;
class TWebPaletteGrid;
class TWebPreviewImage;
class TWebPreviewPanel;
class TWebResizePanel;

// The dialogs the Save For Web window opens; tests put their own answers in their place. An
// empty answer (or none) is Cancel.
struct TWebImgDialogs {
    std::function<QString(const QString& folder, const QString& name, const QString& filter, const QString& suffix)>
        SaveFile;
    std::function<QString(const QString& filter)> OpenFile;
    // The colour dialog, starting at the colour (also its first custom colour).
    std::function<std::optional<QColor>(QColor initial)> PickColor;
};

// The Save For Web window: the output type and its settings, the "Original", "Optimized" and
// "2-Up" previews with zoom and panning, the estimated size and download time, the palette grid
// with its tools, resizing from the loaded picture, and saving. The work is the pipeline's; the
// window binds its controls to it. A step that changes the picture (an optimisation, a resize)
// runs on a worker, one after another in the order asked, and its result is shown when it ends;
// meanwhile what the controls ask waits for it, in order, and the palette grid holds still.
class TWebImg : public QDialog {
    Q_OBJECT
public:
    // The settings pages of "typebook".
    static constexpr int kColorMapPage = 0;
    static constexpr int kJpegPage = 1;
    static constexpr int kWbmpPage = 2;
    // The preview pages of "Page".
    static constexpr int kOriginalPage = 0;
    static constexpr int kOptimizedPage = 1;
    static constexpr int kTwoUpPage = 2;

    explicit TWebImg(QWidget* parent = nullptr);
    ~TWebImg() override;

    // Loads the picture and shows it optimised; false (the window unchanged) when it cannot be
    // loaded. Called before the window is shown, to give the answer at once: the picture loads in
    // place, on the calling thread; it is an error while a step runs.
    bool OpenImage(const std::string& fileName);
    // From a step's start until it and every step asked after it have ended.
    bool Stepping() const { return steps_.Running(); }

    TWebImgDialogs Dialogs;
    TWebImagePipeline& Pipeline() { return pipeline_; }
    TWebPaletteGrid& PaletteGrid() const { return *paletteGrid_; }
    int ZoomPercent() const { return zoomPercent_; }

    // ---- Handlers named after their components
    void savetypeClick(int index);
    void ColorBoxClick(int index);
    void ColorBoxEnter();
    void creduClick(int index);
    void interdClick();
    void DitherBoxTrackChanged();
    void OptimizeJpegFromControls();
    void wbmp_ditherboxChanged();
    void speedboxClick();
    void Button1Click();
    void PageChange();
    void SetZoom(int percent);
    void btn1Click(int width, int height, int filter);
    // The palette tools: Edit, Delete, Add, Save Palette, Load Palette, Transparent, Snap.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();

    // The labels of an entry; "--" for an index outside the entries.
    void ShowPaletteEntry(int index);
    // Over an optimised preview with the colour-map page shown: the entry of the colour under
    // the mouse is shown and framed.
    void LookUpPreviewColor(TWebPreviewImage& image, QPoint point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, in web_img.cpp.
    QWidget* BuildPreviewPages();
    QWidget* BuildStatusLine();
    QWidget* BuildSettingsTabs();
    QWidget* BuildColorMapPage();
    QWidget* BuildJpegPage();
    QWidget* BuildWbmpPage();
    QWidget* BuildColorsTab();
    QWidget* BuildOutputTypeBox();
    QWidget* BuildButtons();
    void BuildZoomMenu();
    void ConnectControls();

    // After every change: the controls show the pipeline's state.
    void ShowPipelineState();
    void ShowSettingsPage();
    void ShowEstimate();
    void ShowColorCount();
    void ShowPreview();
    void LayoutViews();
    void ResetViews();
    void SetCaptionFor(const std::string& fileName, int64_t bytes, const char* unitSeparator);
    // Runs the pipeline step on the worker under the wait cursor once the steps asked before it
    // have ended; then, on this thread, shows the result and runs then.
    void RunStep(std::function<void()> step, std::function<void()> then = {});
    // Runs the action now, or, while a step runs, after it and the actions waiting before it.
    void WhenIdle(std::function<void()> action);
    void RunWaiting();
    void StepEnded(const QString& failure);
    // A control's handler that waits for the running step.
    template <typename Handler>
    auto Held(Handler handler) {
        return Guarded([this, handler](auto... arguments) {
            WhenIdle([handler, arguments...] { handler(arguments...); });
        });
    }
    // Palette tools' helpers (web_img_palette_tools.cpp).
    void Reoptimize(std::function<void()> then = {});
    void OptimizeWithColorMap(std::function<void()> then = {});
    void KeepUserPalette();
    bool SelectionValid() const;

    TWebImagePipeline pipeline_;
    int zoomPercent_ = 100;

    QComboBox* saveType_ = nullptr;
    QCheckBox* deleteOriginal_ = nullptr;
    QTabWidget* settingsTabs_ = nullptr;
    QWidget* colorsTab_ = nullptr;
    QStackedWidget* typeBook_ = nullptr;
    QComboBox* colorBox_ = nullptr;
    QComboBox* paletteType_ = nullptr;
    QCheckBox* interlaced_ = nullptr;
    TDRWTrackBarEdit* ditherBox_ = nullptr;
    TDRWSpinEdit* jpegQuality_ = nullptr;
    QSlider* jpegQualityBar_ = nullptr;
    TDRWSpinEdit* jpegSmoothing_ = nullptr;
    QSlider* jpegSmoothingBar_ = nullptr;
    QCheckBox* jpegProgressive_ = nullptr;
    QCheckBox* jpegHuffman_ = nullptr;
    QSlider* wbmpDither_ = nullptr;
    QLabel* wbmpLabel_ = nullptr;
    QTabWidget* previewPages_ = nullptr;
    TWebPreviewPanel* originalPanel_ = nullptr;
    TWebPreviewPanel* optimizedPanel_ = nullptr;
    TWebPreviewPanel* originalPanel2_ = nullptr;
    TWebPreviewPanel* optimizedPanel2_ = nullptr;
    QLabel* fileSizeLabel_ = nullptr;
    QLabel* downtimeLabel_ = nullptr;
    QComboBox* speedBox_ = nullptr;
    QLabel* imageInfo_ = nullptr;
    QToolButton* zoomButton_ = nullptr;
    QMenu* zoomMenu_ = nullptr;
    TWebPaletteGrid* paletteGrid_ = nullptr;
    QLabel* paletteLabels_[5] = {};
    TWebResizePanel* resizePanel_ = nullptr;
    // The source's size as last shown, for the resize panel while a step may change it.
    QSize sourceSize_;

    std::deque<std::function<void()>> waiting_;
    std::optional<TWaitCursor> waitCursor_;
    // Last, so that it goes first: a step still running is stopped and waited for while the
    // pipeline lives.
    TJobRunner steps_;
};

}  // namespace vantrel
