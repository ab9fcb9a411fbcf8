#pragma once
// Copying, moving and linking items into a folder, as paste, drops and Send To do it.
#include <filesystem>
#include <vector>

namespace vantrel {

enum class TTransferKind { Copy, Move, Link };

struct TTransferResult {
    int transferred = 0;
    bool cancelled = false;
};

// Puts each source into the folder under its own name. An existing name is never replaced
// silently: the user is asked (Yes replaces, No skips it, Cancel stops). A copy goes to a
// temporary name first and takes the final name only once complete; a move renames within one
// file system and elsewhere removes the source only after its copy succeeded. A folder is never
// put into itself or below itself, and an item is never put onto itself. Failures are shown as
// errors and the next item goes on.
TTransferResult TransferItems(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& folder,
                              TTransferKind kind);

}  // namespace vantrel
