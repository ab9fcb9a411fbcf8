#pragma once
// Between Qt's drag and drop and the shell's drop codes.
#include <Qt>
#include <cstdint>

class QDropEvent;
class QWidget;

namespace vantrel {

class TShellDataObject;

// The key state of a drag from Qt's buttons and modifiers.
uint32_t KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// Drop effects from Qt's drop actions, and back.
uint32_t DropEffectsOf(Qt::DropActions actions);
Qt::DropAction DropActionOf(uint32_t effect);
// Answers a drag event with the effect: refused for none, else taken with its drop action.
void AnswerDrag(QDropEvent& event, uint32_t effect);

// Drags the data object out of the source widget with the allowed effects; answers the effect
// the drop had (none when it was cancelled).
uint32_t StartShellDrag(QWidget* source, const TShellDataObject& data, uint32_t allowedEffects);

}  // namespace vantrel
