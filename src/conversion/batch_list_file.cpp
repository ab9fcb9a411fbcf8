/*
 * Reads a batch list file into full paths, and picks the folder that a batch over those paths
 * writes into.
 */
#include "conversion/batch_list_file.h"

#include <filesystem>

#include "platform/file_paths.h"
#include "platform/text_utils.h"

namespace vantrel {

TStringList LoadBatchListFile(const std::string& listFile) {
    TStringList lines;
    lines.LoadFromFile(listFile);
    // The list file's path is made absolute first, so a relative list path still gives a full base
    // folder.
    const std::filesystem::path listFolder = std::filesystem::absolute(listFile).parent_path();
    TStringList files;
    for (int i = 0; i < lines.Count(); ++i) {
        // Lines are only trimmed for this test; a kept line is used untrimmed, spaces included.
        if (Trim(lines[i]).empty()) continue;
        const std::filesystem::path file(lines[i]);
        files.Add(file.is_absolute() ? lines[i] : (listFolder / file).string());
    }
    return files;
}

std::string BatchOutputFolder(const TStringList& files) {
    for (int i = 0; i < files.Count(); ++i) {
        if (FileExists(files[i])) return ExtractFilePath(files[i]);
    }
    // No listed file exists: the first file's folder is used anyway.
    return files.Count() > 0 ? ExtractFilePath(files[0]) : std::string();
}

}  // namespace vantrel
