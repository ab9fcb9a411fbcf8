#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ini_document.h"
#include "platform/text_decoding.h"

namespace vantrel {

class TStringList;

// An ini file with the semantics of the class library's ini class over the platform's profile
// services: a missing file or key reads as the default; sections and keys ignore letter case;
// every write saves the file at once (creating it and its section), through a temporary file so
// that a failed save never damages it; every read sees the file as it is on disk, so two objects
// on one file see each other's writes. A file that cannot be read counts as empty for reading
// and is never replaced by a write (which raises EWriteError), so nothing is lost; a file larger
// than 4 MiB raises EReadError. Files are written with CR LF line ends, in UTF-8 that reads back
// unchanged under every language (see Utf8FileBytes); a file in another encoding is read in
// the code page given, by default the chosen language's (see FileTextToUtf8). Lines before the first section are kept but never read as keys.
class TIniFile {
public:
    explicit TIniFile(std::filesystem::path fileName, TLegacyCodePage codePage = LegacyTextCodePage());

    const std::filesystem::path& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal, "$hex" or "0xhex" integers; anything else reads as the default.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // An integer, true when not 0; a value that is no integer reads as the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    // A decimal number with "." as separator; anything else reads as the default.
    double ReadFloat(std::string_view section, std::string_view key, double defaultValue) const;

    // The writes raise EFCreateError or EWriteError when the file cannot be saved.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Each fills the list after clearing it.
    void ReadSection(std::string_view section, TStringList& keys) const;
    void ReadSections(TStringList& sections) const;
    // "key=value" lines.
    void ReadSectionValues(std::string_view section, TStringList& values) const;

    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);
    // True when the file holds the section's header, with or without keys.
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // Saves the file as this object holds it.
    void UpdateFile();

private:
    // What tells whether the file on disk changed since it was last read or written. Saves
    // replace the file by a new one, so its inode changes even when size and time do not.
    struct FileStamp {
        bool exists = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };

    FileStamp CurrentStamp() const;
    const IniDocument& Current() const;
    void Save();

    std::filesystem::path fileName_;
    TLegacyCodePage codePage_;
    mutable IniDocument document_;
    mutable std::optional<FileStamp> stamp_;
    mutable bool unreadable_ = false;
};

}  // namespace vantrel
