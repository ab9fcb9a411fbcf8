#include "conversion/batch_flags.h"

namespace vantrel {

bool BatchStopRequested = false;
bool BatchBusy = false;

}  // namespace vantrel
