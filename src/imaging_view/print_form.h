#pragma once
#include <QDialog>
#include <array>
#include <vector>
#include <string>

#include "imaging/io/ie_print_form_values.h"
#include "imaging/io/ie_print_layout.h"
#include "imaging/model/ie_word_table.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace vantrel {

class PrintDevice;
class TIEPrintUpDown;
class TZozozUdIO;
class TZozozUdView;

// What the print dialog and the print preview window share: the margin, size and gamma boxes
// with their up-downs, the size-mode list, the nine position buttons and the page preview, and
// the rules that turn them into a layout, a preview or a print.
class TIEPrintForm : public QDialog {
public:
    // ---- Filled by the opener before the form is shown
    TZozozUdIO* SourceIO = nullptr;
    TIEDialogsMeasureUnit MeasureUnit = ieduInches;
    std::string TaskName;
    // The opener's layout: shown when the form opens, written back when the user accepts.
    TIOPrintPreviewParams* PrintParams = nullptr;
    // Draws the annotation marks of the picture's parameters into a copy that is previewed and printed.
    bool PrintAnnotations = false;
    // The printer previewed and printed on; null for the system printer.
    PrintDevice* Printer = nullptr;

    // Every text from the library's word table.
    virtual void ApplyLanguage(TMsgLanguage language) = 0;

    // 2.54 under the centimetre units, else 1.
    double UnitFactor() const { return IEPrintUnitFactor(MeasureUnit); }
    void LoadParams();
    void StoreParams();
    // Edit1 .. Edit7 by their number.
    QLineEdit& Edit(int number) const { return *edits_.at(static_cast<size_t>(number - 1)); }
    TIEPrintUpDown& UpDown(int number) const { return *upDowns_.at(static_cast<size_t>(number - 1)); }
    QToolButton& PositionButton(int position) const { return *positions_.at(static_cast<size_t>(position)); }
    QComboBox& SizeBox() const { return *comboBox1_; }
    TZozozUdView& PreviewView() const { return *view_; }
    // The layout the controls hold now.
    TIEPrintLayout Layout() const;
    // Redraws the page preview.
    void DrawPreview();
    // Prints the page; true when the document was printed.
    bool Print();

protected:
    explicit TIEPrintForm(QWidget* parent);

    // Makes the shared controls as children of parent (their layout is the form's).
    void BuildSharedControls(QWidget& parent, bool flatPositionButtons);
    // Tab goes from the bottom margin edit through the widgets, in their order: each form lays the
    // shared controls out its own way.
    void SetTabOrderAfterMargins(const std::vector<QWidget*>& widgets);
    // The nine position buttons, top left first.
    std::vector<QWidget*> PositionButtons() const;
    // Fills the controls from PrintParams and draws the first preview; once, when first shown.
    void showEvent(QShowEvent* event) override;
    // After the controls are filled, before the first preview.
    virtual void AfterLoadParams() {}
    // The specified width and height controls are usable and shown.
    virtual void ShowSpecifiedSize(bool shown);
    // Whether the form draws or prints at all now.
    virtual bool CanDraw() const { return true; }
    void ComboBox1Change();
    // Runs the page setup of the printer, then redraws.
    void PrinterSetup();
    PrintDevice& CurrentPrinter() const;
    // Edit1 .. Edit7 as the layout reads them.
    TIEPrintFormTexts Texts() const;

    bool Loading = false;

private:
    void StepEdit(int number, int direction);

    std::array<QLineEdit*, 7> edits_{};
    std::array<TIEPrintUpDown*, 7> upDowns_{};
    std::array<QToolButton*, 9> positions_{};
    QButtonGroup* positionGroup_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    TZozozUdView* view_ = nullptr;
    bool activated_ = false;
};

}  // namespace vantrel
