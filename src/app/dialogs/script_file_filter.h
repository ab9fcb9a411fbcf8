#pragma once

namespace vantrel {

// The file dialogs' filter for choosing scripts.
inline constexpr const char* kScriptFileFilter = "Vantrel Scripts (*.qxs);;All files (*)";

}  // namespace vantrel
