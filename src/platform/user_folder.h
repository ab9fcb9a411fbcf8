#pragma once
#include <filesystem>
#include <string_view>

namespace vantrel {

// Names of the files and folders kept in the per-user folder.
inline constexpr std::string_view kSettingsFileName = "vantrel.ini";
inline constexpr std::string_view kScriptListFileName = "Script.ini";
inline constexpr std::string_view kScriptGroupsFileName = "ScriptList.ini";
inline constexpr std::string_view kShellScriptsFileName = "Shlex.ini";
inline constexpr std::string_view kHistoryFolderName = "History";
inline constexpr std::string_view kLanguageFolderName = "Language";

// The one folder that holds the settings file and the program's own list files, history logs
// and the user's language files: $VANTREL_HOME when set, else $XDG_CONFIG_HOME/vantrel, else
// ~/.config/vantrel. Created, with its parents, when it does not exist yet; a folder that
// cannot be created is still answered, so that reads give defaults and writes fail clearly.
std::filesystem::path UserFolder();

// UserFolder() / name.
std::filesystem::path UserFile(std::string_view name);

// The settings file, UserFolder() / "vantrel.ini".
std::filesystem::path SettingsFileName();

// The installed resources folder (language files, sample images): $VANTREL_RESOURCES when set,
// else the first "resources" folder found beside the executable or in one of its four parent
// folders (so a build tree inside the source tree finds the source's resources). Empty when
// there is none.
std::filesystem::path ResourcesFolder();

// A language file by its name (any folder part is dropped): the user's Language folder first,
// then the installed one. When neither holds it, the name in the user's Language folder (which
// then reads as empty).
std::filesystem::path FindLanguageFile(std::string_view fileName);

}  // namespace vantrel
