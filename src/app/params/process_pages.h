#pragma once
// The pages of the parameter dialog: their controls, the fields they are bound to and the rules
// between them.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/params/process_binding.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QMenu;
class QSlider;

namespace vantrel {

class TColorBtn;
class TDRWSpinEdit;
class TfrmProcess;

// One page of the notebook.
struct TProcessPage {
    QString caption;  // "RGB", "Comm", "Rotate", "resize", ...
    QWidget* widget = nullptr;
    std::vector<TProcessBinding> bindings;
    // Page code run after the controls were set from a record (locks, fitted sizes).
    std::function<void(const PTFuntype& params, bool isNew)> afterLoad;
    // Values a field cannot say (the watermark's font); run after the bindings stored theirs.
    std::function<void(PTFuntype& params)> store;
    // Shows the command's effect on the work bitmap; null for the pages without a preview.
    std::function<void()> preview;
    // Pairs (above, below) whose upper control was made after the lower one: Tab is to go from the
    // upper to the lower, which the dialog sets once every page is in it.
    std::vector<std::pair<QWidget*, QWidget*>> tabPairs;
};

// The controls the dialog's own code reaches outside their pages: the "Comm" range, the overlay's
// alpha box, the colours a click on the picture picks and the list of masks.
struct TProcessControls {
    TDRWSpinEdit* commValue = nullptr;
    QSlider* commBar = nullptr;
    QCheckBox* overlayAlpha = nullptr;
    TColorBtn* transColor = nullptr;
    TColorBtn* replaceOld = nullptr;
    TColorBtn* replaceNew = nullptr;
    QComboBox* masks = nullptr;
};

// Builds the eighteen pages into the dialog's notebook and keeps their bindings.
class TProcessPages {
public:
    explicit TProcessPages(TfrmProcess& form);

    std::vector<TProcessPage>& Pages() { return pages_; }
    // The page of a command name (without regard to case); the "Comm" page when none bears it.
    TProcessPage& PageOf(const std::string& commandName);
    TProcessPage& Page(const QString& caption);
    const TProcessControls& Controls() const { return controls_; }
    // The "Comm" slider's and edit's range for the command.
    void SetCommRange(const std::string& commandName);

private:
    TProcessPage& NewPage(const char* caption);
    // What every bound control calls on a change.
    std::function<void()> OnChange();

    void BuildColourPages();
    void BuildGeometryPages();
    void BuildOverlayPage();
    void BuildShiftPage();
    void BuildWatermarkPage();
    void BuildMarginPages();
    void BuildMaskAndShadowPages();
    void BuildFeatherPage();
    void BuildIfPage();
    void BuildReplaceAndGammaPages();
    void BuildCanvasPages();
    void BuildRectPage();

    TfrmProcess& form_;
    std::vector<TProcessPage> pages_;
    TProcessControls controls_;
};

}  // namespace vantrel
