/*
 * Builds the translators' template in memory and writes it back with Save. The constructor loads
 * the existing template from the user's Language folder, so each export adds to what is already
 * there. Callers then add form texts, the font and the message table to one INI document.
 * ExportLanguageMessages runs the message-only form of that sequence.
 */
#include "conversion/script/language_template.h"

#include <system_error>

#include "conversion/message_table.h"
#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/text_decoding.h"
#include "platform/user_folder.h"

namespace vantrel {

namespace {

// As large as the settings files may be.
constexpr uintmax_t kMaxTemplateBytes = uintmax_t{4} << 20;

// Messages that only the file browser's columns and the parameter dialog show, which the
// template leaves out.
bool IsExportedMessage(std::string_view name) {
    // Section names are keys of the message table but are not messages, so any name starting with
    // "Section" is dropped along with the three named ones.
    return !name.starts_with("Section") && name != "MsgTotal" && name != "MsgSpaceAvailable" && name != "MsgPixels";
}

}  // namespace

std::filesystem::path LanguageTemplateFileName() {
    return UserFolder() / kLanguageFolderName / kLanguageTemplateFileName;
}

TLanguageTemplate::TLanguageTemplate() {
    const std::filesystem::path fileName = LanguageTemplateFileName();
    std::error_code error;
    // A missing file, or one whose existence cannot be checked, starts an empty document instead
    // of failing.
    if (!std::filesystem::exists(fileName, error)) return;
    const std::optional<std::string> text = ReadWholeFile(fileName, kMaxTemplateBytes);
    if (!text) throw EReadError("\"" + fileName.string() + "\" could not be read.");
    document_ = IniDocument(*text);
}

void TLanguageTemplate::AddString(std::string_view text) {
    if (!text.empty()) document_.SetValue(LanguageMessages.SectionString, text, text);
}

void TLanguageTemplate::SetFont(std::string_view name, int size) {
    document_.SetValue(LanguageMessages.SectionFont, "Name", name);
    document_.SetValue(LanguageMessages.SectionFont, "Size", std::to_string(size));
}

void TLanguageTemplate::AddLanguageMessages() {
// The macro expands once for each table entry. It tests the stringised name and writes the
// message's text as both key and value.
#define VANTREL_EXPORT_MESSAGE(name, english)                                                               \
    if (IsExportedMessage(#name)) {                                                                         \
        document_.SetValue(LanguageMessages.SectionMessages, LanguageMessages.name, LanguageMessages.name); \
    }
    VANTREL_LANGUAGE_MESSAGES(VANTREL_EXPORT_MESSAGE)
#undef VANTREL_EXPORT_MESSAGE
}

void TLanguageTemplate::Save() const {
    const std::filesystem::path fileName = LanguageTemplateFileName();
    std::error_code error;
    // The error is ignored here: if the folder cannot be made, the write below fails and raises.
    std::filesystem::create_directories(fileName.parent_path(), error);
    WriteFileAtomically(fileName, Utf8FileBytes(document_.Text()));
}

void ExportLanguageMessages() {
    TLanguageTemplate file;
    file.AddLanguageMessages();
    file.Save();
}

}  // namespace vantrel
