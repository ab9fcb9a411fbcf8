#pragma once
#include <filesystem>
#include <string_view>

#include "platform/ini_document.h"

namespace vantrel {

// The name of the template file translators start from, in the user's Language folder.
inline constexpr std::string_view kLanguageTemplateFileName = "母本.ini";

// The template file: UserFolder() / "Language" / "母本.ini".
std::filesystem::path LanguageTemplateFileName();

// The template file being written: the texts of the forms and the messages, each as key and
// value, and the font of the forms. It starts from the file as it is, so that several exports
// add up, and is written once by Save.
class TLanguageTemplate {
public:
    // Reads the template file when it exists. Raises EReadError when it cannot be read.
    TLanguageTemplate();

    // text = text in [String]; empty texts are left out.
    void AddString(std::string_view text);
    // [Font] Name and Size.
    void SetFont(std::string_view name, int size);
    // Every message of the table but the section names and the three that only the file
    // browser's columns and the parameter dialog use, as text = text in [Messages].
    void AddLanguageMessages();

    // Writes the file (creating the Language folder). Raises EFCreateError or EWriteError.
    void Save() const;

private:
    IniDocument document_;
};

// Writes the messages into the template file (ExportLanguageMessages).
void ExportLanguageMessages();

}  // namespace vantrel
