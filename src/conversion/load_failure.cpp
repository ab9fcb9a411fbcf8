/*
 * Turns a failed or shortened load into words for the user, built with FormatText from
 * LanguageMessages. MissingFileReason tests in a fixed order (folder, existence, regular file,
 * read refusal), so a folder is named as a folder rather than as not found. LoadFailureReason and
 * NotValidFileMessage both ask it first, so a file that cannot be opened is never called invalid
 * or too large. After that, LoadFailureReason puts a recorded size refusal ahead of the reader's
 * own reason.
 */
#include "conversion/load_failure.h"

#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "platform/file_paths.h"
#include "platform/picture_limits.h"
#include "platform/regular_file.h"
#include "platform/read_warnings.h"

namespace vantrel {

std::optional<std::string> MissingFileReason(const std::string& fileName) {
    if (DirectoryExists(fileName)) return FormatText(LanguageMessages.MsgIsFolder, {fileName});
    if (!FileExists(fileName)) return FormatText(LanguageMessages.MsgNotFound, {fileName});
    if (!IsRegularFile(fileName)) return FormatText(LanguageMessages.MsgNotRegularFile, {fileName});
    if (const std::optional<std::string> refusal = ReadingRefusal(fileName)) {
        return FormatText(LanguageMessages.MsgCannotRead, {fileName, *refusal});
    }
    return std::nullopt;
}

std::string LoadFailureReason(const std::string& fileName, const TReadWarnings& warnings) {
    if (const std::optional<std::string> missing = MissingFileReason(fileName)) return *missing;
    if (warnings.RefusedSize) return PictureTooLargeMessage(*warnings.RefusedSize);
    return NotValidFileMessage(fileName, warnings);
}

std::string NotValidFileMessage(const std::string& fileName, const TReadWarnings& warnings) {
    if (const std::optional<std::string> missing = MissingFileReason(fileName)) return *missing;
    const std::string notValid = FormatText(LanguageMessages.MsgNotValidFile, {fileName});
    // With no reader refusal the message stands alone; otherwise the refusal text follows it after
    // a space, in brackets.
    return warnings.Refusal.empty() ? notValid : notValid + " (" + warnings.Refusal + ")";
}

std::string LoadWarning(const std::string& fileName, const TReadWarnings& warnings) {
    return warnings.CutShort ? FormatText(LanguageMessages.MsgCutShort, {fileName}) : std::string();
}

}  // namespace vantrel
