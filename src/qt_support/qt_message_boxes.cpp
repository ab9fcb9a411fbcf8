#include "qt_support/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "qt_support/job_runner.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

QMessageBox::ButtonRole RoleOf(TModalResult button) {
    switch (button) {
    case TModalResult::mrYes:
    case TModalResult::mrYesToAll:
    case TModalResult::mrOk: return QMessageBox::YesRole;
    case TModalResult::mrCancel: return QMessageBox::RejectRole;
    default: return QMessageBox::NoRole;
    }
}

// Windows live on the GUI thread: a box asked for by work on another thread is shown there,
// the work waiting for the answer.
void ShowBox(QMessageBox::Icon icon, std::string_view text) {
    CallOnGuiThread([&] {
        QMessageBox box(icon, ToQString(kApplicationTitle), ToQString(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    });
}

TModalResult AskInBox(std::string_view text, const TMsgDlgButtons& buttons) {
    QMessageBox box(QMessageBox::Question, ToQString(kApplicationTitle), ToQString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::map<QAbstractButton*, TModalResult> answers;
    for (const TModalResult button : buttons) {
        answers[box.addButton(ToQString(ButtonCaption(button)), RoleOf(button))] = button;
    }
    // Only a real click counts: the box also reports its escape button when merely closed.
    TModalResult answer = TModalResult::mrCancel;
    QObject::connect(&box, &QMessageBox::buttonClicked, [&](QAbstractButton* clicked) {
        if (const auto chosen = answers.find(clicked); chosen != answers.end()) answer = chosen->second;
    });
    box.exec();
    return answer;
}

}  // namespace

TModalResult QtMessageBoxes::Ask(std::string_view text, const TMsgDlgButtons& buttons) {
    // A question a stopped job would ask is not asked: the answer is Cancel.
    TModalResult answer = TModalResult::mrCancel;
    AskOnGuiThread([&] { answer = AskInBox(text, buttons); });
    return answer;
}

void QtMessageBoxes::ShowInfo(std::string_view text) { ShowBox(QMessageBox::Information, text); }

void QtMessageBoxes::ShowError(std::string_view text) { ShowBox(QMessageBox::Critical, text); }

}  // namespace vantrel
