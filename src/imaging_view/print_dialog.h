#pragma once
#include "imaging_view/print_form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vantrel {

// "Print": margins, position, size mode, gamma and (for the selectable units) the unit, beside a
// preview of the whole page that follows every change. OK prints the page, then stores the
// layout and closes.
class TfiePrnForm2 : public TIEPrintForm {
public:
    explicit TfiePrnForm2(QWidget* parent = nullptr);

    void ApplyLanguage(TMsgLanguage language) override;
    TMsgLanguage Language() const { return language_; }
    void UpdateUnitLabels();

    // ---- Handlers named after their components
    void Button1Click();
    void Button4Click() { PrinterSetup(); }
    void ComboBox2Change();

protected:
    void AfterLoadParams() override;
    void ShowSpecifiedSize(bool shown) override;

private:
    QGroupBox* AddMarginsGroup();
    QGroupBox* AddPositionGroup();
    QGroupBox* AddSizeGroup();
    QGroupBox* AddGammaGroup();
    QGroupBox* AddUnitsGroup();
    QGroupBox* AddPreviewGroup();
    QLabel* AddLabel(QWidget& parent, const char* name, const char* text);

    TMsgLanguage language_ = msEnglish;
    QGroupBox* groupBox1_ = nullptr;
    QGroupBox* groupBox2_ = nullptr;
    QGroupBox* groupBox3_ = nullptr;
    QGroupBox* groupBox4_ = nullptr;
    QGroupBox* groupBox5_ = nullptr;
    QGroupBox* groupBox6_ = nullptr;
    QComboBox* comboBox2_ = nullptr;
    std::array<QLabel*, 10> labels_{};
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* button4_ = nullptr;
};

}  // namespace vantrel
