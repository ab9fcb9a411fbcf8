/*
 * Fills a language template with the texts of each translatable dialog, one dialog at a time in
 * the order listed. ExportForm builds a dialog on the stack from the given arguments and passes it
 * to ExportFormStrings under kUntranslatedTag. The dialog is destroyed as soon as that call
 * returns.
 */
#include "app/main/dialog_form_strings.h"

#include "app/dialogs/about_box.h"
#include "app/dialogs/art_setting_dialog.h"
#include "app/dialogs/ascii_dialog.h"
#include "app/dialogs/create_pdf_dialog.h"
#include "app/dialogs/create_slideshow_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/dialogs/script_list_dialog.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "app/params/frm_process.h"
#include "app/web/web_img.h"

namespace vantrel {
namespace {

// The arguments go unchanged to the dialog's constructor, so each call must pass exactly what that
// dialog's constructor takes; the script list, for example, gets an empty TScriptListHost.
template <typename Form, typename... Arguments>
void ExportForm(TLanguageTemplate& file, Arguments&&... arguments) {
    Form form(std::forward<Arguments>(arguments)...);
    ExportFormStrings(form, file, kUntranslatedTag);
}

}  // namespace

void ExportDialogFormStrings(TLanguageTemplate& file, const TMainDialogs& dialogs, const QString& pictureFilter) {
    ExportForm<TfrmProcess>(file);
    ExportForm<TWebImg>(file);
    ExportForm<TArtSetting>(file, dialogs);
    ExportForm<Tfrm_ctExe>(file, dialogs);
    ExportForm<TfrmOption>(file, dialogs);
    ExportForm<TScriptListDlg>(file, dialogs, TScriptListHost{});
    ExportForm<TdlgASCII>(file, dialogs);
    ExportForm<TPDFFrm>(file, dialogs, pictureFilter);
    ExportForm<TAboutBox>(file);
}

}  // namespace vantrel
