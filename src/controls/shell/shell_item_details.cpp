/*
 * Produces the detail-column texts of an item from its attribute flags, its path, the file's MIME
 * type and its stat data. It also applies the folder rule that decides whether an item marked both
 * folder and stream is listed as a folder.
 */
#include "controls/shell/shell_item_details.h"

#include <sys/stat.h>

#include <QLocale>
#include <QMimeDatabase>
#include <QString>
#include <chrono>

#include "controls/shell/shell_folder.h"
#include "controls/shell/shell_namespace.h"
#include "platform/date_time_format.h"

namespace vantrel {

bool ItemIsFolder(uint32_t attributes, bool filesCanBeFolders) {
    if ((attributes & kAttrFolder) == 0) return false;
    // With kShellVersionMajor at 6 the stream test applies: folder plus stream counts as a file
    // unless filesCanBeFolders is set.
    return filesCanBeFolders || kShellVersionMajor < 6 || (attributes & kAttrStream) == 0;
}

std::string FileSizeText(uint64_t bytes) {
    // Any partial kilobyte rounds up: 1 byte gives 1, 1025 bytes give 2, and 0 bytes give 0.
    const uint64_t kilobytes = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
    return QLocale().toString(static_cast<qulonglong>(kilobytes)).toStdString() + "KB";
}

std::string ShellTypeText(const std::string& path) {
    static const QMimeDatabase database;
    return database.mimeTypeForFile(QString::fromStdString(path)).comment().toStdString();
}

TItemDetails GetItemDetails(const TIdList& absoluteIdList, uint32_t attributes) {
    TItemDetails details;
    if ((attributes & kAttrFileSystem) == 0) {
        details.typeText = "System Folder";
        return details;
    }
    const std::string path = ShellGetPathFromIdList(absoluteIdList);
    details.typeText = ShellTypeText(path);
    struct stat status {};
    // The type text stays even when the path is empty or stat fails; size and date are then left
    // empty.
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return details;
    if (!S_ISDIR(status.st_mode)) details.sizeText = FileSizeText(static_cast<uint64_t>(status.st_size));
    // The time point is built from whole seconds plus the nanosecond part, converted to the
    // clock's own resolution.
    const auto modified = std::chrono::system_clock::time_point(
        std::chrono::seconds(status.st_mtim.tv_sec) +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
    details.modifiedText = DateToStr(modified) + " " + TimeToStr(modified);
    return details;
}

}  // namespace vantrel
