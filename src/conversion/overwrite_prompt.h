#pragma once
#include <string>

#include "platform/message_box.h"

namespace vantrel {

// The question of a batch run about an existing target, with Yes, No, Cancel, No to all and
// Yes to all; mrYes at once when no such file exists. A box closed without a choice is Cancel.
TModalResult AskOverwriteAll(const std::string& fileName);
// The Yes-or-No question about one existing target; true at once when no such file exists.
bool AskOverwrite(const std::string& fileName);

}  // namespace vantrel
