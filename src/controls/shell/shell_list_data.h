#pragma once
#include <optional>
#include <string>

#include "controls/shell/shell_folder.h"
#include "controls/shell/shell_item_details.h"

namespace vantrel {

// What an item of the shell list needs of its list.
class TQsShellListDataOwner {
public:
    virtual ~TQsShellListDataOwner() = default;
    // The folder the list shows.
    virtual const TShellFolder& ListFolder() const = 0;
    // The option that lets an item that is both folder and stream count as a folder.
    virtual bool FilesCanBeFolders() const = 0;
};

// The data of one item of the shell list: its list relative to the listed folder, and what is
// worked out from it once and kept (absolute list, display name, detail texts).
class TQsShellListData {
public:
    explicit TQsShellListData(const TQsShellListDataOwner& owner) : owner_(owner) {}

    // Takes the relative list and forgets everything worked out from the old one.
    void SetRelativeIdList(TIdList idList);
    const TIdList& RelativeIdList() const { return relativeIdList_; }
    // Forgets the absolute list, the display name and the detail texts.
    void Invalidate();
    // The listed folder's list joined with the relative list, made once.
    const TIdList& AbsoluteIdList() const;
    // The file-system path; empty outside the file system.
    std::string GetPathName() const;
    // The item's attribute flags (can copy, move, link, rename, delete, link, share, read-only,
    // hidden, stream, file-system ancestor, folder, file system).
    uint32_t Attributes() const;
    bool IsFolder() const;
    // True for a symbolic link.
    bool IsLink() const;
    bool CanRename() const;
    // The normal display name, fetched once.
    const std::string& DisplayName() const;
    // Column 0: empty (the list shows the name there); 1 size, 2 type, 3 modified; others empty.
    std::string ColumnText(int column) const;
    // Works out the three detail texts, once.
    void FillDetails() const;

private:
    const TQsShellListDataOwner& owner_;
    TIdList relativeIdList_;
    mutable TIdList absoluteIdList_;
    mutable std::string displayName_;
    mutable std::optional<TItemDetails> details_;
};

}  // namespace vantrel
