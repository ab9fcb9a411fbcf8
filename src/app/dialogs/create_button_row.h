#pragma once
#include <functional>

class QDialog;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace vantrel {

class TJobRunner;

// The foot of the export dialogs: a progress bar ("probar") above a right-aligned row of the
// default "&Create" button ("Button4"), which runs the given handler, and "Close" ("Button5").
struct TCreateButtonRow {
    QProgressBar* ProBar = nullptr;
    QPushButton* Create = nullptr;
};

TCreateButtonRow AddCreateButtonRow(QDialog& dialog, QVBoxLayout& layout, std::function<void()> onCreate);

// From now until the export's job has ended: the wait cursor, and the Create button off.
void ShowBusyUntilFinished(TJobRunner& job, QPushButton& create);
// Sets the bar's range and position; called by an export's work on its worker, it reaches the
// bar through the GUI thread.
std::function<void(int maximum, int position)> ProgressOnGuiThread(QProgressBar& bar);

}  // namespace vantrel
