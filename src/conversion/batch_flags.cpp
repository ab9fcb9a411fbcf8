/*
 * Holds the process-wide batch stop flag, which starts false.
 */
#include "conversion/batch_flags.h"

namespace vantrel {

bool BatchStopRequested = false;

}  // namespace vantrel
