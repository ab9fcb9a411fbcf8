#pragma once
#include <set>
#include <string>

#include "platform/file_identity.h"

namespace vantrel {

// The files a batch run wrote, known by the file itself (device and inode), so that any spelling
// of a path to one of them is recognised.
class TRunOutputs {
public:
    // Records the file at the path; a path that names no file is not recorded.
    void Add(const std::string& path);
    // Whether the path names a file this run wrote.
    bool Holds(const std::string& path) const;

private:
    std::set<TFileIdentity> files_;
};

}  // namespace vantrel
