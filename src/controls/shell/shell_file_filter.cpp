/*
 * Keeps the filter text and its patterns, and BuildTable turns them into a set of a folder's
 * upper-cased matching names that Matches looks up.
 */
#include "controls/shell/shell_file_filter.h"

#include <QRegularExpression>

namespace vantrel {

bool TQsShellFileFilter::SetText(const QString& text) {
    // Unchanged text answers false, so callers can skip a rebuild.
    if (text == text_) return false;
    text_ = text;
    patterns_ = text.split(';', Qt::SkipEmptyParts);
    return true;
}

void TQsShellFileFilter::BuildTable(const std::filesystem::path& folder) {
    // Reset first, so an early return leaves no table and everything passes.
    table_.reset();
    if (folder.empty() || text_.isEmpty() || text_ == "*" || text_ == "*.*") return;
    std::vector<QRegularExpression> globs;
    for (const QString& pattern : patterns_)
        globs.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                           QRegularExpression::CaseInsensitiveOption);
    table_.emplace();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_directory(error)) continue;
        const QString name = QString::fromStdString(entry->path().filename().string());
        for (const QRegularExpression& glob : globs) {
            if (glob.match(name).hasMatch()) {
                // Stored upper-cased like the lookup in Matches; the first matching pattern ends
                // the search.
                table_->insert(name.toUpper());
                break;
            }
        }
    }
}

bool TQsShellFileFilter::Matches(const std::string& fileName, bool isFolder) const {
    return isFolder || !table_ || table_->contains(QString::fromStdString(fileName).toUpper());
}

}  // namespace vantrel
