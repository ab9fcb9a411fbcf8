/*
 * Path text helpers on "/" paths, plus existence checks and folder creation through
 * std::filesystem with error codes, so none of them throws for a missing path.
 */
#include "platform/file_paths.h"

#include <filesystem>
#include <system_error>

#include "platform/text_utils.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Index of the extension's dot, or npos when the name has none.
size_t ExtensionDot(std::string_view fileName) {
    // Searching for both characters stops the search at a folder. "a.b/c" finds the "/" and has no
    // extension, while "a/b.txt" finds the dot at 3.
    const size_t found = fileName.find_last_of("./");
    return (found != std::string_view::npos && fileName[found] == '.') ? found : std::string_view::npos;
}

size_t NameStart(std::string_view fileName) {
    const size_t slash = fileName.rfind(kPathDelimiter);
    return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string ExtractFileExt(std::string_view fileName) {
    const size_t dot = ExtensionDot(fileName);
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot));
}

std::string ExtractFileName(std::string_view fileName) { return std::string(fileName.substr(NameStart(fileName))); }

std::string ExtractFilePath(std::string_view fileName) { return std::string(fileName.substr(0, NameStart(fileName))); }

std::string ExtractFileDir(std::string_view fileName) { return ExcludeTrailingPathDelimiter(ExtractFilePath(fileName)); }

std::string ChangeFileExt(std::string_view fileName, std::string_view extension) {
    // When there is no dot, substr takes the whole name, so "notes" with ".txt" gives "notes.txt".
    return std::string(fileName.substr(0, ExtensionDot(fileName))) + std::string(extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string result(path);
    // An empty path becomes "/".
    if (result.empty() || result.back() != kPathDelimiter) result += kPathDelimiter;
    return result;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    while (path.size() > 1 && path.back() == kPathDelimiter) path.remove_suffix(1);
    return std::string(path);
}

bool SameFileExt(std::string_view a, std::string_view b) { return SameText(a, b); }

bool FileExists(std::string_view fileName) {
    std::error_code error;
    const fs::file_status status = fs::status(fs::path(fileName), error);
    // A failed status call counts as absent. Links are followed, so a link to a folder is not a
    // file.
    return !error && fs::exists(status) && !fs::is_directory(status);
}

bool DirectoryExists(std::string_view path) {
    std::error_code error;
    return fs::is_directory(fs::path(path), error);
}

bool ForceDirectories(std::string_view path) {
    if (path.empty()) return false;
    std::error_code error;
    // The creation error is ignored and the result comes from checking afterwards, so a folder
    // that already existed also gives true.
    fs::create_directories(fs::path(path), error);
    return DirectoryExists(path);
}

}  // namespace vantrel
