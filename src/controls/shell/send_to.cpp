/*
 * Lists the SendTo folder into Send To entries and sends paths to one of them. Only visible
 * folders and executable regular files are kept, each with its small icon index, sorted by file
 * name without regard to case. SendToDrop copies the paths into a folder entry through
 * TransferItems, or starts a program entry detached with the paths as its arguments.
 * SendToMenuChar works only on the captions the menu passes in, and packs its answer as an action
 * and a position in one integer.
 */
#include "controls/shell/send_to.h"

#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <system_error>

#include "controls/shell/shell_file_transfer.h"
#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_namespace.h"
#include "platform/message_box.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The error_code overloads keep a missing or unreadable path from throwing. is_regular_file
// follows links, so a link to an executable file also counts.
bool IsProgram(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// The action goes in the high 16 bits and the position is cut to its low 16. For example, position
// 3 with action 2 gives 0x00020003, which is 131075.
int32_t MenuCharResult(int position, int action) { return (action << 16) | (position & 0xFFFF); }

}  // namespace

QString TSendToEntry::Caption() const {
    return QString::fromStdString(fs::path(fileName).stem().string());
}

std::vector<TSendToEntry> ReadSendToFolder() {
    std::vector<TSendToEntry> entries;
    std::error_code error;
    // Any error in reading or advancing ends the loop quietly, and the entries read so far are
    // still returned.
    for (fs::directory_iterator entry(SendToFolderPath(), error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const bool isFolder = fs::is_directory(entry->path(), error);
        // A name starting with '.' is hidden. A folder is kept whether or not it is executable.
        if (name.starts_with('.') || (!isFolder && !IsProgram(entry->path()))) continue;
        entries.push_back({name, entry->path(), isFolder,
                           ShellGetIconIndex(ShellGetIdListFromPath(entry->path().string()), kIconSmall)});
    }
    // Entries are sorted on fileName with its extension, not on the Caption the menu shows.
    std::ranges::sort(entries, [](const TSendToEntry& a, const TSendToEntry& b) {
        return CompareText(a.fileName, b.fileName) < 0;
    });
    return entries;
}

void SendToDrop(const TSendToEntry& entry, const std::vector<fs::path>& paths) {
    // With no paths, nothing is copied and no program is started.
    if (paths.empty()) return;
    if (entry.isFolder) {
        TransferItems(paths, entry.path, TTransferKind::Copy);
        return;
    }
    QStringList arguments;
    for (const fs::path& path : paths) arguments.append(QString::fromStdString(path.string()));
    // startDetached runs the program without a shell, so paths with spaces or quotes reach it as
    // single arguments.
    if (!QProcess::startDetached(QString::fromStdString(entry.path.string()), arguments)) {
        CurrentMessageBoxes().ShowError("Cannot start \"" + entry.fileName + "\".");
    }
}

int32_t SendToMenuChar(const QStringList& captions, int highlighted, QChar typed) {
    const QChar wanted = typed.toUpper();
    const auto startsWith = [&](int position) {
        const QString& caption = captions[position];
        return !caption.isEmpty() && caption.front().toUpper() == wanted;
    };
    const int count = static_cast<int>(captions.size());
    // Clamping turns -1 into 0, so the search first looks at position 1 and reaches position 0
    // last. With no captions the loop below never runs, so the modulo never divides by zero.
    const int start = std::clamp(highlighted, 0, std::max(count - 1, 0));
    int matches = 0;
    // Counts matches over every caption, so the answer is Select or Execute whatever the highlight
    // is.
    for (int position = 0; position < count; ++position) matches += startsWith(position) ? 1 : 0;
    // For example, with captions Mail, Music and Docs, highlighted 0 and typed 'm', there are 2
    // matches. Step 1 lands on Music, so the answer is (3 << 16) | 1.
    for (int step = 1; step <= count; ++step) {
        const int position = (start + step) % count;
        if (startsWith(position)) return MenuCharResult(position, matches > 1 ? kMenuCharSelect : kMenuCharExecute);
    }
    // Close is reached when nothing matches, or when there are no captions. Its position 0 is
    // never read.
    return MenuCharResult(0, kMenuCharClose);
}

}  // namespace vantrel
