#pragma once
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vantrel {

class TDRWSpinEdit;

// The size a percentage of the original gives: Round(side x percent) div 100 (halves to even).
int PercentOfSide(int side, double percent);

// The "Resize" tab ("ts2"): width and height edits, "Lock" keeping the original's proportions
// with the percent box, the filter list and "Apply".
class TWebResizePanel : public QWidget {
    Q_OBJECT
public:
    explicit TWebResizePanel(QWidget* parent = nullptr);

    // The loaded picture's size (the base of the percentages and proportions) and the size the
    // edits show.
    void SetOriginalSize(int width, int height);
    void ShowSize(int width, int height);
    int TargetWidth() const;
    int TargetHeight() const;
    int Filter() const;

    // The handlers of the controls, also run by tests.
    void cbb1Change();
    void resizewEdtChange();
    void resizehEdtChange();
    void chkKeepBoxClick();

    // Apply with the edits' size and the filter.
    std::function<void(int width, int height, int filter)> OnApply;
    // The size the source has now (for "Lock" resetting the edits).
    std::function<QSize()> CurrentSize;

private:
    void SetPercentText(double percent);

    TDRWSpinEdit* widthEdit_;
    TDRWSpinEdit* heightEdit_;
    QCheckBox* keepBox_;
    QComboBox* percentBox_;
    QComboBox* filterBox_;
    QPushButton* applyButton_;
    int originalWidth_ = 0;
    int originalHeight_ = 0;
};

}  // namespace vantrel
