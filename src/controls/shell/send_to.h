#pragma once
// The Send To entries: the folders and programs in the SendTo folder of the per-user folder.
#include <QChar>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

struct TSendToEntry {
    // The entry's file name, extension included.
    std::string fileName;
    std::filesystem::path path;
    // A folder (or a link to one) receives copies; otherwise the entry is a program.
    bool isFolder = false;
    // The small icon in the shared list.
    int iconIndex = -1;
    // The name as the menu shows it, without its extension.
    QString Caption() const;
};

// The visible folders, links to folders and executable programs of the SendTo folder, sorted by
// name without regard to case. Other files and hidden entries are left out.
std::vector<TSendToEntry> ReadSendToFolder();

// Sends the paths to the entry: a folder gets a copy of each (asking before it replaces
// anything); a program is started with the paths as its arguments, without a shell. Failures are
// shown as errors.
void SendToDrop(const TSendToEntry& entry, const std::vector<std::filesystem::path>& paths);

// What typing a letter in the Send To menu does, in the high 16 bits of MenuCharResult.
inline constexpr int kMenuCharClose = 1;
inline constexpr int kMenuCharExecute = 2;
inline constexpr int kMenuCharSelect = 3;
// The entry to go to for a typed character: searching after the highlighted position (-1 for
// none), then from the top, for a caption starting with it (either case). Answers the position
// in the low 16 bits and Select when several captions start with it, else Execute; Close when
// none does.
int32_t SendToMenuChar(const QStringList& captions, int highlighted, QChar typed);

}  // namespace vantrel
