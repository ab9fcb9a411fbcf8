/*
 * Builds the About dialog's layout, applies the language file, and watches keys for the hidden
 * word. keyPressEvent turns each key into a platform-style code for FormKeyDown. FormKeyDown
 * records characters only while both Ctrl and Alt are held, as tracked through the presses and
 * keyReleaseEvent. The record lives in a static string shared by every About box for the whole
 * run.
 */
#include "app/dialogs/about_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cctype>

#include "app/dialogs/credits_dialog.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "conversion/common_helpers.h"
#include "platform/message_box.h"
#include "qt_support/handler_guard.h"
#include "qt_support/program_icon.h"

namespace vantrel {

namespace {

constexpr int kCtrlKey = 17;
constexpr int kAltKey = 18;
// The hidden word's length: one character more empties the record.
constexpr size_t kLongestTyping = 6;
constexpr const char* kHiddenWord = "wupzol";
constexpr int kImageSize = 48;

// The platform's key code: 17 and 18 for Ctrl and Alt, the character code for the rest.
int KeyCode(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Control) return kCtrlKey;
    if (event.key() == Qt::Key_Alt) return kAltKey;
    // Keeps the key's low byte: Qt::Key_A, 0x41, gives 65, the same as its character code.
    return event.key() & 0xFF;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    auto* layout = new QVBoxLayout(this);
    auto* productName = new QLabel(QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size()), this);
    productName->setObjectName("ProductName");
    SetComponentTag(*productName, kUntranslatedTag);
    QFont bold = productName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    productName->setFont(bold);
    productName->setAlignment(Qt::AlignCenter);
    auto* line = new QLabel("Batch conversion and editing of pictures", this);
    line->setObjectName("Label1");
    SetComponentTag(*line, kUntranslatedTag);
    line->setAlignment(Qt::AlignCenter);
    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(ProgramIcon().pixmap(kImageSize, kImageSize));
    layout->addWidget(image);
    layout->addWidget(productName);
    layout->addWidget(line);
    auto* bottom = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addStretch();
    layout->addLayout(bottom);
    ShowCredits = [this] {
        // Passes a fresh std::random_device value on each opening.
        Tdlg_credits credits(std::random_device{}(), this);
        credits.exec();
    };
    // Runs after every widget has been made and named, so the language pass can reach all of them.
    RunGuarded([this] { ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag); });
}

std::string& TAboutBox::TypedKeys() {
    // A function-local static, made on first use, so typing carries over from one opening of the
    // box to the next.
    static std::string typed;
    return typed;
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // Escape closes the box at once and is never recorded.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    RunGuarded([this, event] { FormKeyDown(KeyCode(*event)); });
}

void TAboutBox::FormKeyDown(int key) {
    std::string& typed = TypedKeys();
    if (key == kCtrlKey || key == kAltKey) {
        (key == kCtrlKey ? ctrlHeld_ : altHeld_) = true;
        if (ctrlHeld_ && altHeld_ && typed.empty()) return;
    }
    // Keys are ignored unless both are held. Trace: Ctrl, then Alt, then W. The two modifiers
    // return early, W stores code 87, and typed is "W". A modifier pressed again once typing has
    // begun stores its code, 17 or 18, as well.
    if (!ctrlHeld_ || !altHeld_) return;
    typed.push_back(static_cast<char>(key & 0xFF));
    // A seventh character empties the record and is dropped itself. This happens after six
    // unmatched characters, or on the first key after a match.
    if (typed.size() > kLongestTyping) {
        typed.clear();
        return;
    }
    std::string lower = typed;
    // Compares without regard to case, since letter keys arrive as upper-case codes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == kHiddenWord) ShowCredits();
}

void TAboutBox::keyReleaseEvent(QKeyEvent* event) {
    // Releasing a modifier clears only its flag, not the record, so holding the pair again
    // continues the same typing.
    if (event->key() == Qt::Key_Control) ctrlHeld_ = false;
    if (event->key() == Qt::Key_Alt) altHeld_ = false;
    QDialog::keyReleaseEvent(event);
}

}  // namespace vantrel
