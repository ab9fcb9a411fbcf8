#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vantrel {

// The file dialogs the main window opens; tests put their own answers in their place. An empty
// answer is Cancel.
struct TMainDialogs {
    std::function<QStringList(const QString& title, const QString& filter)> OpenFiles;
    std::function<QString(const QString& title, const QString& filter)> OpenFile;
    std::function<QString(const QString& title, const QString& filter, const QString& defaultSuffix)> SaveFile;
    // SaveFile starting in the folder.
    std::function<QString(const QString& title, const QString& folder, const QString& filter,
                          const QString& defaultSuffix)>
        SaveFileIn;
    std::function<QString(const QString& title)> ChooseFolder;
    // Saving a picture: starts at the path (a folder alone when it ends in "/") with the filter
    // row (1-based), which the chosen row replaces; the default suffix follows the row
    // (suffixes[row - 1]).
    std::function<QString(const QString& title, const QStringList& filters, const QStringList& suffixes,
                          const QString& start, int& filterRow)>
        SavePicture;
};

// The platform's file dialogs, parented to the window.
TMainDialogs FileDialogs(QWidget* parent);

}  // namespace vantrel
