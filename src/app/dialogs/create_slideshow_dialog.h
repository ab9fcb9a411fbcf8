#pragma once
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <filesystem>

#include "app/desktop/main_dialogs.h"
#include "qt_support/job_runner.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vantrel {

class TColorBtn;
class TDRWSpinEdit;
struct TSlideShowSettings;

// "Create Slideshow": a list of pictures, the show's options (kept in [CreateExeDlg] of the
// settings file) and the target file; Create writes a self-running slide show.
class Tfrm_ctExe : public QDialog {
public:
    explicit Tfrm_ctExe(TMainDialogs dialogs, QWidget* parent = nullptr);
    ~Tfrm_ctExe() override;

    // Fills the list and refreshes the caption and Create.
    void SetFiles(const QStringList& files);
    QStringList Files() const;
    // The settings block the options give for the list.
    TSlideShowSettings Settings() const;

    // The viewer program written at the head of every show.
    std::filesystem::path Stub;

    // Handlers named after their components.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button6Click();
    void Clear1Click();
    // Writes the slide show on a worker, Create off meanwhile.
    void Button4Click();
    // Whether the slide show is being written, on the dialog's job runner.
    bool Writing() const { return job_.Running(); }
    void ListBox1Click();
    void edt_dissleepChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildListGroup();
    QWidget* BuildOptions();
    void MoveCurrent(int step);
    void ListChanged();
    // Tells of the pictures left out and offers to start the show written to target; says why
    // when it cannot start.
    void ReportWritten(int skipped, const QString& target);
    void LoadSettings();
    void SaveSettings() const;

    TMainDialogs dialogs_;
    QImage preview_;
    QGroupBox* groupList_ = nullptr;
    QListWidget* listBox1_ = nullptr;
    QWidget* imgBox_ = nullptr;
    QComboBox* cbLtBtn_ = nullptr;
    QComboBox* cbRtBtn_ = nullptr;
    TDRWSpinEdit* edtDisSleep_ = nullptr;
    QLabel* label4_ = nullptr;
    TColorBtn* cbBkColor_ = nullptr;
    QComboBox* cbCompress_ = nullptr;
    QCheckBox* cbAutoPlay_ = nullptr;
    QCheckBox* cbHideCur_ = nullptr;
    QCheckBox* cbDisRandom_ = nullptr;
    QProgressBar* proBar_ = nullptr;
    QPushButton* button4_ = nullptr;
    // Last, so that it goes first: a running write ends before what it uses.
    TJobRunner job_;
};

}  // namespace vantrel
