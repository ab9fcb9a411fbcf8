/*
 * Asks before an existing output is replaced. Both questions skip the box and count as Yes when
 * the file is not there; AskOverwriteAll returns the box's choice, and AskOverwrite returns only
 * whether that choice was Yes.
 */
#include "conversion/overwrite_prompt.h"

#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "platform/file_paths.h"

namespace vantrel {

namespace {

TModalResult AskAboutExisting(const std::string& fileName, const TMsgDlgButtons& buttons) {
    if (!FileExists(fileName)) return TModalResult::mrYes;
    return CurrentMessageBoxes().Ask(FormatText(LanguageMessages.MsgFileExistsOverwrite, {fileName}), buttons);
}

}  // namespace

TModalResult AskOverwriteAll(const std::string& fileName) { return AskAboutExisting(fileName, kOverwriteButtons); }

bool AskOverwrite(const std::string& fileName) { return AskAboutExisting(fileName, kYesNo) == TModalResult::mrYes; }

}  // namespace vantrel
