// The file-command menu of a picture in a folder window, with its Send To submenu open on a
// SendTo folder holding a folder link and two programs.
#include <stdlib.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "controls/shell/shell_context_menu.h"
#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_namespace.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/scratch_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is closed at the end of the statement and a failed write
// goes unreported.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

void WriteProgram(const fs::path& path) {
    WriteFile(path, "#!/bin/sh\nexit 0\n");
    // perms are replaced, not added: the owner gets read, write and execute, group and others
    // nothing, so the script counts as a program.
    fs::permissions(path, fs::perms::owner_all);
}

// A scratch per-user folder and a picture folder.
fs::path MakeScene() {
    // When no scratch folder can be made this is the temporary folder itself, and nothing is
    // removed at exit.
    const fs::path root = screenshots::MakeScratchFolder("vantrel-shell-menu");
    ::setenv("VANTREL_HOME", (root / "config").c_str(), 1);
    const fs::path sendTo = root / "config" / "SendTo";
    fs::create_directories(sendTo);
    fs::create_directories(root / "Backup disk");
    // A directory symlink gives SendTo its folder link beside the two programs.
    fs::create_directory_symlink(root / "Backup disk", sendTo / "Backup disk");
    WriteProgram(sendTo / "Mail recipient");
    WriteProgram(sendTo / "Resize pictures.sh");
    const fs::path pictures = root / "Pictures";
    fs::create_directories(pictures / "Holidays");
    // The pictures only need to exist under their names; their content is one character.
    for (const char* name : {"beach.jpg", "harbour.png", "market.jpg", "sunset.tif"}) WriteFile(pictures / name, "x");
    return pictures;
}

// Draws the path's small system icon into a transparent 16 by 16 pixmap.
QIcon IconOf(const fs::path& path) {
    const int index = ShellGetIconIndex(ShellGetIdListFromPath(path.string()), kIconSmall);
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    ShellGetSystemImageList(TShellIconSize::Small).Draw(painter, 0, 0, index, true);
    return QIcon(picture);
}

}  // namespace
}  // namespace vantrel

void ShowScreenshotScene() {
    using namespace vantrel;
    const std::filesystem::path pictures = MakeScene();
    auto* window = new QWidget;
    window->setWindowTitle("Pictures");
    window->setGeometry(40, 40, 520, 360);
    auto* list = new QListWidget(window);
    list->setObjectName("ShellList");
    for (const char* name : {"Holidays", "beach.jpg", "harbour.png", "market.jpg", "sunset.tif"}) {
        list->addItem(new QListWidgetItem(IconOf(pictures / name), name));
    }
    // Row 2 is harbour.png, the same item the context menu is built for and the point it pops up
    // at.
    list->setCurrentRow(2);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(list);
    window->show();

    std::shared_ptr<const TShellFolder> folder = ShellGetFolderFromIdList(ShellGetIdListFromPath(pictures.string()));
    // Static so the timer lambda and the check reach it without a capture; it is reset on quit.
    static std::unique_ptr<TShellContextMenu> menu =
        CreateItemContextMenu(list, folder, {TIdList::FromNames(std::vector<std::string>{"harbour.png"})},
                              kFirstShellCommandId, kCmfExplore | kCmfCanRename);
    const QPoint at = list->viewport()->mapToGlobal(list->visualItemRect(list->item(2)).center());
    // The menu goes before the application does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { menu.reset(); });
    // The menu pops up 150 ms later, from the event loop, after the window has been shown.
    QTimer::singleShot(150, [at] {
        menu->Menu().popup(at);
        // Making Send To the active action and sending Right opens its submenu as the keyboard
        // would.
        menu->Menu().setActiveAction(menu->SendToSubmenu().menuAction());
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(&menu->Menu(), &right);
    });
    vantrel::screenshots::CheckShownWhole(*window);
    // An empty string passes; otherwise the submenu is not visible.
    CheckScreenshotScene([] {
        return menu->SendToSubmenu().isVisible() ? QString() : QStringLiteral("the Send To submenu is not open");
    });
}
