/*
 * Finds where the program keeps per-user files, installed resources and language files. The user
 * folder comes from VANTREL_HOME, else an absolute XDG_CONFIG_HOME, else the home folder's
 * .config, and is created each time it is asked for; resources come from VANTREL_RESOURCES or a
 * resources folder at or above the executable's folder. Language files are looked up in the user
 * folder first, then among the resources.
 */
#include "platform/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The executable's folder and at most four of its parents are searched.
constexpr int kResourceSearchDepth = 4;

// An environment variable's value, or empty when it is unset.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    // An empty value is treated as unset by every caller here.
    return value == nullptr ? std::string_view() : std::string_view(value);
}

fs::path HomeFolder() {
    const std::string_view home = Environment("HOME");
    if (!home.empty()) return fs::path(home);
    const passwd* entry = ::getpwuid(::getuid());
    // Without HOME the password entry's home is used, and /tmp when even that is missing.
    return entry != nullptr && entry->pw_dir != nullptr ? fs::path(entry->pw_dir) : fs::path("/tmp");
}

fs::path ChosenUserFolder() {
    const std::string_view own = Environment("VANTREL_HOME");
    if (!own.empty()) return fs::path(own);
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base-directory rules say.
    const fs::path config(Environment("XDG_CONFIG_HOME"));
    if (config.is_absolute()) return config / "vantrel";
    return HomeFolder() / ".config" / "vantrel";
}

fs::path ExecutableFolder() {
    std::error_code error;
    // /proc/self/exe is the Linux link to the running executable; on failure the empty path makes
    // ResourcesFolder skip its search.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

fs::path UserFolder() {
    const fs::path folder = ChosenUserFolder();
    std::error_code ignored;
    // Creation errors are ignored: the path is returned even when the folder could not be made.
    fs::create_directories(folder, ignored);
    return folder;
}

fs::path UserFile(std::string_view name) { return UserFolder() / name; }

fs::path SettingsFileName() { return UserFile(kSettingsFileName); }

fs::path ResourcesFolder() {
    const std::string_view configured = Environment("VANTREL_RESOURCES");
    // Taken as given, without checking that it exists.
    if (!configured.empty()) return fs::path(configured);
    fs::path folder = ExecutableFolder();
    // For /opt/v/bin/vantrel the search tries /opt/v/bin/resources, /opt/v/resources,
    // /opt/resources and /resources, stopping at the root.
    for (int level = 0; level <= kResourceSearchDepth && !folder.empty(); ++level) {
        std::error_code error;
        if (fs::is_directory(folder / "resources", error)) return folder / "resources";
        if (folder == folder.root_path()) break;
        folder = folder.parent_path();
    }
    return {};
}

fs::path FindLanguageFile(std::string_view fileName) {
    // Only the name counts, so a settings value cannot point outside the language folders.
    const fs::path name = fs::path(fileName).filename();
    const fs::path own = UserFolder() / kLanguageFolderName / name;
    // A user's copy wins over the installed file of the same name.
    if (IsFile(own)) return own;
    const fs::path resources = ResourcesFolder();
    if (!resources.empty()) {
        const fs::path installed = resources / kLanguageFolderName / name;
        if (IsFile(installed)) return installed;
    }
    // When neither exists the user-folder path is returned, so callers still get a path to name.
    return own;
}

}  // namespace vantrel
