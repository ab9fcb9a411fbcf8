/*
 * Maps registry keys onto an ini file held by TIniFile. Each key is a section named by its hive
 * and escaped path, and each value is a line whose name is the escaped value name and whose text
 * begins with a kind tag. Key arguments are first resolved against currentPath_ by Resolve, then
 * turned into section names by SectionOf. Key queries scan every section name, while value calls
 * address only the open key's section. Parent keys need no section of their own, because a key
 * counts as existing when any section lies at or below it.
 */
#include "platform/registry_store.h"

#include "platform/string_list.h"
#include "platform/text_utils.h"
#include "platform/user_folder.h"

namespace vantrel {
namespace {

// Stored values carry their kind: "s:" and escaped text, or "b:" and hexadecimal bytes.
constexpr std::string_view kStringTag = "s:";
constexpr std::string_view kBinaryTag = "b:";
// The default value, whose name is empty, is stored under this key.
constexpr std::string_view kDefaultValueKey = "@";
constexpr char kHexDigits[] = "0123456789abcdef";

std::string_view HiveName(TRootKey rootKey) {
    switch (rootKey) {
        case TRootKey::HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
        case TRootKey::HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
        case TRootKey::HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
        case TRootKey::HKEY_USERS: return "HKEY_USERS";
        case TRootKey::HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    }
    // Reached only for a value outside the enumerators, and the section name then begins with no
    // hive name.
    return "";
}

// High nibble first, with lowercase digits: 0x3D gives "3d".
std::string HexByte(unsigned char byte) { return {kHexDigits[byte >> 4], kHexDigits[byte & 15]}; }

// Text that survives an ini line unchanged: "\" and control characters, the characters an ini
// line gives meaning to, and spaces at either end become \xHH escapes.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a first or last space is escaped, so " a b " becomes \x20a b\x20.
        const bool edgeSpace = c == ' ' && (i == 0 || i + 1 == text.size());
        if (c < ' ' || c == '\\' || c == '=' || c == '[' || c == ']' || c == ';' || edgeSpace) {
            escaped += "\\x" + HexByte(c);
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two hexadecimal digits at text[at], or nothing.
std::optional<char> HexPair(std::string_view text, size_t at) {
    if (at + 1 >= text.size()) return std::nullopt;
    const int high = HexValue(text[at]);
    const int low = HexValue(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<char>(high * 16 + low);
}

std::string Unescaped(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash, then x, then two hex digits form an escape; anything else, such as
        // \xZ1, is copied as it stands.
        const auto byte = text.substr(i, 2) == "\\x" ? HexPair(text, i + 2) : std::nullopt;
        if (byte) {
            plain += *byte;
            // A decoded escape spans four characters: this adds three and the loop adds one.
            i += 3;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// The empty name maps to "@"; any other name is escaped the same way as section names.
std::string ValueKey(std::string_view name) { return name.empty() ? std::string(kDefaultValueKey) : Escaped(name); }

// Key names of a path, without empty ones.
std::vector<std::string_view> KeyNames(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    // Splits at every backslash and skips empty parts, so "\A\\B\" gives A and B. The <= lets the
    // text after the last backslash be taken.
    while (start <= path.size()) {
        const size_t stop = std::min(path.find('\\', start), path.size());
        if (stop > start) names.push_back(path.substr(start, stop - start));
        start = stop + 1;
    }
    return names;
}

// With keySection X\A, the section X\A\B matches but X\AB does not, because the character after
// the prefix must be a backslash. The prefix itself is compared with SameText.
bool IsSameOrBelow(std::string_view section, std::string_view keySection) {
    return section.size() >= keySection.size() && SameText(section.substr(0, keySection.size()), keySection) &&
           (section.size() == keySection.size() || section[keySection.size()] == '\\');
}

}  // namespace

TRegistry::TRegistry() : TRegistry(UserFile(kRegistryStoreFileName)) {}

TRegistry::TRegistry(std::filesystem::path storeFile) : store_(std::move(storeFile)) {}

void TRegistry::SetRootKey(TRootKey rootKey) {
    rootKey_ = rootKey;
    // The open path belonged to the old hive, so it is dropped.
    CloseKey();
}

std::string TRegistry::Resolve(std::string_view key) const {
    // A leading backslash starts from the hive; otherwise names are appended to the open key, so
    // with Software open, "A\B" resolves to Software\A\B.
    std::string path = key.starts_with('\\') ? std::string() : currentPath_;
    for (std::string_view name : KeyNames(key)) {
        if (!path.empty()) path += '\\';
        path += name;
    }
    return path;
}

std::string TRegistry::SectionOf(std::string_view path) const {
    std::string section(HiveName(rootKey_));
    // The hive itself maps to its bare name, and names are escaped so that brackets in them do not
    // shape the section header.
    for (std::string_view name : KeyNames(path)) section.append("\\").append(Escaped(name));
    return section;
}

bool TRegistry::KeyExists(std::string_view key) const {
    const std::string section = SectionOf(Resolve(key));
    TStringList sections;
    store_.ReadSections(sections);
    // Any section at or below the key makes it exist, so parents made implicitly by a deeper
    // CreateKey count too.
    for (const std::string& existing : sections.Items()) {
        if (IsSameOrBelow(existing, section)) return true;
    }
    return false;
}

bool TRegistry::CreateKey(std::string_view key) {
    const std::string section = SectionOf(Resolve(key));
    if (!store_.SectionExists(section)) {
        // A key is a section; an entry-less section needs one value line to be written, so
        // the key is made by writing and removing a value.
        store_.WriteString(section, kDefaultValueKey, "");
        store_.DeleteKey(section, kDefaultValueKey);
    }
    // Only the key's own section is written; its parents exist through the prefix match in
    // KeyExists.
    return true;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    const std::string path = Resolve(key);
    // path is already resolved, so the leading backslash stops KeyExists and CreateKey from
    // resolving it again against the open key. An empty path, the hive itself, opens without a
    // check.
    if (!path.empty() && !KeyExists("\\" + path)) {
        if (!canCreate) return false;
        CreateKey("\\" + path);
    }
    currentPath_ = path;
    return true;
}

bool TRegistry::DeleteKey(std::string_view key) {
    const std::string section = SectionOf(Resolve(key));
    TStringList sections;
    store_.ReadSections(sections);
    bool deleted = false;
    for (const std::string& existing : sections.Items()) {
        if (!IsSameOrBelow(existing, section)) continue;
        // Subkey sections are erased too. The names were read into sections beforehand, so erasing
        // from the store leaves the loop's list unchanged.
        store_.EraseSection(existing);
        deleted = true;
    }
    return deleted;
}

std::optional<std::string> TRegistry::StoredValue(std::string_view name) const {
    const std::string section = SectionOf(currentPath_);
    const std::string key = ValueKey(name);
    // A default of "" cannot tell a missing value from an empty one, so existence is checked
    // first.
    if (!store_.ValueExists(section, key)) return std::nullopt;
    return store_.ReadString(section, key, "");
}

bool TRegistry::ValueExists(std::string_view name) const { return StoredValue(name).has_value(); }

std::string TRegistry::ReadString(std::string_view name) const {
    const auto stored = StoredValue(name);
    // A binary value read as a string gives empty, just as a missing one does.
    if (!stored || !stored->starts_with(kStringTag)) return {};
    return Unescaped(std::string_view(*stored).substr(kStringTag.size()));
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    store_.WriteString(SectionOf(currentPath_), ValueKey(name), std::string(kStringTag) + Escaped(value));
}

std::optional<std::vector<uint8_t>> TRegistry::ReadBinaryData(std::string_view name) const {
    const auto stored = StoredValue(name);
    if (!stored || !stored->starts_with(kBinaryTag)) return std::nullopt;
    const std::string_view hex = std::string_view(*stored).substr(kBinaryTag.size());
    // An odd digit count or any non-hex digit refuses the whole value, while "b:" alone gives an
    // empty vector rather than nothing.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> data;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const auto byte = HexPair(hex, i);
        if (!byte) return std::nullopt;
        data.push_back(static_cast<uint8_t>(*byte));
    }
    return data;
}

void TRegistry::WriteBinaryData(std::string_view name, const std::vector<uint8_t>& data) {
    std::string hex(kBinaryTag);
    // The bytes {10, 255} are stored as b:0aff.
    for (uint8_t byte : data) hex += HexByte(byte);
    store_.WriteString(SectionOf(currentPath_), ValueKey(name), hex);
}

bool TRegistry::DeleteValue(std::string_view name) {
    // The check comes first so that a missing value answers false.
    if (!ValueExists(name)) return false;
    store_.DeleteKey(SectionOf(currentPath_), ValueKey(name));
    return true;
}

}  // namespace vantrel
