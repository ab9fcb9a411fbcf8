#pragma once
#include <functional>

namespace vantrel {

// The system's default beep, sounded by controls on a rejected key. Tests install a counter.
void Beep();
// Installs the sound (an empty function restores the desktop's) and hands back the one replaced.
std::function<void()> InstallBeep(std::function<void()> sound);

}  // namespace vantrel
