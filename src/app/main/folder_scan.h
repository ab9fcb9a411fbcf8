#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vantrel {

// True when the file name matches one of the ";"-separated masks ("*.jpg"; "*" and "?" as
// wildcards), without regard to letter case.
bool MatchesAnyMask(std::string_view fileName, std::string_view masks);

// The walk of Add Directory: every file of folder that matches a mask goes to onFile (once, with
// its absolute path), in name order, then the subfolders are scanned the same way when
// recursive. Links to folders are never followed, so a link loop cannot make it endless; folders
// that cannot be read are passed over. After each file keepGoing runs and a false
// answer ends the scan at once. The process's current folder never changes.
void ScanFolder(const std::string& folder, std::string_view masks, bool recursive,
                const std::function<void(const std::string& path)>& onFile, const std::function<bool()>& keepGoing);

}  // namespace vantrel
