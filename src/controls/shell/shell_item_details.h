#pragma once
// The texts of the detail columns and the folder rule shared by the shell controls.
#include <cstdint>
#include <string>

#include "platform/shell/item_id_list.h"

namespace vantrel {

// The version the shell reports (major, minor): 6.0, so an item that is both folder and stream
// counts as a file unless files may be folders.
inline constexpr int kShellVersionMajor = 6;
inline constexpr int kShellVersionMinor = 0;

// The folder rule: the folder flag is set, and files may be folders or the stream flag is clear.
bool ItemIsFolder(uint32_t attributes, bool filesCanBeFolders);

// The byte count in KB rounded up, with the locale's thousands separator: "0KB", "1KB", "1,024KB".
std::string FileSizeText(uint64_t bytes);

// The type text of a path: the MIME type's description ("JPEG image", "Folder").
std::string ShellTypeText(const std::string& path);

// The texts of the Size, Modified and Type columns of an absolute list. Items outside the file
// system get the type "System Folder" and no size or date; a folder has no size; the date is the
// last-write time as "yyyy-mm-dd hh:mm:ss".
struct TItemDetails {
    std::string sizeText;
    std::string modifiedText;
    std::string typeText;
};
TItemDetails GetItemDetails(const TIdList& absoluteIdList, uint32_t attributes);

}  // namespace vantrel
