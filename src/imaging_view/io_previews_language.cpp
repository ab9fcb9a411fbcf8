// The parameters preview dialog's texts in the library's languages.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "imaging_view/io_previews.h"

namespace vantrel {
namespace {

// How a word appears on its control.
enum TWordForm : uint8_t { wfPlain, wfColon, wfBlanks };

// Name is the control's object name, Word is the index passed to IELookupWord, and Form is how the
// word is decorated. For example, {"Label1", 1, wfColon} shows word 1 followed by ':'.
struct TControlWord {
    const char* Name;
    uint8_t Word;
    TWordForm Form;
};

// Several controls share one word, such as the many "Colors:" labels. A name that no child carries
// makes findChild return nullptr, and SetCaption then does nothing. The per-page size captions are
// not listed here because their names depend on the page key.
constexpr TControlWord kControlWords[] = {
    {"Label1", 1, wfColon},      {"Label2", 2, wfColon},      {"Button2", 4, wfPlain},
    {"Button1", 3, wfPlain},     {"Button3", 0, wfPlain},     {"chkLockPreview", 5, wfPlain},
    {"Button4", 120, wfPlain},   {"Label23", 38, wfColon},    {"Label72", 38, wfColon},
    {"Label26", 39, wfColon},    {"Label27", 40, wfColon},    {"Label57", 49, wfColon},
    {"Label71", 49, wfColon},    {"Label7", 49, wfColon},     {"CheckBox2", 42, wfPlain},
    {"CheckBox3", 46, wfPlain},  {"GroupBox5", 45, wfBlanks}, {"GroupBox2", 45, wfBlanks},
    {"GroupBox3", 45, wfBlanks}, {"Label66", 123, wfColon},   {"Label5", 47, wfColon},
    {"Label81", 47, wfColon},    {"Label37", 47, wfColon},    {"Label43", 47, wfColon},
    {"Label56", 47, wfColon},    {"CheckBox1", 47, wfColon},  {"Label6", 48, wfColon},
    {"Label20", 48, wfColon},    {"GroupBox1", 50, wfBlanks}, {"Label12", 51, wfColon},
    {"Label64", 51, wfColon},    {"Label13", 52, wfColon},    {"Label65", 52, wfColon},
    {"Label14", 53, wfColon},    {"Label15", 54, wfColon},    {"Label16", 55, wfPlain},
    {"Label8", 56, wfColon},     {"Label10", 57, wfColon},    {"Label19", 58, wfColon},
    {"Label82", 58, wfColon},    {"Label21", 58, wfColon},    {"Label87", 58, wfColon},
    {"Label38", 58, wfColon},    {"Label44", 58, wfColon},    {"Label49", 58, wfColon},
    {"Label62", 58, wfColon},    {"CheckBox4", 59, wfColon},  {"Label34", 60, wfColon},
    {"CheckBox5", 61, wfColon},  {"CheckBox6", 61, wfPlain},  {"Label35", 62, wfColon},
    {"Label54", 62, wfColon},    {"Label63", 62, wfColon},    {"Label31", 63, wfColon},
    {"Label32", 64, wfColon},    {"Label33", 65, wfColon},    {"Label55", 66, wfColon},
};

// Word indexes for the window title, the two size captions on every page, and the text kept in
// CancelCaption.
constexpr uint8_t kCaptionWord = 37;
constexpr uint8_t kOriginalSizeWord = 43;
constexpr uint8_t kCompressedSizeWord = 44;
constexpr uint8_t kCancelWord = 4;

// wfColon appends ':'. wfBlanks pads the word with one space on each side, matching the group
// titles the form builds, such as " Advanced ". Any other form returns the word as looked up.
QString Word(uint8_t index, TMsgLanguage language, TWordForm form) {
    const QString word = QString::fromStdString(IELookupWord(index, language));
    switch (form) {
        case wfColon: return word + QLatin1Char(':');
        case wfBlanks: return QLatin1Char(' ') + word + QLatin1Char(' ');
        default: return word;
    }
}

// Each cast is tried in turn. QAbstractButton covers both push buttons and check boxes. A null
// control, or one of another class, is left unchanged.
void SetCaption(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(text);
}

}  // namespace

// Must run after BuildForm, because it finds controls by name and walks pages_. findChild searches
// recursively, which reaches controls inside tab pages and group boxes. For each page, PageKey
// must give the suffix AddSizeRows used, such as "JPEG1", or the size captions stay empty.
void TfIOPreviews::ApplyLanguage(TMsgLanguage language) {
    caption_ = Word(kCaptionWord, language, wfPlain);
    setWindowTitle(caption_);
    for (const TControlWord& entry : kControlWords) {
        SetCaption(findChild<QObject*>(QString::fromLatin1(entry.Name)), Word(entry.Word, language, entry.Form));
    }
    for (int index = 0; index < pages_->count(); ++index) {
        const QString key = PageKey(index);
        SetCaption(findChild<QObject*>(QStringLiteral("LabelOriginalSize") + key),
                   Word(kOriginalSizeWord, language, wfColon));
        SetCaption(findChild<QObject*>(QStringLiteral("LabelCompressedSize") + key),
                   Word(kCompressedSizeWord, language, wfColon));
    }
    // CancelCaption gets a leading '&' as a mnemonic. The Cancel button itself receives the plain
    // word from the table.
    CancelCaption = QStringLiteral("&") + Word(kCancelWord, language, wfPlain);
}

}  // namespace vantrel
