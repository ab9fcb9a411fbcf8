/*
 * Throws an EListError whose message names the out-of-range index.
 */
#include "controls/common/control_errors.h"

#include <string>

namespace vantrel {

void RaiseListIndexError(int index) { throw EListError("List index out of bounds (" + std::to_string(index) + ")"); }

}  // namespace vantrel
