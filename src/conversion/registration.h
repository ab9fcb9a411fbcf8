#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

// File-type and shell registration in freedesktop terms, under the user's data folder: a file
// type is a MIME type package ("mime/packages") with a desktop entry ("applications") that
// opens its files; a shell verb is an action of that desktop entry; the script context menu is
// a set of file-manager action files ("file-manager/actions"). Adding or removing a type
// rebuilds the user's MIME database when update-mime-database is installed. The entries show
// the program's icon, which registering installs into the user's hicolor icon theme
// ("icons/hicolor") and removing takes away once neither the script type nor the context menu
// is left. Write failures raise EFCreateError or EWriteError.

// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path DataHomeFolder();

// The desktop program the entries name for what needs a window: `vantrel` beside the running
// program, unless set otherwise (tests name a stand-in).
std::filesystem::path& DesktopProgramForRegistration();

// The script file type ".qxs" (class "Vantrel.qxs"): opened with the desktop program's
// "-openqxs", with the action "Add to Context Menu" (in the user's language) running
// "-addqxstocm". Register false removes the type, its class and the action. Registering
// without the desktop program raises EFOpenError and writes nothing.
void RegisterScriptFileType(bool Register);

// The context menu on pictures in the file manager: the entries checked in [Shell Extension]
// of the settings file (a missing key counts as checked) that a file-manager action can run,
// then, with "Script" checked, one action per script listed in Shlex.ini running "-docmd" with
// the picture and the script. Register false removes it. Registering without the desktop
// program raises EFOpenError and writes nothing.
void RegisterShellExtension(bool Register);

// Brings the context menu up to date with Shlex.ini and the settings when it is registered;
// does nothing otherwise.
void RefreshShellExtension();

// Registers an extension (any dots are dropped; none left, or no command, does nothing) with its
// class (empty: the extension followed by "_auto_file"), description, icon (an icon theme name,
// none when empty; the type's files and its desktop entry show it) and open command, to which
// the file placeholder is appended.
void RegisterFileType(std::string_view Ext, std::string_view ClassName, std::string_view Description,
                      std::string_view Icon, std::string_view Command);
// Removes the extension and the class it names.
void UnregisterFileType(std::string_view Ext);
// Adds a verb (empty: the caption) with its caption and command to a class (".ext" stands for
// the class ext followed by "_auto_file").
void AddShellVerb(std::string_view ClassName, std::string_view Verb, std::string_view Caption,
                  std::string_view Command);
void RemoveShellVerb(std::string_view ClassName, std::string_view Verb);

// Appends a script path as a new line of Shlex.ini in the per-user folder (no duplicate test)
// and brings the script context menu up to date when it is registered. A path holding a line
// break cannot be listed and raises EWriteError.
void AddScriptToContextMenuList(const std::string& scriptFile);

}  // namespace vantrel
