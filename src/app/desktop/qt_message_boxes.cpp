/*
 * Shows the program's question, information and error boxes with QMessageBox, titled with the
 * application title and parented to the active window. Ask adds one button per requested result
 * and maps the clicked button back to that result.
 */
#include "app/desktop/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "app/desktop/qt_text.h"

namespace vantrel {

namespace {

// The roles decide where Qt places each button. mrCancel alone gets RejectRole; every result not
// listed gets NoRole.
QMessageBox::ButtonRole RoleOf(TModalResult button) {
    switch (button) {
    case TModalResult::mrYes:
    case TModalResult::mrYesToAll:
    case TModalResult::mrOk: return QMessageBox::YesRole;
    case TModalResult::mrCancel: return QMessageBox::RejectRole;
    default: return QMessageBox::NoRole;
    }
}

void ShowBox(QMessageBox::Icon icon, std::string_view text) {
    QMessageBox box(icon, ToQString(kApplicationTitle), ToQString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace

TModalResult QtMessageBoxes::Ask(std::string_view text, const TMsgDlgButtons& buttons) {
    QMessageBox box(QMessageBox::Question, ToQString(kApplicationTitle), ToQString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Keyed by the button each addButton call makes, so a result listed twice gets two buttons
    // that both map to it.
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

void QtMessageBoxes::ShowInfo(std::string_view text) { ShowBox(QMessageBox::Information, text); }

void QtMessageBoxes::ShowError(std::string_view text) { ShowBox(QMessageBox::Critical, text); }

}  // namespace vantrel
