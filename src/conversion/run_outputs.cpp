/*
 * Records written files by identity and tests paths against that set.
 */
#include "conversion/run_outputs.h"

#include <optional>

namespace vantrel {

void TRunOutputs::Add(const std::string& path) {
    if (const auto identity = FileIdentityOf(path)) files_.insert(*identity);
}

bool TRunOutputs::Holds(const std::string& path) const {
    const auto identity = FileIdentityOf(path);
    // A path that names no file is never held.
    return identity && files_.contains(*identity);
}

}  // namespace vantrel
