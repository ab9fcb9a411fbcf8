#pragma once
#include <string>

class QWidget;

namespace vantrel {

class TLanguageTemplate;

// Translates the form from the language file (a name looked up in the user's, then the
// installed Language folder): the form takes the file's font, its caption (unless its Tag is
// skipTag) and its components' texts are replaced by their translations. A missing file leaves
// everything in English. The run-time messages are start-up's (LoadChosenLanguage).
void ApplyLanguage(QWidget& form, const std::string& languageFile, int skipTag);

// Adds the form's font, its caption (unless its Tag is skipTag), the application's title and
// every text of its components to the template, each text as key and value.
void ExportFormStrings(QWidget& form, TLanguageTemplate& file, int skipTag);

}  // namespace vantrel
