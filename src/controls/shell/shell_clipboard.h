#pragma once
// Files on the clipboard, as the desktop's file managers exchange them: text/uri-list, and
// x-special/gnome-copied-files saying whether they were cut or copied.
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <vector>

namespace vantrel {

inline constexpr char kUriListFormat[] = "text/uri-list";
inline constexpr char kGnomeCopiedFilesFormat[] = "x-special/gnome-copied-files";

struct TClipboardFiles {
    std::vector<std::filesystem::path> paths;
    bool cut = false;
};

// The file URLs of the paths, for QMimeData::setUrls.
QList<QUrl> FileUrlsOf(const std::vector<std::filesystem::path>& paths);
// The text/uri-list bytes of the paths, as QMimeData writes them: one file URL per line, CR LF ended.
QByteArray UriListOf(const std::vector<std::filesystem::path>& paths);
// The local files of a text/uri-list (other URLs and comment lines are left out).
std::vector<std::filesystem::path> PathsOfUriList(const QByteArray& uriList);

// Data for the clipboard holding the paths, marked cut or copied.
std::unique_ptr<QMimeData> ClipboardDataOf(const std::vector<std::filesystem::path>& paths, bool cut);
// The files of clipboard data: the gnome list with its cut mark when present, else the URI list
// as copied files. No paths when it holds no local files.
TClipboardFiles ClipboardFilesOf(const QMimeData& data);

}  // namespace vantrel
