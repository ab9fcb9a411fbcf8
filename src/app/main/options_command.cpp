// The main window's Options and Manage commands.
#include "app/dialogs/options_dialog.h"
#include "app/main/main_window.h"

namespace vantrel {

static_assert(TMain::kConvertSettingsTab == TfrmOption::kConvertSettingsPage);

void TMain::ShowOptions(int page) {
    TfrmOption dialog(Dialogs, this);
    dialog.ShowOnPage(page);
    if (dialog.exec() != QDialog::Accepted) return;
    params_.LoadFromIni();
    ClearBatchScriptEntries();
    LoadScriptLists();
    UpdateMenuState();
}

}  // namespace vantrel
