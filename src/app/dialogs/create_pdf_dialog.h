#pragma once
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/main_dialogs.h"
#include "qt_support/job_runner.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vantrel {

struct TPdfPage;

// The caption of a picture in the list: the name without its folder, cut to its first 13
// characters and "..." when longer than 16.
QString PdfItemCaption(const QString& path);

// "Create PDF": collects pictures as thumbnails, lets the user order them, and writes one PDF
// with a page per picture or one PDF per picture. Pictures are re-encoded as JPEG. A picture
// that does not load is left out and named at the end; no partial document is left behind.
class TPDFFrm : public QDialog {
public:
    // pictureFilter: the open-picture filter of the main window.
    TPDFFrm(TMainDialogs dialogs, QString pictureFilter, QWidget* parent = nullptr);

    // The full paths of the list, in order.
    QStringList Files() const;
    // Adds the pictures as thumbnails, made on a worker; the ones that do not load are named in
    // one message.
    void AddFiles(const QStringList& files);
    // Whether thumbnails or documents are being made, on the dialog's job runner.
    bool Working() const { return job_.Running(); }

    // Handlers named after their components.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button6Click();
    void Button7Click();
    void Button4Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void MoveCurrent(int step);
    void ListChanged();
    void SetBusy(bool busy);
    // Runs the work on the dialog's job runner under the hourglass, the buttons off until it
    // has ended; done follows on the GUI thread when the work returned.
    void RunBusy(std::function<void()> work, std::function<void()> done);
    // Lists each file with its thumbnail, and names those without one.
    void ListThumbnails(const QStringList& files, const std::vector<std::optional<QImage>>& thumbnails);
    void CreateOneDocument();
    void CreateDocumentPerPicture();

    TMainDialogs dialogs_;
    QString pictureFilter_;
    // The folder of the first picture the open dialog last answered; the save dialog starts there.
    QString lastOpenFolder_;
    QButtonGroup* pdfGroup_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QListWidget* listView1_ = nullptr;
    QCheckBox* fullBox_ = nullptr;
    QProgressBar* proBar_ = nullptr;
    QPushButton* buttons_[7] = {};
    // Last, so that it goes first: a running job ends before what it uses.
    TJobRunner job_;
};

}  // namespace vantrel
