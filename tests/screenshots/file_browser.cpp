// A shell tree beside a shell combo over a shell list on a prepared picture folder, with the list sorted by name
// and a hidden file shown ghosted.
#include <stdlib.h>

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controls/shell/shell_combo.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_tree.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/scratch_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A picture folder in a scratch home, alone in its parent so that the tree shows nothing else.
fs::path MakeScene() {
    const fs::path root = screenshots::MakeScratchFolder("vantrel-file-browser") / "home" / "ann";
    fs::create_directories(root);
    ::setenv("HOME", root.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / ".local" / "share").c_str(), 1);
    const fs::path pictures = root / "Pictures" / "Holidays 2026";
    fs::create_directories(pictures / "Raw files");
    fs::create_directories(pictures / "Edited");
    const std::pair<const char*, size_t> files[] = {
        {"beach.jpg", 48213},   {"harbour at dusk.png", 1203}, {"market.JPG", 310442}, {"sunset.tif", 96},
        {"notes.txt", 20},      {".thumbnail-cache.png", 4096}, {"old town panorama stitched.jpg", 2048}};
    for (const auto& [name, size] : files) std::ofstream(pictures / name) << std::string(size, 'x');
    return pictures;
}

}  // namespace
}  // namespace vantrel

void ShowScreenshotScene() {
    using namespace vantrel;
    static auto& window = *new QWidget;  // lives until the program ends, past the application
    window.setObjectName("FileBrowserWindow");
    window.setWindowTitle("File browser");
    auto* layout = new QHBoxLayout(&window);
    auto* tree = new TQsShellTree(&window);
    auto* column = new QVBoxLayout;
    auto* combo = new TQsShellCombo(&window);
    auto* list = new TQsShellList(&window);
    layout->addWidget(tree, 2);
    layout->addLayout(column, 3);
    column->addWidget(combo);
    column->addWidget(list);
    combo->SetShellList(list);
    tree->SetShellList(list);
    list->SetFileFilter("*.jpg;*.png;*.tif");
    list->SetFolder(ShellGetIdListFromPath(MakeScene().string()));
    window.resize(940, 460);
    window.move(40, 40);
    window.show();
    QTimer::singleShot(0, tree, [tree] { tree->scrollToItem(tree->currentItem(), QAbstractItemView::PositionAtCenter); });
    vantrel::screenshots::CheckShownWhole(window);
}
