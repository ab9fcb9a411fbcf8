// The progress window with the report of a finished batch of three files: a conversion
// (PROGRESS_AFTER_RENAME 0) or a rename (1).
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/progress/pro_win.h"
#include "conversion/batch_engines.h"
#include "conversion/batch_list.h"
#include "conversion/iparams.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "platform/progress_window.h"
#include "platform/string_list.h"
#include "screenshots/desktop_scene.h"

// The scene needs at least three pictures from PrepareDesktopScene, since both branches below read
// pictures[0] to pictures[2].
void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto window = std::make_unique<vantrel::TProWin>();
    vantrel::TProWin* proWin = window.get();
    // Ownership passes to InstallProgressWindow here, so proWin is the only handle left to the
    // window; installing nullptr on quit releases it.
    vantrel::InstallProgressWindow(std::move(window));
    // The window goes while the application object still lives.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { vantrel::InstallProgressWindow(nullptr); });
    // PROGRESS_AFTER_RENAME picks the report at build time: 1 renames three rows, 0 converts three
    // files.
    if (PROGRESS_AFTER_RENAME) {
        vantrel::TBatchList rows;
        for (int i = 0; i < 3; ++i) vantrel::AddFileToBatchList(pictures[i].toStdString(), rows);
        vantrel::BatchRename(rows, "Holiday###", 1);
    } else {
        vantrel::TStringList files;
        for (int i = 0; i < 3; ++i) files.Add(pictures[i].toStdString());
        vantrel::TIParams params;
        params.LoadFromIni();
        // The output folder is made under the scratch home before it is set, overriding whatever
        // path the settings file loaded at 437 held.
        QDir(home.path()).mkpath("out");
        params.OutputPath = home.filePath("out/").toStdString();
        params.CanRename = false;
        vantrel::BatchConvert(3, files, params);
    }
    proWin->move(120, 100);
    vantrel::screenshots::CheckShownWhole(*proWin);
    // An empty string passes the check; fewer than three report lines gives the message.
    CheckScreenshotScene([proWin] {
        return proWin->ReportLines().size() >= 3 ? QString() : QStringLiteral("the report does not list the three files");
    });
}
