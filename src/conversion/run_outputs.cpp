#include "conversion/run_outputs.h"

#include <sys/stat.h>

#include <optional>

namespace vantrel {
namespace {

std::optional<std::pair<dev_t, ino_t>> FileIdentity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return std::make_pair(status.st_dev, status.st_ino);
}

}  // namespace

void TRunOutputs::Add(const std::string& path) {
    if (const auto identity = FileIdentity(path)) files_.insert(*identity);
}

bool TRunOutputs::Holds(const std::string& path) const {
    const auto identity = FileIdentity(path);
    return identity && files_.contains(*identity);
}

}  // namespace vantrel
