/*
 * Routes beeps through a replaceable function kept in a function-local static, falling back to
 * Qt's application beep when none is installed.
 */
#include "qt_support/beep.h"

#include <QApplication>
#include <utility>

namespace vantrel {
namespace {

std::function<void()>& InstalledSound() {
    static std::function<void()> sound;
    return sound;
}

}  // namespace

void Beep() {
    if (InstalledSound()) {
        InstalledSound()();
    } else {
        QApplication::beep();
    }
}

std::function<void()> InstallBeep(std::function<void()> sound) { return std::exchange(InstalledSound(), std::move(sound)); }

}  // namespace vantrel
