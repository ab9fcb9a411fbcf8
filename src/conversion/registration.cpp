/*
 * Registers the program with the freedesktop desktop under the user's data folder. Script files
 * get a shared-mime-info package, a class desktop entry that opens them and an "add" action. The
 * file manager gets an action menu built from the shell items checked in the settings and from the
 * listed scripts. Registering first checks that the desktop program is executable and installs the
 * icon into the hicolor theme; unregistering removes the files and drops the icon only when
 * neither registration is left. Desktop entries are loaded before they are changed, so actions
 * added by AddShellVerb survive a later RegisterFileType on the same class.
 */
#include "conversion/registration.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "conversion/common_helpers.h"
#include "conversion/message_table.h"
#include "conversion/mime_database.h"
#include "conversion/program_icon.h"
#include "conversion/registration_desktop_entry.h"
#include "conversion/shell_extension_items.h"
#include "platform/ini_file.h"
#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/string_list.h"
#include "platform/text_utils.h"
#include "platform/user_folder.h"

namespace vantrel {

namespace {

constexpr std::string_view kScriptExtension = ".qxs";
constexpr std::string_view kScriptClass = "Vantrel.qxs";
constexpr std::string_view kScriptDescription = "Vantrel Script File";
constexpr std::string_view kAddVerb = "add";
constexpr std::string_view kMimeTypePrefix = "application/x-";
constexpr std::string_view kScriptMenuName = "vantrel-scripts";
constexpr std::string_view kScriptActionPrefix = "vantrel-script-";
// Caps how much of a MIME package is read back to find its class.
constexpr size_t kMaxReadBytes = 1 << 20;

// A name reduced to the characters file names and identifiers may hold.
std::string Identifier(std::string_view name, std::string_view allowedPunctuation) {
    // The name is lower-cased first, then any other byte, including spaces and non-ASCII UTF-8
    // bytes, becomes "-". "My Verb" with "-" allowed gives "my-verb", and "Vantrel.qxs" with "._-"
    // gives "vantrel.qxs".
    std::string id = LowerCase(name);
    for (char& c : id) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             allowedPunctuation.find(c) != std::string_view::npos;
        if (!allowed) c = '-';
    }
    return id;
}

std::string ClassId(std::string_view className) { return Identifier(className, "._-"); }

std::string ExtensionWithoutDots(std::string_view ext) {
    std::string bare(ext);
    // Removes every dot, not only a leading one: ".qxs" gives "qxs" and ".tar.gz" gives "targz".
    std::erase(bare, '.');
    return bare;
}

// A class name that begins with "." stands for the extension's automatic class.
std::string ResolvedClassName(std::string_view className) {
    // ".png" becomes "png_auto_file", the same class name RegisterFileType gives an extension
    // registered without a class.
    if (className.starts_with('.')) return std::string(className.substr(1)) + "_auto_file";
    return std::string(className);
}

std::filesystem::path MimeFolder() { return DataHomeFolder() / "mime"; }

std::filesystem::path MimePackageFile(std::string_view bareExt) {
    // There is one package per extension, so registering an extension again replaces its package
    // rather than adding a second one.
    return MimeFolder() / "packages" / ("vantrel-ext-" + Identifier(bareExt, "_-") + ".xml");
}

std::filesystem::path ClassDesktopFile(std::string_view className) {
    return DataHomeFolder() / "applications" / (ClassId(className) + ".desktop");
}

std::filesystem::path FileManagerActionsFolder() { return DataHomeFolder() / "file-manager" / "actions"; }

// The icon of one size in the user's hicolor icon theme, where desktop entries find it by name.
std::filesystem::path ThemeIconFile(int size) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    return DataHomeFolder() / "icons" / "hicolor" / square / "apps" / (std::string(kProgramIconName) + ".png");
}

// Escapes the characters that would end an attribute or open markup in the package text.
std::string XmlText(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// The type's package; an icon named here is what file managers show for its files.
std::string MimePackage(std::string_view mimeType, std::string_view description, std::string_view bareExt,
                        std::string_view icon) {
    const std::string iconLine = icon.empty() ? "" : "    <icon name=\"" + XmlText(icon) + "\"/>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + XmlText(mimeType) + "\">\n"
           "    <comment>" + XmlText(description) + "</comment>\n" + iconLine +
           "    <glob pattern=\"*." + XmlText(bareExt) + "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// The class that a MIME package of ours names, or empty.
std::string PackageClassId(const std::filesystem::path& package) {
    // The class is read back from the package that MimePackage wrote: the text after the first
    // type="application/x- up to the next quote. A missing or unreadable package gives an empty
    // class.
    const std::string text = ReadWholeFile(package, kMaxReadBytes).value_or("");
    const std::string marker = "type=\"" + std::string(kMimeTypePrefix);
    const size_t start = text.find(marker);
    if (start == std::string::npos) return {};
    const size_t from = start + marker.size();
    return text.substr(from, text.find('"', from) - from);
}

void RemoveFile(const std::filesystem::path& path) {
    std::error_code ignored;
    // Errors, including a file that is already gone, are ignored, so a removal can be repeated.
    std::filesystem::remove(path, ignored);
}

std::string ProgramPath() {
    std::error_code error;
    // Uses the running executable's path through /proc; when it cannot be read, the bare name
    // "vantrel-cli" is used instead.
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("vantrel-cli") : path.string();
}

std::string ProgramCommand(std::string_view switchText) {
    return ExecArgument(ProgramPath()) + " " + std::string(switchText);
}

std::vector<std::string> ListedScripts() {
    TStringList list;
    const auto file = UserFile(kShellScriptsFileName);
    if (FileExists(file.string())) list.LoadFromFile(file);
    std::vector<std::string> scripts;
    // Blank lines are skipped, and the other lines are kept as written, surrounding spaces
    // included.
    for (const auto& line : list.Items())
        if (!Trim(line).empty()) scripts.push_back(line);
    return scripts;
}

void RemoveScriptActions() {
    std::error_code error;
    // Because an error code is passed, a missing actions folder gives an empty loop rather than an
    // exception. Both the menu file and every action file are matched by prefix.
    for (const auto& item : std::filesystem::directory_iterator(FileManagerActionsFolder(), error)) {
        const std::string name = item.path().filename().string();
        if (name.starts_with(kScriptMenuName) || name.starts_with(kScriptActionPrefix)) RemoveFile(item.path());
    }
}

void WriteAction(const std::string& id, std::string_view name, std::string_view tooltip, const std::string& exec) {
    TDesktopEntry action;
    action.SetValue(kDesktopEntryGroup, "Type", "Action");
    action.SetValue(kDesktopEntryGroup, "Name", name);
    action.SetValue(kDesktopEntryGroup, "Tooltip", tooltip);
    action.SetValue(kDesktopEntryGroup, "Icon", kProgramIconName);
    action.SetValue(kDesktopEntryGroup, "Profiles", "run;");
    // The single profile "run" offers the action for every image type and runs exec on the chosen
    // file.
    action.SetValue("X-Action-Profile run", "MimeTypes", "image/*;");
    action.SetValue("X-Action-Profile run", "Exec", exec);
    action.SaveToFile(FileManagerActionsFolder() / (id + ".desktop"));
}

void WriteScriptAction(const std::string& id, const std::string& scriptFile) {
    const std::string name = ExtractFileName(scriptFile);
    // The action is named after the script file without its extension, with the full path as its
    // tooltip; the command passes the chosen file and then the script to -docmd.
    WriteAction(id, name.substr(0, name.size() - ExtractFileExt(name).size()), scriptFile,
                ProgramCommand("-docmd %f " + ExecArgument(scriptFile)));
}

// The desktop program with a switch: the command line cannot open windows.
std::string DesktopProgramCommand(std::string_view switchText) {
    std::string command = ExecArgument(DesktopProgramForRegistration().string());
    if (!switchText.empty()) command.append(" ").append(switchText);
    return command;
}

std::string DesktopCommand(const TShellItem& item) {
    const std::string command = DesktopProgramCommand(item.Switch);
    // %f is appended only for items that take the chosen file.
    return item.TakesFile ? command + " %f" : command;
}

// Entries naming a desktop program that is not there could not work: none is written.
void RequireDesktopProgram() {
    const std::filesystem::path program = DesktopProgramForRegistration();
    // access with X_OK checks that the file exists and may be executed; otherwise the call throws
    // before any file is written.
    if (::access(program.c_str(), X_OK) != 0) {
        throw EFOpenError("Nothing is registered: the desktop program " + program.string() +
                          " is not there to open what the entries ask for.");
    }
}

// The command of an entry that runs one command, or nothing for the others.
std::optional<std::string> ItemCommand(const TShellItem& item) {
    switch (item.Kind) {
        case TShellItemKind::OpenInEditor:
        // Desktop items open the desktop program with their switch, and Convert runs this program
        // with -convert. The Scripts item has no command of its own, but checking it lets the
        // listed scripts in.
        case TShellItemKind::DesktopSwitch: return DesktopCommand(item);
        case TShellItemKind::Convert: return ProgramCommand("-convert " + std::string(item.Switch) + " %f");
        case TShellItemKind::Scripts:
        case TShellItemKind::None: return std::nullopt;
    }
    return std::nullopt;
}

bool ItemChecked(const TIniFile& settings, const TShellItem& item) {
    // An item missing from the settings counts as checked.
    return settings.ReadBool(kShellExtensionSection, item.Key, true);
}

void WriteScriptActions() {
    // All old action files are removed first, so an item unchecked or a script dropped since the
    // last write leaves nothing behind.
    RemoveScriptActions();
    TDesktopEntry menu;
    menu.SetValue(kDesktopEntryGroup, "Type", "Menu");
    menu.SetValue(kDesktopEntryGroup, "Name", "Vantrel");
    menu.SetValue(kDesktopEntryGroup, "Icon", kProgramIconName);
    menu.SetValue(kDesktopEntryGroup, "ItemsList", "");
    const TIniFile settings(SettingsFileName());
    bool scriptsChecked = false;
    for (const TShellItem& item : ShellItems()) {
        if (!ItemChecked(settings, item)) continue;
        // Records whether the Scripts item is on; the listed scripts are written only in that
        // case.
        scriptsChecked = scriptsChecked || item.Kind == TShellItemKind::Scripts;
        const std::optional<std::string> command = ItemCommand(item);
        if (!command) continue;
        const std::string id = std::string(kScriptActionPrefix) + LowerCase(item.Key);
        WriteAction(id, item.Caption, item.Caption, *command);
        // The menu lists the actions in the order they are written: items in ShellItems order,
        // then scripts numbered from 1.
        menu.AddToList(kDesktopEntryGroup, "ItemsList", id);
    }
    const auto scripts = scriptsChecked ? ListedScripts() : std::vector<std::string>{};
    for (size_t i = 0; i < scripts.size(); ++i) {
        const std::string id = std::string(kScriptActionPrefix) + std::to_string(i + 1);
        WriteScriptAction(id, scripts[i]);
        menu.AddToList(kDesktopEntryGroup, "ItemsList", id);
    }
    // The menu file is saved last; its presence is what ScriptActionsRegistered tests.
    menu.SaveToFile(FileManagerActionsFolder() / (std::string(kScriptMenuName) + ".desktop"));
}

bool ScriptActionsRegistered() {
    return FileExists((FileManagerActionsFolder() / (std::string(kScriptMenuName) + ".desktop")).string());
}

bool ScriptFileTypeRegistered() { return FileExists(ClassDesktopFile(kScriptClass).string()); }

void InstallProgramIcon() {
    for (const TProgramIconImage& image : ProgramIconImages()) {
        const std::filesystem::path file = ThemeIconFile(image.Size);
        std::filesystem::create_directories(file.parent_path());
        WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(image.Png.data()), image.Png.size()));
    }
}

// The icon goes with the last registration that names it.
void RemoveUnusedProgramIcon() {
    // Must run after the registration being removed is gone, because the check looks for the
    // script class's desktop file and the menu file.
    if (ScriptFileTypeRegistered() || ScriptActionsRegistered()) return;
    for (const TProgramIconImage& image : ProgramIconImages()) RemoveFile(ThemeIconFile(image.Size));
}

}  // namespace

std::filesystem::path& DesktopProgramForRegistration() {
    // A function-local static holding the sibling "vantrel" beside this program. It is computed on
    // first use and returned by reference, so setting it changes every later registration.
    static std::filesystem::path program = std::filesystem::path(ProgramPath()).parent_path() / "vantrel";
    return program;
}

std::filesystem::path DataHomeFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only when it is an absolute path; otherwise the folder is
    // HOME/.local/share, with "/" as the home when HOME is unset.
    if (dataHome != nullptr && *dataHome == '/') return dataHome;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/") / ".local" / "share";
}

void RegisterFileType(std::string_view Ext, std::string_view ClassName, std::string_view Description,
                      std::string_view Icon, std::string_view Command) {
    const std::string bareExt = ExtensionWithoutDots(Ext);
    // An extension made only of dots, or an empty command, registers nothing.
    if (bareExt.empty() || Command.empty()) return;
    // Without a class, "png" is registered as class "png_auto_file" with MIME type
    // "application/x-png_auto_file".
    const std::string className = ClassName.empty() ? bareExt + "_auto_file" : std::string(ClassName);
    const std::string mimeType = std::string(kMimeTypePrefix) + ClassId(className);
    const auto package = MimePackageFile(bareExt);
    std::filesystem::create_directories(package.parent_path());
    WriteFileAtomically(package, MimePackage(mimeType, Description, bareExt, Icon));
    // The MIME folder is refreshed once the package has been written.
    RefreshMimeDatabase(MimeFolder());

    TDesktopEntry entry;
    const auto desktopFile = ClassDesktopFile(className);
    // The entry is loaded first so that Actions and any other keys already in it are kept; only
    // the keys below are set.
    entry.LoadFromFile(desktopFile);
    entry.SetValue(kDesktopEntryGroup, "Type", "Application");
    entry.SetValue(kDesktopEntryGroup, "Name", Description);
    entry.SetValue(kDesktopEntryGroup, "Exec", std::string(Command) + " %f");
    entry.SetValue(kDesktopEntryGroup, "MimeType", mimeType + ";");
    entry.SetValue(kDesktopEntryGroup, "NoDisplay", "true");
    if (!Icon.empty()) entry.SetValue(kDesktopEntryGroup, "Icon", Icon);
    entry.SaveToFile(desktopFile);
}

void UnregisterFileType(std::string_view Ext) {
    const auto package = MimePackageFile(ExtensionWithoutDots(Ext));
    // The class is read before the package is deleted. Without a class, nothing is refreshed and
    // the class's desktop entry stays.
    const std::string classId = PackageClassId(package);
    RemoveFile(package);
    if (!classId.empty()) RefreshMimeDatabase(MimeFolder());
    if (!classId.empty()) RemoveFile(ClassDesktopFile(classId));
}

void AddShellVerb(std::string_view ClassName, std::string_view Verb, std::string_view Caption,
                  std::string_view Command) {
    const std::string className = ResolvedClassName(ClassName);
    // The action id comes from the verb, or from the caption when the verb is empty.
    const std::string action = Identifier(Verb.empty() ? Caption : Verb, "-");
    TDesktopEntry entry;
    const auto desktopFile = ClassDesktopFile(className);
    // A class with no entry yet gets a hidden application entry named after the class, holding
    // only this action.
    if (!entry.LoadFromFile(desktopFile)) {
        entry.SetValue(kDesktopEntryGroup, "Type", "Application");
        entry.SetValue(kDesktopEntryGroup, "Name", className);
        entry.SetValue(kDesktopEntryGroup, "NoDisplay", "true");
    }
    entry.AddToList(kDesktopEntryGroup, "Actions", action);
    entry.SetValue("Desktop Action " + action, "Name", Caption);
    entry.SetValue("Desktop Action " + action, "Exec", Command);
    entry.SaveToFile(desktopFile);
}

void RemoveShellVerb(std::string_view ClassName, std::string_view Verb) {
    const std::string action = Identifier(Verb, "-");
    TDesktopEntry entry;
    const auto desktopFile = ClassDesktopFile(ResolvedClassName(ClassName));
    // A class with no entry has nothing to remove.
    if (!entry.LoadFromFile(desktopFile)) return;
    entry.RemoveFromList(kDesktopEntryGroup, "Actions", action);
    entry.RemoveGroup("Desktop Action " + action);
    entry.SaveToFile(desktopFile);
}

void RegisterScriptFileType(bool Register) {
    if (!Register) {
        UnregisterFileType(kScriptExtension);
        // When UnregisterFileType found the class, the entry is already deleted and this call
        // returns at once. It removes the verb when the package could not be read.
        RemoveShellVerb(kScriptClass, kAddVerb);
        // Runs last, so the icon check sees this registration gone.
        RemoveUnusedProgramIcon();
        return;
    }
    // The check comes first so that a missing desktop program leaves nothing registered, and the
    // icon is installed before the entries that name it.
    RequireDesktopProgram();
    InstallProgramIcon();
    RegisterFileType(kScriptExtension, kScriptClass, kScriptDescription, kProgramIconName,
                     DesktopProgramCommand("-openqxs"));
    // Runs after RegisterFileType, so the verb is added to the entry just written.
    AddShellVerb(kScriptClass, kAddVerb, LanguageMessages.MsgAddToContextMenu, ProgramCommand("-addqxstocm %f"));
}

void RegisterShellExtension(bool Register) {
    if (Register) {
        RequireDesktopProgram();
        InstallProgramIcon();
        WriteScriptActions();
    } else {
        RemoveScriptActions();
        RemoveUnusedProgramIcon();
    }
}

void AddScriptToContextMenuList(const std::string& scriptFile) {
    // The list holds one path per line, so a path containing a line break is refused.
    if (scriptFile.find_first_of("\r\n") != std::string::npos)
        throw EWriteError("A script path with a line break cannot be listed: " + scriptFile);
    const auto listFile = UserFile(kShellScriptsFileName);
    TStringList list;
    if (FileExists(listFile.string())) list.LoadFromFile(listFile);
    list.Add(scriptFile);
    list.SaveToFile(listFile);
    // Rewrites the actions only when the menu is registered; adding a script does not register the
    // menu.
    RefreshShellExtension();
}

void RefreshShellExtension() {
    if (ScriptActionsRegistered()) WriteScriptActions();
}

}  // namespace vantrel
