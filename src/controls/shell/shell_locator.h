#pragma once
// Names the folder of a shell control, by an absolute id list or by a special-folder number,
// and tells its owner when that changes.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <vector>

#include "platform/shell/item_id_list.h"

namespace vantrel {

class TQsShellLocator {
public:
    enum class TKind : uint8_t { ByIdList = 0, BySpecialFolder = 1 };
    explicit TQsShellLocator(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}

    TKind Kind() const { return kind_; }
    int SpecialFolder() const { return specialFolder_; }
    // The id list: nil stands for the desktop; a special folder is resolved on first use.
    const TIdList& GetIdList() const;
    // Holds a copy (nil for the desktop's empty list); tells the owner only when it changed.
    void SetIdList(const TIdList& idList);
    void Clear() { SetIdList(TIdList()); }
    void SetSpecialFolder(int csidl);
    // The file-system path; empty for virtual folders and the desktop.
    std::string GetPathName() const;
    // An unparsable path puts the locator at the desktop.
    void SetPathName(const std::string& path);
    void Assign(const TQsShellLocator& source);
    bool IsEqual(const TQsShellLocator& other) const;

    // The stored form (platform/shell/locator_stream.h).
    std::vector<uint8_t> WriteStream() const;
    // Raises Error, changing nothing, when the stream is damaged (see ReadLocatorStream); a
    // stored empty list names the desktop. Tells the owner.
    void ReadStream(std::span<const uint8_t> stream);

private:
    void DoChange() const {
        if (onChange_) onChange_();
    }

    TKind kind_ = TKind::ByIdList;
    mutable TIdList idList_;
    int specialFolder_ = 0;
    std::function<void()> onChange_;
};

}  // namespace vantrel
