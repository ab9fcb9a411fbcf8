#pragma once

namespace vantrel {

// Set by the progress window's Stop and Close buttons, by a Cancel answer and by auto-close;
// cleared when an engine starts and tested before each file.
extern bool BatchStopRequested;

}  // namespace vantrel
