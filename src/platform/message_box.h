#pragma once
#include <memory>
#include <string_view>
#include <vector>

namespace vantrel {

// The title of every message box.
inline constexpr std::string_view kApplicationTitle = "Vantrel 5.2";

// The answer of a message box, with the platform's values.
enum class TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrNoToAll = 9, mrYesToAll = 10 };

// The buttons a question offers, each answering its TModalResult.
using TMsgDlgButtons = std::vector<TModalResult>;
inline const TMsgDlgButtons kYesNo = {TModalResult::mrYes, TModalResult::mrNo};
inline const TMsgDlgButtons kYesNoCancel = {TModalResult::mrYes, TModalResult::mrNo, TModalResult::mrCancel};
inline const TMsgDlgButtons kOverwriteButtons = {TModalResult::mrYes, TModalResult::mrNo, TModalResult::mrCancel,
                                                 TModalResult::mrNoToAll, TModalResult::mrYesToAll};

// The button's caption as a dialog shows it ("Yes", "No", "Cancel", "No to all", "Yes to all", "OK").
std::string_view ButtonCaption(TModalResult button);

// Message boxes titled with the application title: the desktop shows dialogs, the terminal
// writes and asks on the console, tests script the answers.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows a question with the buttons and answers the one chosen; a box closed without a
    // choice answers Cancel.
    virtual TModalResult Ask(std::string_view text, const TMsgDlgButtons& buttons) = 0;
    virtual void ShowInfo(std::string_view text) = 0;
    virtual void ShowError(std::string_view text) = 0;
};

// The service in use: the terminal's until a front end installs another.
MessageBoxService& CurrentMessageBoxes();
// Installs a service (nullptr restores the terminal's) and hands back the one it replaces.
std::unique_ptr<MessageBoxService> InstallMessageBoxes(std::unique_ptr<MessageBoxService> service);

}  // namespace vantrel
