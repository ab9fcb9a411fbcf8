#pragma once
#include "platform/message_box.h"

namespace vantrel {

// The message boxes of the desktop program: modal dialogs titled with the application title,
// over the window that is active. A question closed without a choice (Escape, the close box)
// answers Cancel.
class QtMessageBoxes : public MessageBoxService {
public:
    TModalResult Ask(std::string_view text, const TMsgDlgButtons& buttons) override;
    void ShowInfo(std::string_view text) override;
    void ShowError(std::string_view text) override;
};

}  // namespace vantrel
