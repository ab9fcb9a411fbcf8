#pragma once
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qt_support/wait_cursor.h"

class QLabel;
class QMenu;
class QToolButton;

namespace vantrel {

class TBitmap;
class TEditorPicture;
class TIParams;
class TNewestJob;
class TfrmProcess;
class TQxDIB;
class TScriptEditor;
class TScriptPreview;
struct TMainDialogs;

// The "Create Script" page: the command groups (ScriptBar), the editor picture with its size
// label and zoom, and the script editor. Commands are added from the groups and the menu,
// edited through the parameter dialog, and previewed on the picture.
class TScriptPage : public QWidget {
public:
    // params: the settings the picture is loaded and saved with; sampleFileName: the picture
    // shown when none was opened, never offered for saving.
    TScriptPage(const TMainDialogs& dialogs, TIParams& params, std::string sampleFileName, QWidget* parent = nullptr);
    ~TScriptPage() override;

    // Shows the parameter dialog; answers whether it closed with OK. Tests put their own in.
    std::function<bool(TfrmProcess& form)> ExecProcessDialog;
    // The picture-open dialog's filter.
    QString PictureFilter;
    // Save For Web on the editor's picture file.
    std::function<void()> OnSaveForWeb;

    TScriptEditor& Editor() const { return *editor_; }
    TEditorPicture& Picture() const { return *picture_; }
    TScriptPreview& Preview() const { return *preview_; }
    bool AutoRefresh() const;
    const std::string& ImageFileName() const { return imageFileName_; }

    // Loads the picture on a worker, under the hourglass; when the load ends it becomes the
    // editor picture, or, when it cannot be read, nothing changes and failed (if any) runs. Of
    // the loads asked for, the newest wins.
    void OpenEditorImage(const std::string& fileName, std::function<void()> failed = {});
    // While a picture opened in the editor is loading.
    bool Loading() const;
    // Makes the bitmap (a screen capture) the editor picture, in place of any picture still
    // loading; the picture's file name stays. The capture exists only in memory, so it counts as
    // changed until Save As writes it.
    void SetEditorBitmap(const TBitmap& bitmap);
    // Starts the preview of the checked rows on the editor picture (once a picture loading has
    // come); its result sets the changed mark unless the run only shows a picture just opened.
    void RunPreview(bool marksPicture = true);
    // The picture now shown differs from its file (a preview ran since it was opened or saved),
    // or is a capture not yet saved.
    bool PictureChanged() const { return pictureChanged_ || captureUnsaved_; }
    // Offers to save a changed picture (the sample picture only when it is a capture): Yes saves
    // it as, No goes on; false for Cancel and for a Save As that wrote nothing.
    bool AskSaveImage();
    // "&Open": a picture chosen with PictureFilter becomes the editor picture.
    void Open1Click();
    // "&Save As ...": the picture now shown, in the format of the chosen filter row.
    void Saveas1Click();
    // Save As; true when the picture was written.
    bool SavePictureAs();
    // "Save For &Web": the picture's file (not the preview) through OnSaveForWeb.
    void Saveasweb1Click();
    // The checked rows 0..lastRow applied to the editor picture.
    void RenderUpTo(int lastRow, TQxDIB& result) const;
    // Adds a command through the parameter dialog (isNew) or edits the row with it.
    void ShowCommandDialog(const std::string& caption, const std::string& name, bool isNew, int row);
    // Adds catalogue entry index; a command without parameters starts the preview only with
    // startPreview (the command groups, not the menu).
    void AddCommandByIndex(int index, bool startPreview);
    // A dropped file: a script is opened, a picture of the mask ("*.bmp;*.jpg;…") is edited.
    void DropFile(const std::string& fileName, const std::string& imageFileMask);
    void SetZoomPercent(int percent);

    // A command-bar item, by its command name.
    void DRWGroup1Items0Click(const std::string& commandName);

private:
    QWidget* BuildPicturePanel();
    TScriptEditor* BuildEditor();
    void ShowPicture(const QImage& image);
    void ShowEditorBitmap(const TBitmap& bitmap);
    void LoadEnded();
    void PreviewIfAuto();
    void PreviewEnded();

    const TMainDialogs& dialogs_;
    TIParams& params_;
    const std::string sampleFileName_;
    TScriptEditor* editor_ = nullptr;
    TEditorPicture* picture_ = nullptr;
    QLabel* imgInfo_ = nullptr;
    QToolButton* autorefresh_ = nullptr;
    QToolButton* btnDims_ = nullptr;
    std::unique_ptr<TScriptPreview> preview_;
    std::unique_ptr<TQxDIB> editorBitmap_;
    bool hasEditorBitmap_ = false;
    bool busyCursor_ = false;
    bool previewMarks_ = true;
    bool pictureChanged_ = false;
    bool captureUnsaved_ = false;
    // The size of the picture the next command works on: the one shown, or a resize's target.
    QSize workingSize_;
    std::string imageFileName_;
    std::string lastSaveName_;
    int saveFilterRow_ = 1;
    // The preview asked for while a picture loads (whether it marks the picture).
    std::optional<bool> previewAfterLoad_;
    std::optional<TWaitCursor> loadCursor_;
    // Last, so that a load still going ends before the members it reaches go.
    std::unique_ptr<TNewestJob> loads_;
};

}  // namespace vantrel
