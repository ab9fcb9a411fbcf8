/*
 * Builds the TMainDialogs table from Qt's file dialogs, each entry a lambda that captures the
 * parent window. The open and folder entries use QFileDialog's static helpers. The save entries
 * build a dialog object so they can set a default suffix and, for pictures, follow the filter row.
 * SaveFile reuses SaveFileIn with an empty folder.
 */
#include "app/desktop/main_dialogs.h"

#include <QFileDialog>

namespace vantrel {

TMainDialogs FileDialogs(QWidget* parent) {
    TMainDialogs dialogs;
    dialogs.OpenFiles = [parent](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileNames(parent, title, {}, filter);
    };
    dialogs.OpenFile = [parent](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, {}, filter);
    };
    dialogs.SaveFileIn = [parent](const QString& title, const QString& folder, const QString& filter,
                                  const QString& suffix) {
        QFileDialog dialog(parent, title, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        // selectedFiles().value(0) gives an empty string rather than failing when the list is
        // empty.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    // Captures a copy of SaveFileIn as it is at this point, so replacing dialogs.SaveFileIn later
    // does not change SaveFile.
    dialogs.SaveFile = [saveIn = dialogs.SaveFileIn](const QString& title, const QString& filter, const QString& suffix) {
        return saveIn(title, {}, filter, suffix);
    };
    dialogs.ChooseFolder = [parent](const QString& title) { return QFileDialog::getExistingDirectory(parent, title); };
    dialogs.SavePicture = [parent](const QString& title, const QStringList& filters, const QStringList& suffixes,
                                   const QString& start, int& filterRow) {
        QFileDialog dialog(parent, title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        // Rows are 1-based, hence the -1; QStringList::value returns an empty string for a row
        // outside the list, such as row 0.
        dialog.selectNameFilter(filters.value(filterRow - 1));
        dialog.setDefaultSuffix(suffixes.value(filterRow - 1));
        if (start.endsWith('/')) dialog.setDirectory(start);  // a folder alone proposes no name
        else dialog.selectFile(start);
        // Keeps the default suffix in step with the filter the user picks while the dialog is
        // open. The reference capture relies on the signal firing only while the local dialog
        // still exists.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
            dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter)));
        });
        if (dialog.exec() != QDialog::Accepted) return QString();
        // Writes back the chosen row, 1-based: the third filter gives 3, and a filter not in the
        // list gives indexOf -1, so 0.
        filterRow = filters.indexOf(dialog.selectedNameFilter()) + 1;
        return dialog.selectedFiles().value(0);
    };
    return dialogs;
}

}  // namespace vantrel
