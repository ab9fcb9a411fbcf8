#pragma once
#include <cstdint>

namespace vantrel {

class TZozozUdIO;

// Makes the parameters preview dialog the one TZozozUdIO::DoPreviews shows.
void IEInstallParamsPreviewDialog();

// Shows the parameters preview dialog for the component's picture and parameters, set up from
// the component's preview options; true when the user closed it with OK. False, without
// showing anything, when the file type has no page among those asked for.
bool IEShowParamsPreviewDialog(TZozozUdIO& io, uint16_t pages);

}  // namespace vantrel
