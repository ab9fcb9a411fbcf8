#pragma once
// What the desktop program's screenshots share: a per-user folder of their own, the modules
// started, and a few sample pictures to list.
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace vantrel {
class TMain;
}

namespace vantrel::screenshots {

// Points the per-user folder at a fresh folder, starts the modules and copies the sample
// pictures into it; answers their paths.
QStringList PrepareDesktopScene(const QTemporaryDir& home);
// Returns once the preview pictures the window asked for are loaded (they load on a worker).
void WaitForPreviews(const QWidget& window);
// Returns once the picture the main window opens in the editor at start is loaded.
void WaitForEditorPicture(const TMain& main);

}  // namespace vantrel::screenshots
