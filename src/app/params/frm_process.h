#pragma once
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversion/script/script_params.h"
#include "engine/fast_dib.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QStackedWidget;

namespace vantrel {

struct TProcessControls;
class TProcessPages;
class TProcessPicture;

// The dialog that sets the parameters of one script command: the command's page of controls,
// a "Before" and an "After" picture of a reduced copy of the image that follows every change,
// and OK, which leaves the command's values in Params.
class TfrmProcess : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewBox = 220;

    explicit TfrmProcess(QWidget* parent = nullptr);
    ~TfrmProcess() override;

    // Set by the caller before each use (see PrepareProcessDialog).
    QImage SourceBitmap;  // the reduced before-picture, 24 bits
    std::string EditorFileName;
    std::string CommandName;  // lower case, selects the page
    std::string CommandLine;  // edit mode only
    bool IsNewCommand = true;
    int CommandRow = -1;
    int ImageWidth = 0;
    int ImageHeight = 0;
    int PreviewBox = kPreviewBox;
    double PreviewScale = 1;
    double PreviewScaleX = 1;
    double PreviewScaleY = 1;
    // Called with the target size of an accepted resize: the editor's working image size.
    std::function<void(int width, int height)> OnWorkingSize;

    PTFuntype Params;
    PTFuntype EditParams;
    std::string MaskFolder;
    TQxDIB WorkDIB;

    bool PickingTransColor = false;
    bool PickingOldColor = false;
    bool PickingNewColor = false;
    bool Dragging = false;
    QPoint Drag;

    // Sets every control for CommandName (defaults or the parsed CommandLine) and shows the
    // first preview; what showEvent runs, callable by tests without showing.
    void FormShow();
    // The OK rules: answers whether the dialog may close with OK (it then has).
    bool OKbtnClick();
    // The line the accepted values make.
    std::string ResultLine() const;
    // The page shown, by its caption.
    QString CurrentPage() const;

    // Preview machinery.
    void RefreshPreview();
    void ShowAfter(const QImage& image);
    void CenterPreview();
    void StoreControls();
    // A control's value changed: store the page and refresh the preview (not while loading).
    void ControlChanged();
    // Ends the three colour-picking modes.
    void EndPicking();
    TProcessPicture& DstImg() const { return *dstImg_; }
    TProcessPicture& SrcImg() const { return *srcImg_; }
    QFrame& DstImgBox() const { return *dstImgBox_; }
    bool IsLoading() const { return loading_; }
    // The box around the page, titled with the command's caption.
    QGroupBox& PageBox() const { return *groupBox_; }
    const TProcessControls& Controls() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TProcessPages;
    void BuildForm();
    void BuildButtonRow();
    void ListMasks();
    void ShowPage(const std::string& name);
    // Sizes the dialog for the page shown and centres it again.
    void PlaceForPage();
    void LoadControls(const PTFuntype& params);
    bool AcceptResize();
    bool LineValuesAreCarried();

    QFrame* previewpan_ = nullptr;
    QFrame* srcBox_ = nullptr;
    QFrame* dstImgBox_ = nullptr;
    TProcessPicture* srcImg_ = nullptr;
    TProcessPicture* dstImg_ = nullptr;
    QGroupBox* groupBox_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    QPushButton* okButton_ = nullptr;
    std::unique_ptr<TProcessPages> pages_;
    bool loading_ = true;  // no preview while the form is built or its controls are set
};

}  // namespace vantrel
