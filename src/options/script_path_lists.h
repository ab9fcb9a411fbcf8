#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// The scripts the file manager's context menu offers, as the options dialog keeps them.
inline constexpr int kMaxContextScripts = 10;

// The lines of a list file of script paths (Shlex.ini, Script.ini, ScriptList.ini); a missing
// file gives none. Raises EFOpenError or EReadError for a file that cannot be read.
std::vector<std::string> LoadScriptPathList(const std::filesystem::path& listFile);

// Why the paths cannot be kept in a list file (one holds a line break), or nothing.
std::optional<std::string> ScriptPathListFault(const std::vector<std::string>& paths);

// Writes one path a line, each ended by CR LF, replacing the file whole. A path with a line
// break raises EWriteError before anything is written.
void SaveScriptPathList(const std::filesystem::path& listFile, const std::vector<std::string>& paths);

// How many more scripts the context menu takes with count listed (0 once full or beyond).
int ContextScriptsAvailable(int count);

// The chosen files that fit into a context list holding count scripts, first chosen first.
std::vector<std::string> ContextScriptsThatFit(int count, const std::vector<std::string>& chosen);

// Deletes every entry equal (letter case counting) to the one after it; on a sorted list this
// removes all duplicates.
void RemoveAdjacentDuplicates(std::vector<std::string>& entries);

// Sorts the paths without regard to letter case (those differing only in case by their bytes),
// then removes the duplicates.
void SortWithoutDuplicates(std::vector<std::string>& paths);

// Appends the scripts to Shlex.ini (an empty list when it is missing), sorts it without regard
// to letter case and drops duplicates, then writes it back. Nothing is written when a script's
// path cannot be listed (EWriteError).
void AddScriptsToContextList(const std::filesystem::path& shlexFile, const std::vector<std::string>& scripts);

}  // namespace vantrel
