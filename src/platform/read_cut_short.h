#pragma once

namespace vantrel {

// Whether the last picture read on this thread was cut short: its file ended (or its data
// stopped) before the whole picture, and the reader filled the rest. Readers set it; loaders
// clear it before they read and tell the user after a read that still succeeded.
bool& LastReadCutShort();

}  // namespace vantrel
