/*
 * Builds TIniFile on an IniDocument cached in document_ and keyed by the FileStamp it was read
 * under. Every read goes through Current(), which parses the file again only when its stamp has
 * changed. Every write first calls Current() and then edits document_. It saves only when the
 * document reports a change, and Save() then records the new stamp.
 */
#include "platform/ini_file.h"

#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/string_list.h"
#include "platform/text_decoding.h"

namespace vantrel {
namespace {

// Settings, language and script files take a few hundred KiB at most. The bound also bounds
// memory: each line costs a string, so 4 MiB of empty lines take about 128 MiB.
constexpr uintmax_t kMaxIniFileBytes = uintmax_t{4} << 20;

void FillList(TStringList& list, const std::vector<std::string>& items) {
    list.Clear();
    for (const std::string& item : items) list.Add(item);
}

}  // namespace

TIniFile::TIniFile(std::filesystem::path fileName, TLegacyCodePage codePage)
    : fileName_(std::move(fileName)), codePage_(codePage) {}

// A failed stat, such as for a missing file, answers the default stamp with exists false, which
// then reads as an empty document. The time becomes one nanosecond count: 3 s and 7 ns give
// 3000000007.
TIniFile::FileStamp TIniFile::CurrentStamp() const {
    struct stat status {};
    if (::stat(fileName_.c_str(), &status) != 0) return {};
    return {true, static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino), static_cast<int64_t>(status.st_size),
            static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

const IniDocument& TIniFile::Current() const {
    const FileStamp stamp = CurrentStamp();
    // stamp_ starts empty, so the first call always reads. After that, only a change in existence,
    // device, inode, size or time makes it read again.
    if (stamp_ != stamp) {
        const auto text = stamp.exists ? ReadWholeFile(fileName_, kMaxIniFileBytes) : std::nullopt;
        document_ = text ? IniDocument(FileTextToUtf8(*text, codePage_)) : IniDocument();
        // A file that exists but whose read answered nothing is marked here so that Save() refuses
        // to replace it; meanwhile it reads as an empty document.
        unreadable_ = stamp.exists && !text;
        stamp_ = stamp;
    }
    return document_;
}

void TIniFile::Save() {
    if (unreadable_) throw EWriteError("Cannot replace unreadable file \"" + fileName_.string() + "\"");
    WriteFileAtomically(fileName_, Utf8FileBytes(document_.Text()));
    // Taking the stamp of the file just written keeps the next Current() from parsing this
    // object's own write again.
    stamp_ = CurrentStamp();
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return Current().Value(section, key).value_or(std::string(defaultValue));
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
    const auto text = Current().Value(section, key);
    return text ? StrToIntDef(*text, defaultValue) : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // The default goes in as 1 or 0, so a value that is no integer, such as "yes", keeps the
    // default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const {
    const auto text = Current().Value(section, key);
    return text ? StrToFloatDef(*text, defaultValue) : defaultValue;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Called for its effect: it refreshes document_ from disk before the edit, so a newer write by
    // another object on the same file is kept.
    Current();
    if (document_.SetValue(section, key, value)) Save();
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::ReadSection(std::string_view section, TStringList& keys) const { FillList(keys, Current().Keys(section)); }

void TIniFile::ReadSections(TStringList& sections) const { FillList(sections, Current().SectionNames()); }

void TIniFile::ReadSectionValues(std::string_view section, TStringList& values) const {
    FillList(values, Current().Entries(section));
}

void TIniFile::EraseSection(std::string_view section) {
    Current();
    if (document_.EraseSection(section)) Save();
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    Current();
    if (document_.DeleteKey(section, key)) Save();
}

bool TIniFile::SectionExists(std::string_view section) const { return Current().HasSection(section); }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Current().Value(section, key).has_value();
}

void TIniFile::UpdateFile() {
    // Saves even when nothing changed, so it also creates a missing file; an unreadable file still
    // raises here.
    Current();
    Save();
}

}  // namespace vantrel
