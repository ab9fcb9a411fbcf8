/*
 * Walks a folder tree for Add Directory and matches file names against ";"-separated wildcard
 * masks. ScanFolder makes the start folder absolute and hands it to Scan. Scan lists each folder
 * with ListFolder, reports the matching files through onFile, then recurses into the subfolders
 * depth first. A false from keepGoing unwinds every level at once.
 */
#include "app/main/folder_scan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/text_utils.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// Example: "photo.JPG" against "*.jpg". The "*" records starMask 0 and starName 0. Each mismatch
// then moves starName one step on, until n reaches 5 at the ".". From there ".JPG" matches ".jpg"
// letter by letter, and both indexes end together, giving true. Case is folded for ASCII letters
// only.
bool MatchesMask(std::string_view name, std::string_view mask) {
    // Greedy wildcard matching with one back-track point for the last "*".
    size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || lower(mask[m]) == lower(name[n]))) {
            ++n, ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

// The entries of the folder, in name order, split into files and real folders (no links to
// folders); empty when it cannot be read.
void ListFolder(const fs::path& folder, std::vector<fs::path>& files, std::vector<fs::path>& folders) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code kindError;
        // is_regular_file follows the link, so a link to a file counts as a file while a link to a
        // folder is dropped. Other entry kinds, and entries whose kind cannot be read, are
        // skipped.
        if (entry.is_symlink(kindError)) {
            if (entry.is_regular_file(kindError)) files.push_back(entry.path());
        } else if (entry.is_directory(kindError)) {
            folders.push_back(entry.path());
        } else if (entry.is_regular_file(kindError)) {
            files.push_back(entry.path());
        }
    }
    // Paths are compared as paths, element by element in native character order, so the order is
    // not folded for case.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
}

bool Scan(const fs::path& folder, std::string_view masks, bool recursive,
          const std::function<void(const std::string&)>& onFile, const std::function<bool()>& keepGoing) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    ListFolder(folder, files, folders);
    for (const fs::path& file : files) {
        // keepGoing is asked only after a matching file, so a scan that finds nothing never calls
        // it.
        if (!MatchesAnyMask(file.filename().string(), masks)) continue;
        onFile(file.string());
        if (!keepGoing()) return false;
    }
    // Returns false only when keepGoing stopped the walk; the caller uses that to stop its own
    // loop over the subfolders.
    if (!recursive) return true;
    for (const fs::path& subfolder : folders) {
        if (!Scan(subfolder, masks, recursive, onFile, keepGoing)) return false;
    }
    return true;
}

}  // namespace

bool MatchesAnyMask(std::string_view fileName, std::string_view masks) {
    size_t start = 0;
    // Using "<=" lets the last piece after the final ";" be read. Example: "*.jpg; *.png" gives
    // "*.jpg" and then " *.png", which Trim turns into "*.png". Empty pieces from ";;", a trailing
    // ";" or an empty masks string are skipped, and an empty masks string matches nothing.
    while (start <= masks.size()) {
        const size_t end = std::min(masks.find(';', start), masks.size());
        const std::string_view mask = Trim(masks.substr(start, end - start));
        if (!mask.empty() && MatchesMask(fileName, mask)) return true;
        start = end + 1;
    }
    return false;
}

void ScanFolder(const std::string& folder, std::string_view masks, bool recursive,
                const std::function<void(const std::string& path)>& onFile, const std::function<bool()>& keepGoing) {
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    // If the folder cannot be made absolute, it is scanned as given, and the reported paths stay
    // relative. The result of Scan is not passed on.
    Scan(error ? fs::path(folder) : absolute, masks, recursive, onFile, keepGoing);
}

}  // namespace vantrel
