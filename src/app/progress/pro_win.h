#pragma once
#include <QDialog>
#include <functional>
#include <map>

#include "platform/progress_window.h"

class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vantrel {

// The report window of every batch run: the engines write their header, a line per file and
// the totals into Report, step ProBar and learn of Stop and Close through the stop handler.
// A batch runs on a job's worker: what it does to the window there reaches the GUI thread as
// queued calls in their order, and what it reads waits for the GUI thread, so the window stays
// responsive and a Stop click raises the run's stop token at once. While shown it is
// application-modal, so no other window takes input during the run. The auto-close box is read
// from [Main] AutoClosePro when the window shows and written there when it closes.
class TProWin : public QDialog, public ProgressWindow {
    Q_OBJECT
public:
    explicit TProWin(QWidget* parent = nullptr);

    void ClearReport() override;
    void AddReportLine(std::string_view line) override;
    // The note becomes the line's tool tip.
    void AddFileReportLine(std::string_view line, std::string_view note) override;
    std::vector<std::string> ReportLines() const override;

    void SetProgressMin(int value) override;
    void SetProgressMax(int value) override;
    void SetProgressPosition(int value) override;
    int ProgressMin() const override;
    int ProgressMax() const override;
    int ProgressPosition() const override;
    void StepProgress() override;

    void SetRunState(std::string_view title, bool running) override;
    void SetCopyEnabled(bool enabled) override;
    void SetOutputFolderEnabled(bool enabled) override;
    void SetOutputFolder(std::string folder) override;
    bool AutoClose() const override;

    void Show() override;
    void Close() override;

    // Nothing to do: the GUI thread handles the window's input as it comes.
    void ProcessMessages() override {}
    void SetStopHandler(std::function<void()> handler) override;

    // The folder "Output Folder" opens.
    std::string OutputFolder;

    // The handlers of the buttons.
    void Button1Click();
    void Button2Click();
    void copybtnClick();
    void outputbtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { close(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void RequestStop();
    // The note of the report line under the point of the report's viewport, if any.
    QString NoteAt(QPoint point) const;

    QPlainTextEdit* report_;
    QProgressBar* proBar_;
    QPushButton* stopButton_;
    QPushButton* closeButton_;
    QCheckBox* autoClose_;
    QPushButton* copyButton_;
    QPushButton* outputButton_;
    std::function<void()> stopHandler_;
    // Centred on the screen the first time it shows; where the user put it afterwards.
    bool placed_ = false;
    // Notes by report line number.
    std::map<int, QString> notes_;
};

}  // namespace vantrel
