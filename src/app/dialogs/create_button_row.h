#pragma once
#include <functional>

class QDialog;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace vantrel {

// The foot of the export dialogs: a progress bar ("probar") above a right-aligned row of the
// default "&Create" button ("Button4"), which runs the given handler, and "Close" ("Button5").
struct TCreateButtonRow {
    QProgressBar* ProBar = nullptr;
    QPushButton* Create = nullptr;
};

TCreateButtonRow AddCreateButtonRow(QDialog& dialog, QVBoxLayout& layout, std::function<void()> onCreate);

}  // namespace vantrel
