#pragma once
#include <QMenu>
#include <functional>
#include <vector>

#include "controls/shell/send_to.h"

namespace vantrel {

// The Send To submenu: filled from the SendTo folder each time it opens, one entry per folder or
// program with its small icon and its name without extension (identifier position + 1). Typing a
// letter goes to the next entry starting with it, runs it when it is the only one, or closes the
// menu when none starts with it.
class TSendToMenu : public QMenu {
public:
    explicit TSendToMenu(QWidget* parent = nullptr);

    // Reads the SendTo folder into the menu now (it is read again whenever the menu opens).
    void Fill();
    const std::vector<TSendToEntry>& Entries() const { return entries_; }
    // Called with the entry the user chose.
    std::function<void(const TSendToEntry& entry)> OnSend;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Closes this menu and the menus it hangs from.
    void CloseMenuChain();

    std::vector<TSendToEntry> entries_;
};

}  // namespace vantrel
