#pragma once
#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>

#include "app/desktop/main_dialogs.h"
#include "qt_support/job_runner.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;

namespace vantrel {

class FileLauncher;

// "Create ASCII Picture": a picture, an output format with its mode, and the writer run.
class TdlgASCII : public QDialog {
public:
    explicit TdlgASCII(TMainDialogs dialogs, QWidget* parent = nullptr);
    ~TdlgASCII() override;

    // The output formats, in the order of their check boxes.
    enum Format { kHtml = 0, kText = 1, kRtf = 2 };

    // Opens the picture for the preview (loaded on a worker); an unreadable one is reported and
    // leaves Create off.
    void OpenPicture(const QString& fileName);
    // Checks the format's box, unchecks the others and enables only its mode group.
    void ChooseFormat(Format format);

    // Opens the finished file; tests put their own in place.
    FileLauncher* Launcher;

    // Whether the picture is being written, on the dialog's job runner.
    bool Writing() const { return job_.Running(); }

    // Handlers named after their components. Create writes on a worker, Create off meanwhile.
    void Button1Click();
    void Button4Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    // The format's box of modes into modeBoxes_, its buttons into modeGroups_.
    void BuildModeGroup(int format);

    TMainDialogs dialogs_;
    std::unique_ptr<FileLauncher> defaultLauncher_;
    QString source_;
    QImage asciiPicture_;
    QCheckBox* formatChecks_[3] = {};
    QGroupBox* modeBoxes_[3] = {};
    QButtonGroup* modeGroups_[3] = {};
    QWidget* imgBox_ = nullptr;
    QCheckBox* cbAutoOpen_ = nullptr;
    QProgressBar* proBar_ = nullptr;
    QPushButton* button4_ = nullptr;
    // Last, so that it goes first: a running write ends before what it uses.
    TJobRunner job_;
};

}  // namespace vantrel
