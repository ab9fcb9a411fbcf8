// The same items in the framed list view's four styles: report, large icons, small icons and
// list, with one item selected, a hidden file ghosted and a long name.
#include <QApplication>
#include <QGridLayout>
#include <QStyle>
#include <QWidget>

#include "controls/views/custom_list_view.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"

namespace vantrel {
namespace {

// Builds one list with three columns and eight rows, makes row 2 current, then applies the given
// style.
TQsCustomListView* MakeList(QWidget& parent, TViewStyle style) {
    auto* list = new TQsCustomListView(&parent);
    // Name, Size and Type columns, 170, 70 and 90 pixels wide, with Size right-aligned.
    list->SetColumns({{"Name", 170}, {"Size", 70, Qt::AlignRight}, {"Type", 90}});
    const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon file = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    // An empty size marks a folder; ghosted marks the hidden file.
    const struct {
        const char* name;
        const char* size;
        bool ghosted;
    } rows[] = {{"Raw files", "", false},          {"beach.jpg", "48 KB", false},
                {"harbour at dusk.png", "2 KB", false}, {"market.JPG", "304 KB", false},
                {".thumbnails.png", "4 KB", true}, {"old town panorama stitched.jpg", "2 KB", false},
                {"sunset.tif", "1 KB", false},     {"notes.txt", "1 KB", false}};
    for (const auto& row : rows) {
        TQsListItem item;
        item.Caption = row.name;
        // *row.size tests the first character, so only "Raw files" gets the type "Folder" and the
        // folder icon, and all other rows get "File".
        item.SubItems = {row.size, *row.size ? "File" : "Folder"};
        item.Icon = *row.size ? file : folder;
        item.Ghosted = row.ghosted;
        list->Items().Add(std::move(item));
    }
    // Row 2 counts from 0, so "harbour at dusk.png" becomes the current item.
    list->setCurrentIndex(list->Items().index(2, 0));
    // The style is set after the items are added, so each list shows the same rows.
    list->SetViewStyle(style);
    return list;
}

}  // namespace
}  // namespace vantrel

void ShowScreenshotScene() {
    using namespace vantrel;
    static auto& window = *new QWidget;  // lives until the program ends, past the application
    window.setObjectName("ListViewStylesWindow");
    window.setWindowTitle("List view styles");
    auto* grid = new QGridLayout(&window);
    // The grid puts report and large icons on the top row, and small icons and list on the bottom
    // row.
    grid->addWidget(MakeList(window, TViewStyle::vsReport), 0, 0);
    grid->addWidget(MakeList(window, TViewStyle::vsIcon), 0, 1);
    grid->addWidget(MakeList(window, TViewStyle::vsSmallIcon), 1, 0);
    grid->addWidget(MakeList(window, TViewStyle::vsList), 1, 1);
    window.resize(840, 520);
    window.move(40, 40);
    window.show();
    vantrel::screenshots::CheckShownWhole(window);
}
