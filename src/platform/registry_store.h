#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"

namespace vantrel {

// The hives a key lies under.
enum class TRootKey { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG };

// The file of the per-user folder that holds the key store.
inline constexpr std::string_view kRegistryStoreFileName = "registry.ini";

// A store of registry keys and values with the class library's registry semantics, kept in an
// ini file (one section per key, named by its hive and path). Key paths use "\" between names;
// a path that begins with "\" starts at the hive, any other is relative to the open key. Key and
// value names ignore letter case; the empty value name is the key's default value. Values are
// strings or binary data; reading a missing value, or one of the other kind, gives nothing.
// Writes save the file at once and raise EFCreateError or EWriteError when that fails.
class TRegistry {
public:
    // The store in the per-user folder.
    TRegistry();
    explicit TRegistry(std::filesystem::path storeFile);

    TRootKey RootKey() const { return rootKey_; }
    // Chooses the hive and closes the open key.
    void SetRootKey(TRootKey rootKey);
    // The open key's path below its hive, without leading "\"; empty for the hive itself.
    const std::string& CurrentPath() const { return currentPath_; }

    // Opens the key, creating it (and its parents) when canCreate is set; false when it does
    // not exist and may not be created.
    bool OpenKey(std::string_view key, bool canCreate);
    void CloseKey() { currentPath_.clear(); }
    bool KeyExists(std::string_view key) const;
    bool CreateKey(std::string_view key);
    // Deletes the key with all its subkeys and values; false when it did not exist.
    bool DeleteKey(std::string_view key);

    bool ValueExists(std::string_view name) const;
    // The string value, or empty when there is none.
    std::string ReadString(std::string_view name) const;
    void WriteString(std::string_view name, std::string_view value);
    std::optional<std::vector<uint8_t>> ReadBinaryData(std::string_view name) const;
    void WriteBinaryData(std::string_view name, const std::vector<uint8_t>& data);
    bool DeleteValue(std::string_view name);

private:
    // The path below the hive that key names, from the open key or from the hive.
    std::string Resolve(std::string_view key) const;
    // The ini section of a key path below the current hive.
    std::string SectionOf(std::string_view path) const;
    std::optional<std::string> StoredValue(std::string_view name) const;

    TIniFile store_;
    TRootKey rootKey_ = TRootKey::HKEY_CURRENT_USER;
    std::string currentPath_;
};

}  // namespace vantrel
