#pragma once
// The file filter of the shell list: patterns split at ";", matched as globs without regard to
// case through a table of the matching names made once per fill or refresh.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

namespace vantrel {

class TQsShellFileFilter {
public:
    const QString& Text() const { return text_; }
    // Answers whether the text changed; the patterns are its non-empty pieces, as they are.
    bool SetText(const QString& text);
    const QStringList& Patterns() const { return patterns_; }

    // Lists the folder's files that match a pattern. Without patterns, with "*" or "*.*", or
    // for a folder without a path, no table is made and everything passes.
    void BuildTable(const std::filesystem::path& folder);
    void FreeTable() { table_.reset(); }
    // True for folders, and for files whose name is in the table (or when there is none).
    bool Matches(const std::string& fileName, bool isFolder) const;

private:
    QString text_;
    QStringList patterns_;
    std::optional<std::set<QString>> table_;
};

}  // namespace vantrel
