/*
 * Keeps one text log per date in the history folder: each run appends the progress window's report
 * lines and a closing banner, and logs whose names match a wildcard can be deleted.
 */
#include "conversion/history_log.h"

#include <fnmatch.h>

#include <array>
#include <exception>
#include <string_view>
#include <system_error>

#include "platform/date_time_format.h"
#include "platform/file_paths.h"
#include "platform/progress_window.h"
#include "platform/string_list.h"
#include "platform/user_folder.h"

namespace vantrel {

namespace {

constexpr std::string_view kBannerEdge = "*****************************************************";
constexpr std::string_view kBannerRule = "*/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/*";
constexpr std::string_view kBannerEnd = "*/-/-/-/-/-/-/-/-/-   END   -/-/-/-/-/-/-/-/-/-/-/-/*";
constexpr std::array<std::string_view, 5> kBanner = {kBannerEdge, kBannerRule, kBannerEnd, kBannerRule, kBannerEdge};

}  // namespace

std::filesystem::path HistoryFolder() { return UserFile(kHistoryFolderName); }

void AppendHistoryLog() {
    try {
        const std::filesystem::path folder = HistoryFolder();
        std::filesystem::create_directories(folder);
        // The log's name is DateToStr's text plus .txt, so every run on the same date goes into
        // one file.
        const std::filesystem::path logFile = folder / (DateToStr() + ".txt");
        TStringList lines;
        if (FileExists(logFile.string())) {
            lines.LoadFromFile(logFile);
            // The empty line separates this run from the runs already in the log.
            lines.Add("");
        }
        for (const std::string& line : CurrentProgressWindow().ReportLines()) lines.Add(line);
        lines.Add("");
        for (std::string_view line : kBanner) lines.Add(std::string(line));
        lines.SaveToFile(logFile);
    } catch (const std::exception&) {
        // The history is a convenience: a log that cannot be written is left as it is.
    }
}

void DeleteHistoryFiles(const std::string& mask) {
    const std::string folder = ExtractFilePath(mask);
    const std::string pattern = ExtractFileName(mask);
    std::error_code error;
    // An unreadable folder yields no entries instead of raising; a mask without a folder is
    // searched in the current folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string name = entry.path().filename().string();
        // FNM_PERIOD makes a leading dot match only a literal dot, so "*.txt" passes over hidden
        // files.
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
        // The name found is removed from the history folder whatever folder the mask named; a
        // failed removal is ignored.
        const std::filesystem::path target = HistoryFolder() / name;
        if (std::filesystem::is_regular_file(target, error)) std::filesystem::remove(target, error);
    }
}

}  // namespace vantrel
