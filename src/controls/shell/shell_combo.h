#pragma once
// The shell combo: the desktop, its folders, the computer's mounts and the chain of folders down
// to the current one, each indented by its depth; linked to a shell list it moves the list and
// follows it.
#include <memory>
#include <vector>

#include <QPointer>

#include "controls/shell/shell_combo_data.h"
#include "controls/shell/shell_locator.h"
#include "controls/shell/shell_option_set.h"
#include "controls/shell/shell_tree.h"
#include "controls/views/image_combo_box.h"

namespace vantrel {

class TQsCustomShellList;

enum class TQsShellComboOption : uint16_t { scoAutofill, scoNonFilesystemAncestors };

using TQsShellComboOptions = TQsShellOptionSet<TQsShellComboOption, 0x3>;

class TQsCustomShellCombo : public TQsCustomImageComboBox {
    Q_OBJECT
public:
    explicit TQsCustomShellCombo(QWidget* parent = nullptr);
    ~TQsCustomShellCombo() override;

    // The folder shown; changing it moves the linked list and rebuilds the entries.
    TQsShellLocator& Folder() { return folder_; }
    // Rebuilds every entry for the current folder.
    void FillCombo();
    // Selects the folder so many levels up the chain, or the nearest one above it that is still
    // there.
    void GoUp(int levels);
    // The data of entry index; null outside the entries.
    const TQsShellComboData* GetComboData(int index) const;
    TQsCustomShellList* ShellList() const { return shellList_; }
    // Links a list: the combo sets its folder, and follows it. Refused while a tree is linked.
    void SetShellList(TQsCustomShellList* list);
    TQsCustomShellTree* ShellTree() const { return shellTree_; }
    // Links a tree: the combo selects its folder there, and follows it. Refused while a list is
    // linked.
    void SetShellTree(TQsCustomShellTree* tree);
    // scoAutofill fills the entries when the combo first shows; scoNonFilesystemAncestors also
    // lists folders outside the file system.
    TQsShellComboOptions Options() const { return options_; }
    void SetOptions(TQsShellComboOptions options) { options_ = options; }
    // Drops as many entries as fit between the combo and the screen's edge on the side (below or
    // above) with more room.
    bool AutoDropDownCount() const { return autoDropDownCount_; }
    void SetAutoDropDownCount(bool on) { autoDropDownCount_ = on; }
    // The dropped list opens below the combo, whatever entry is selected; above it when it does
    // not fit below and the screen has more room above.
    void showPopup() override;

protected:
    void showEvent(QShowEvent* event) override;
    void GetItemInfo(int index, TQsImageComboBoxItem& item) override;
    void ItemDeleted(int index) override;

private:
    void FolderChanged();
    void ListFolderChanged();
    void TreeNodeSelected();
    void FillLevel(const std::shared_ptr<const TShellFolder>& folder, const TIdList& parentIdList,
                   const std::vector<std::string>& path, int level);
    void AddPathRest(const std::vector<std::string>& path, size_t from);
    int AddFolderItem(const std::shared_ptr<const TShellFolder>& folder, const TIdList& parentIdList,
                      const TIdList& relative, int level, bool current);
    void ChooseItem(int index);
    // The screen's free height below the combo and above it.
    struct TPopupRoom {
        int below = 0;
        int above = 0;
    };
    TPopupRoom PopupRoom() const;
    int ItemsFitting() const;
    // Moves the dropped list below the combo (or above it, see showPopup), cut to the screen.
    void PlacePopup();

    TQsShellLocator folder_;
    std::vector<std::unique_ptr<TQsShellComboData>> data_;
    QPointer<TQsCustomShellList> shellList_;
    QPointer<TQsCustomShellTree> shellTree_;
    int updateCount_ = 0;
    TQsShellComboOptions options_;
    bool autoDropDownCount_ = true;
};

class TQsShellCombo : public TQsCustomShellCombo {
    Q_OBJECT
public:
    explicit TQsShellCombo(QWidget* parent = nullptr);
};

}  // namespace vantrel
