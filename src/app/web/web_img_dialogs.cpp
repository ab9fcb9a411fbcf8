/*
 * Fills the window's dialog slots with Qt's file and colour dialogs and opens the window modally
 * on a file. Each lambda captures the parent by reference, so the returned set is only usable
 * while that widget lives; ShowSaveForWeb gives it to the window it parents.
 */
#include "app/web/web_img_dialogs.h"

#include "app/web/web_img.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>

#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "platform/message_box.h"
#include "qt_support/qt_text.h"

namespace vantrel {

TWebImgDialogs DesktopWebImgDialogs(QWidget& parent) {
    TWebImgDialogs dialogs;
    dialogs.SaveFile = [&parent](const QString& folder, const QString& name, const QString& filter,
                                 const QString& suffix) {
        QFileDialog dialog(&parent, {}, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        dialog.selectFile(QDir(folder).filePath(name));
        // selectedFiles is checked for emptiness before front() is read.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                       : QString();
    };
    dialogs.OpenFile = [&parent](const QString& filter) {
        return QFileDialog::getOpenFileName(&parent, {}, {}, filter);
    };
    dialogs.PickColor = [&parent](QColor initial) -> std::optional<QColor> {
        // Custom colour slot 0 receives the start colour before the dialog opens; the invalid
        // colour a cancelled dialog returns becomes nullopt.
        QColorDialog::setCustomColor(0, initial);
        const QColor picked = QColorDialog::getColor(initial, &parent);
        if (!picked.isValid()) return std::nullopt;
        return picked;
    };
    return dialogs;
}

void ShowSaveForWeb(QWidget& parent, const std::string& fileName) {
    // The file is checked before the window is built and again by OpenImage; both failures show
    // the same message.
    if (!IsLoadableImage(fileName)) return ShowError(FormatText(LanguageMessages.MsgNotValidFile, {fileName}));
    TWebImg window(&parent);
    window.Dialogs = DesktopWebImgDialogs(window);
    if (!window.OpenImage(fileName)) return ShowError(FormatText(LanguageMessages.MsgNotValidFile, {fileName}));
    window.exec();
}

}  // namespace vantrel
