#pragma once
#include "imaging_view/ie_view_types.h"

namespace vantrel {

// The interaction set a view keeps when value is asked for while old is in force: the items that
// exclude each other are dropped, the first newly added item deciding.
TIEMouseInteract IEExclusiveMouseInteract(TIEMouseInteract old, TIEMouseInteract value);

}  // namespace vantrel
