#pragma once
#include <vector>

#include "imaging_view/print_form.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;

namespace vantrel {

// The full-window print preview: a bar of compact controls over a large zoomable page preview,
// with a File menu. Pages are printed without leaving the window; the Close button stores the
// layout, the menu's Close does not.
class TfiePrnForm1 : public TIEPrintForm {
public:
    explicit TfiePrnForm1(QWidget* parent = nullptr);

    void ApplyLanguage(TMsgLanguage language) override;

    // ---- Handlers named after their components
    void SpeedButton11Click() { Print(); }
    void SpeedButton10Click() { PrinterSetup(); }
    void SpeedButton12Click();
    void Exit1Click() { accept(); }

    // The File menu's actions.
    QAction& Print1() const { return *print1_; }
    QAction& PrintSetup1() const { return *printSetup1_; }
    QAction& Exit1() const { return *exit1_; }

protected:
    // Nothing is drawn or printed while the window is smaller than 100 x 100.
    bool CanDraw() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildPanel();
    std::vector<QWidget*> BuildCommandButtons(QWidget& panel);
    QToolButton* AddCommandButton(QWidget& parent, const char* name);
    QMenuBar* BuildMenu();
    QAction* AddMenuAction(QMenu& menu, const char* name, const char* caption, void (TfiePrnForm1::*handler)());

    QAction* print1_ = nullptr;
    QAction* printSetup1_ = nullptr;
    QAction* exit1_ = nullptr;
    QToolButton* speedButton10_ = nullptr;
    QToolButton* speedButton11_ = nullptr;
    QToolButton* speedButton12_ = nullptr;
};

}  // namespace vantrel
