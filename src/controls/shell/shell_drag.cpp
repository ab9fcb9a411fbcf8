/*
 * Translates Qt's buttons, modifiers and drop actions to and from the shell's key-state and
 * drop-effect bits, and runs outgoing drags of a shell data object through QDrag.
 */
#include "controls/shell/shell_drag.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "controls/shell/drop_source.h"
#include "controls/shell/folder_drop_target.h"
#include "controls/shell/shell_data_object.h"

namespace vantrel {

uint32_t KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    uint32_t state = 0;
    if (buttons & Qt::LeftButton) state |= kKeyLeftButton;
    if (buttons & Qt::RightButton) state |= kKeyRightButton;
    if (buttons & Qt::MiddleButton) state |= kKeyMiddleButton;
    if (modifiers & Qt::ShiftModifier) state |= kKeyShift;
    if (modifiers & Qt::ControlModifier) state |= kKeyControl;
    if (modifiers & Qt::AltModifier) state |= kKeyAlt;
    return state;
}

uint32_t DropEffectsOf(Qt::DropActions actions) {
    uint32_t effects = kDropEffectNone;
    if (actions & Qt::CopyAction) effects |= kDropEffectCopy;
    if (actions & Qt::MoveAction) effects |= kDropEffectMove;
    if (actions & Qt::LinkAction) effects |= kDropEffectLink;
    return effects;
}

// The order is move, copy, link: effect 3 (copy | move) gives MoveAction, and no bit gives
// IgnoreAction.
Qt::DropAction DropActionOf(uint32_t effect) {
    if (effect & kDropEffectMove) return Qt::MoveAction;
    if (effect & kDropEffectCopy) return Qt::CopyAction;
    if (effect & kDropEffectLink) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

void AnswerDrag(QDropEvent& event, uint32_t effect) {
    if (effect == kDropEffectNone) return event.ignore();
    event.setDropAction(DropActionOf(effect));
    event.accept();
}

uint32_t StartShellDrag(QWidget* source, const TShellDataObject& data, uint32_t allowedEffects) {
    Qt::DropActions actions;
    for (uint32_t effect : {kDropEffectCopy, kDropEffectMove, kDropEffectLink}) {
        if (allowedEffects & effect) actions |= DropActionOf(effect);
    }
    // The drag is parented to the source and takes the released MIME data.
    auto* drag = new QDrag(source);
    drag->setMimeData(data.ToMimeData().release());
    // The default action is the preferred allowed one; a cancelled drag's IgnoreAction maps back
    // to no effect.
    return DropEffectsOf(drag->exec(actions, DropActionOf(allowedEffects)));
}

}  // namespace vantrel
