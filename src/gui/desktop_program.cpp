#include "gui/desktop_program.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/create_slideshow_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "app/web/web_img.h"
#include "app/web/web_img_dialogs.h"
#include "conversion/load_image.h"
#include "conversion/startup.h"
#include "platform/forced_stop_cleanup.h"
#include "platform/message_box.h"
#include "platform/picture_memory_reuse.h"
#include "qt_support/handler_guard.h"
#include "qt_support/job_runner.h"
#include "qt_support/program_icon.h"
#include "qt_support/qt_clipboard.h"
#include "qt_support/qt_message_boxes.h"

namespace vantrel {

namespace {

// The Qt services in place for the scope; the terminal's come back at its end, while the
// application object still lives.
class TDesktopServices {
public:
    TDesktopServices() {
        auto window = std::make_unique<TProWin>();
        proWin_ = window.get();
        InstallProgressWindow(std::move(window));
        InstallMessageBoxes(std::make_unique<QtMessageBoxes>());
        InstallClipboard(std::make_unique<QtClipboard>());
    }
    ~TDesktopServices() {
        InstallClipboard(nullptr);
        InstallMessageBoxes(nullptr);
        InstallProgressWindow(nullptr);
    }
    TDesktopServices(const TDesktopServices&) = delete;
    TDesktopServices& operator=(const TDesktopServices&) = delete;

    TProWin& ProWin() const { return *proWin_; }

private:
    TProWin* proWin_ = nullptr;
};

// Shows the main window and runs the event loop until it closes; starts the program again when
// a new language asked for it.
int RunMainWindow(TProWin& proWin, const std::string& picture, const std::string& script = {}) {
    TMain main(proWin, picture);
    if (!script.empty()) RunGuarded([&] { main.OpenScript(script); });
    main.show();
    QApplication::exec();
    if (main.RestartRequested()) QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    return kExitOk;
}

// "-batchconv" and "-batchscript": the batch runs on the job runner, as the main window's does,
// while the event loop serves the progress window; the window then stays up as the program's
// main window until it is closed (unless auto-close closed it). A run that ended on an error
// counts as failed.
TBatchTotals RunBatchInProgressWindow(const TProWin& proWin, const TBatchRun& batch) {
    TBatchTotals totals;
    {
        TJobRunner job;
        QEventLoop running;
        QObject::connect(&job, &TJobRunner::Finished, &running, [&](const QString& failure) {
            if (!failure.isEmpty()) ++totals.Failed;
            running.quit();
        });
        auto stop = std::make_shared<TStopToken>();
        job.Start([&totals, &batch, stop] { totals = batch(stop); }, stop);
        running.exec();
    }
    if (proWin.isVisible()) QApplication::exec();
    return totals;
}

// "-optweb": the Save For Web window as the program's main window.
int RunSaveForWeb(const std::string& picture) {
    if (IsImageTooLarge(picture)) return kExitFileFailed;
    TWebImg window;
    window.Dialogs = DesktopWebImgDialogs(window);
    if (!window.OpenImage(picture)) return kExitFileFailed;
    window.exec();
    return kExitOk;
}

}  // namespace

int RunDesktopProgram(int argc, char** argv) {
    KeepFreedPictureMemory();
    InstallForcedStopCleanup();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size()));
    // Every window of the program shows its icon, unless it names one of its own.
    QApplication::setWindowIcon(ProgramIcon());
    const TDesktopServices services;
    TDesktopStartup& hooks = DesktopStartup();
    hooks.OpenMainWindow = [&] { return RunMainWindow(services.ProWin(), {}); };
    hooks.OpenPicture = [&](const std::string& picture) { return RunMainWindow(services.ProWin(), picture); };
    hooks.OpenScript = [&](const std::string& script) { return RunMainWindow(services.ProWin(), {}, script); };
    hooks.OpenSaveForWeb = RunSaveForWeb;
    hooks.RunBatch = [&](const TBatchRun& batch) { return RunBatchInProgressWindow(services.ProWin(), batch); };
    hooks.CreateSlideShow = [](const std::vector<std::string>& pictures) {
        Tfrm_ctExe dialog(FileDialogs(nullptr));
        QStringList files;
        for (const std::string& picture : pictures) files << QString::fromStdString(picture);
        dialog.SetFiles(files);
        dialog.exec();
        return kExitOk;
    };
    hooks.ShowOptions = [](int page) {
        TfrmOption dialog(FileDialogs(nullptr));
        dialog.ShowOnPage(page);
        dialog.exec();
        return kExitOk;
    };
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status = ProgramMain(args);
    hooks = {};
    return status;
}

}  // namespace vantrel
