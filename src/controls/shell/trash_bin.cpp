#include "controls/shell/trash_bin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vantrel {
namespace {

// Whether the path is "<trash>/files/<name>" with its "<trash>/info/<name>.trashinfo", where
// <trash> is the home trash "Trash" or a volume's ".Trash-<uid>" or ".Trash/<uid>".
bool IsInTrash(const QString& pathInTrash) {
    const QFileInfo item(pathInTrash);
    if (!item.isAbsolute() || !item.exists() || item.dir().dirName() != "files") return false;
    QDir trash = item.dir();
    if (!trash.cdUp()) return false;
    QDir volumeTrash = trash;
    const bool trashFolder = trash.dirName() == "Trash" || trash.dirName().startsWith(".Trash-") ||
                             (volumeTrash.cdUp() && volumeTrash.dirName() == ".Trash");
    return trashFolder && QFileInfo::exists(trash.filePath("info/" + item.fileName() + ".trashinfo"));
}

}  // namespace

bool MoveIntoTrash(const std::filesystem::path& path) {
    // Without the data folder the platform's trash lands below the working folder.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder)) return false;
    const QString original = QString::fromStdString(path.string());
    QString pathInTrash;
    if (!QFile::moveToTrash(original, &pathInTrash)) return false;
    if (IsInTrash(pathInTrash)) return true;
    QFile::rename(pathInTrash, original);
    return false;
}

}  // namespace vantrel
