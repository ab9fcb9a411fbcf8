// The parameters preview dialog on the sample sunset: the full JPEG page at quality 10, the
// result view showing the blocks of the picture decoded again.
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>

#include "support/build_tree.h"
#include "coding/lzw_coders.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "imaging/io/zozozud_io.h"
#include "imaging_view/io_previews.h"
#include "imaging_view/zozoz_ud_view.h"

void ShowScreenshotScene() {
    using namespace vantrel;
    InstallLzwCoders();
    static TZozozUdIO io;
    io.LoadFromFile((vantrel::testing::SourceTree() / "resources/samples/sunset.jpg").string());
    if (io.Aborting) {
        std::fprintf(stderr, "cannot read the sample sunset.jpg\n");
        std::exit(1);
    }
    auto* dialog = new TfIOPreviews;
    dialog->IOParams = &io.Params();
    dialog->LockPreviewDefault = true;
    dialog->ApplyLanguage(msEnglish);
    dialog->SetApplyVisible(true);
    dialog->SourceView().SetExternalBitmap(io.IEBitmap());
    dialog->SetPreviewParams(2);
    dialog->move(120, 80);
    dialog->show();
    dialog->findChild<QLineEdit*>(QStringLiteral("Edit22"))->setText(QStringLiteral("10"));
    vantrel::screenshots::CheckShownWhole(*dialog);
}
