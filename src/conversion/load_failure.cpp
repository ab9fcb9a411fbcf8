#include "conversion/load_failure.h"

#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "platform/file_paths.h"
#include "platform/picture_limits.h"

namespace vantrel {

std::string LoadFailureReason(const std::string& fileName) {
    if (DirectoryExists(fileName)) return FormatText(LanguageMessages.MsgIsFolder, {fileName});
    if (!FileExists(fileName)) return FormatText(LanguageMessages.MsgNotFound, {fileName});
    if (const auto& refused = LastRefusedPictureSize()) return PictureTooLargeMessage(*refused);
    return FormatText(LanguageMessages.MsgNotValidFile, {fileName});
}

}  // namespace vantrel
