/*
 * Applies a language file to a form, or exports a form's texts to a template. Both hand
 * WalkFormTexts a rule: applying answers the file's translation of each text, while exporting
 * records each text and hands it back unchanged. The form's own caption is handled here because
 * the walk visits only its descendants.
 */
#include "app/language/apply_language.h"

#include <QWidget>

#include "app/language/component_texts.h"
#include "app/language/form_texts.h"
#include "conversion/script/language_file.h"
#include "conversion/script/language_template.h"
#include "platform/message_box.h"
#include "platform/user_folder.h"

namespace vantrel {

namespace {

void ApplyFont(QWidget& form, const TLanguageFile& file) {
    QFont font = form.font();
    font.setFamily(QString::fromStdString(file.FontName(font.family().toStdString())));
    // A font sized in pixels reports a point size of -1, so the minimum language size is offered
    // as the fallback instead.
    const int size = font.pointSize() > 0 ? font.pointSize() : kMinLanguageFontSize;
    font.setPointSize(file.FontSize(size));
    form.setFont(font);
}

}  // namespace

void ApplyLanguage(QWidget& form, const std::string& languageFile, int skipTag) {
    const TLanguageFile file(FindLanguageFile(languageFile));
    const auto translate = [&file](const QString& text) {
        return QString::fromStdString(file.Translate(text.toStdString()));
    };
    // The font is set before the walk, which reads the form's font for tool bars and group bars.
    ApplyFont(form, file);
    if (ComponentTag(form) != skipTag) form.setWindowTitle(translate(form.windowTitle()));
    WalkFormTexts(form, skipTag, translate);
}

void ExportFormStrings(QWidget& form, TLanguageTemplate& file, int skipTag) {
    const auto add = [&file](const QString& text) {
        file.AddString(text.toStdString());
        return text;
    };
    file.SetFont(form.font().family().toStdString(), form.font().pointSize());
    if (ComponentTag(form) != skipTag) add(form.windowTitle());
    // The application's title goes into every template, whatever the form's caption is.
    file.AddString(kApplicationTitle);
    WalkFormTexts(form, skipTag, add);
}

}  // namespace vantrel
