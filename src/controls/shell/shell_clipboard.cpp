/*
 * Converts between lists of paths and the two clipboard formats. text/uri-list is written through
 * QMimeData::setUrls; gnome-copied-files is a "cut" or "copy" line followed by one encoded URL per
 * line. Reading prefers the gnome list for its cut mark and falls back to the URI list. Both are
 * read through LocalPathsOf, which keeps only valid local file URLs.
 */
#include "controls/shell/shell_clipboard.h"

namespace vantrel {
namespace {

std::vector<std::filesystem::path> LocalPathsOf(const QList<QByteArray>& lines) {
    std::vector<std::filesystem::path> paths;
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        // Trimming removes the CR that ends each line after the split on '\n'. Blank lines and '#'
        // comment lines are skipped.
        if (trimmed.isEmpty() || trimmed.startsWith('#')) continue;
        // StrictMode rejects malformed URLs. Those, along with non-file URLs and files that have
        // an empty local path, are dropped.
        const QUrl url = QUrl::fromEncoded(trimmed, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            paths.emplace_back(url.toLocalFile().toStdString());
        }
    }
    return paths;
}

}  // namespace

QList<QUrl> FileUrlsOf(const std::vector<std::filesystem::path>& paths) {
    QList<QUrl> urls;
    for (const std::filesystem::path& path : paths) urls.append(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    return urls;
}

QByteArray UriListOf(const std::vector<std::filesystem::path>& paths) {
    QMimeData data;
    data.setUrls(FileUrlsOf(paths));
    // The bytes come from QMimeData's own encoding of the URLs.
    return data.data(kUriListFormat);
}

std::vector<std::filesystem::path> PathsOfUriList(const QByteArray& uriList) { return LocalPathsOf(uriList.split('\n')); }

std::unique_ptr<QMimeData> ClipboardDataOf(const std::vector<std::filesystem::path>& paths, bool cut) {
    const QList<QUrl> urls = FileUrlsOf(paths);
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    // There is no newline after the last URL; the reader's split copes with that either way.
    QByteArray gnome = cut ? "cut" : "copy";
    for (const QUrl& url : urls) gnome += "\n" + url.toEncoded();
    data->setData(kGnomeCopiedFilesFormat, gnome);
    return data;
}

TClipboardFiles ClipboardFilesOf(const QMimeData& data) {
    TClipboardFiles files;
    if (data.hasFormat(kGnomeCopiedFilesFormat)) {
        QList<QByteArray> lines = data.data(kGnomeCopiedFilesFormat).split('\n');
        // Splitting never yields an empty list. So whenever the gnome format is present it is
        // used, even if empty, and the URI list is not consulted.
        if (!lines.isEmpty()) {
            // Any first line other than "cut", such as "copy" or an empty one, means the files
            // were copied.
            files.cut = lines.takeFirst().trimmed() == "cut";
            files.paths = LocalPathsOf(lines);
            return files;
        }
    }
    files.paths = PathsOfUriList(data.data(kUriListFormat));
    return files;
}

}  // namespace vantrel
