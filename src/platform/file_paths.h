#pragma once
#include <string>
#include <string_view>

namespace vantrel {

// Path text helpers of the class library on UTF-8 paths, with "/" as the separator. An
// extension is the text from the last "." that follows the last "/", dot included.

constexpr char kPathDelimiter = '/';

std::string ExtractFileExt(std::string_view fileName);
// The name after the last "/".
std::string ExtractFileName(std::string_view fileName);
// The folder with its trailing "/", or empty for a bare name.
std::string ExtractFilePath(std::string_view fileName);
// The folder without its trailing "/" (the root keeps it).
std::string ExtractFileDir(std::string_view fileName);
// The path with its extension replaced by extension (which brings its own dot, or is empty).
std::string ChangeFileExt(std::string_view fileName, std::string_view extension);
std::string IncludeTrailingPathDelimiter(std::string_view path);
// The path without a trailing "/" (the root keeps it).
std::string ExcludeTrailingPathDelimiter(std::string_view path);
// True when both extensions are equal without regard to letter case.
bool SameFileExt(std::string_view a, std::string_view b);

// True for an existing file that is not a folder.
bool FileExists(std::string_view fileName);
bool DirectoryExists(std::string_view path);
// Creates the folder with every missing parent; true when it exists afterwards.
bool ForceDirectories(std::string_view path);

}  // namespace vantrel
