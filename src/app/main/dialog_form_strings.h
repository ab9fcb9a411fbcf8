#pragma once
#include <QString>

#include "app/main/main_window.h"

namespace vantrel {

class TLanguageTemplate;

// Adds the texts of every dialog the program translates (the windows of the batch and script
// pages, the export and option dialogs, Save For Web, the script list and the About box) to the
// template. Each dialog is made, read and closed again without showing.
void ExportDialogFormStrings(TLanguageTemplate& file, const TMainDialogs& dialogs, const QString& pictureFilter);

}  // namespace vantrel
