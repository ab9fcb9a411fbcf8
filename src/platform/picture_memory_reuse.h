#pragma once

namespace vantrel {

// Asks the allocator to keep freed picture memory for the next picture instead of handing it
// back to the system: a batch then reuses the same pages rather than having the system map
// and zero fresh ones for every file. Called once at start.
void KeepFreedPictureMemory();

}  // namespace vantrel
