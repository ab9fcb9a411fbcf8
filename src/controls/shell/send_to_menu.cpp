/*
 * A QMenu of Send To entries that is rebuilt from ReadSendToFolder every time it is about to show,
 * and hands the chosen entry to OnSend. Its key handler passes a single letter or digit, typed
 * without modifiers other than Shift, to SendToMenuChar along with the entry captions. It then
 * carries out the packed answer: highlight an entry, trigger it and close the whole menu chain, or
 * close.
 */
#include "controls/shell/send_to_menu.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/shell/shell_icons.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// An index outside the small system image list, such as the default -1, gives an empty icon.
// Otherwise that image is drawn onto a transparent pixmap of the list's size.
QIcon SmallIcon(int index) {
    const TImageList& list = ShellGetSystemImageList(TShellIconSize::Small);
    if (index < 0 || index >= list.Count()) return {};
    QPixmap picture(list.Width(), list.Height());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    list.Draw(painter, 0, 0, index, true);
    return QIcon(picture);
}

}  // namespace

TSendToMenu::TSendToMenu(QWidget* parent) : QMenu("Se&nd To", parent) {
    setObjectName("SendToMenu");
    connect(this, &QMenu::aboutToShow, this, Guarded([this] { Fill(); }));
}

void TSendToMenu::Fill() {
    clear();
    entries_ = ReadSendToFolder();
    for (size_t position = 0; position < entries_.size(); ++position) {
        const TSendToEntry& entry = entries_[position];
        // Doubling '&' keeps a name like "A&B" from being read as a mnemonic.
        QAction* action = addAction(SmallIcon(entry.iconIndex), entry.Caption().replace('&', "&&"));
        // Storing position + 1 makes the first entry's data 1, not 0.
        action->setData(static_cast<int>(position) + 1);
        // The entry is captured by copy, so the handler stays valid after entries_ is read again.
        connect(action, &QAction::triggered, this, Guarded([this, entry](bool) {
                    if (OnSend) OnSend(entry);
                }));
    }
    // A disabled placeholder; keyPressEvent ignores typing while entries_ is empty, so it is never
    // taken as an entry.
    if (entries_.empty()) addAction("(empty)")->setEnabled(false);
}

void TSendToMenu::CloseMenuChain() {
    // Hides this menu, then each parent widget in turn for as long as it is a QMenu.
    for (QWidget* widget = this; auto* menu = qobject_cast<QMenu*>(widget); widget = menu->parentWidget()) menu->hide();
}

void TSendToMenu::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Shift is allowed because it only changes the letter's case, which SendToMenuChar ignores.
    // Every other key goes to QMenu.
    if (text.size() != 1 || !text.front().isLetterOrNumber() || entries_.empty() ||
        (event->modifiers() & ~Qt::ShiftModifier) != 0) {
        QMenu::keyPressEvent(event);
        return;
    }
    RunGuarded([&] {
        QStringList captions;
        for (const TSendToEntry& entry : entries_) captions.append(entry.Caption());
        const QList<QAction*> entryActions = actions();
        // actions() lines up with entries_ because Fill adds one action per entry in order.
        // indexOf gives -1 when no action is active.
        const int highlighted = static_cast<int>(entryActions.indexOf(activeAction()));
        const int32_t result = SendToMenuChar(captions, highlighted, text.front());
        const int position = result & 0xFFFF;
        // The high bits hold the action, and any value other than Select or Execute closes the
        // menu.
        switch (result >> 16) {
            case kMenuCharSelect: setActiveAction(entryActions[position]); break;
            case kMenuCharExecute:
                setActiveAction(entryActions[position]);
                entryActions[position]->trigger();
                CloseMenuChain();
                break;
            default: close(); break;
        }
    });
}

}  // namespace vantrel
