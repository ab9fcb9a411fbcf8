#pragma once
#include <QDialog>
#include <array>
#include <filesystem>
#include <memory>

#include "app/desktop/main_dialogs.h"
#include "app/dialogs/radio_group.h"
#include "conversion/output_formats.h"
#include "export/launcher.h"
#include "options/option_settings.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace vantrel {

class TColorBtn;
class TDRWSpinEdit;
class TDRWTrackBarEdit;

// "Options...": the output settings of every format, the conversion and naming settings, the
// scripts of the file manager's context menu and of the batch page, and the history logs. It
// reads the settings file and the list files each time it is shown and writes them only on OK,
// after every value has been checked.
class TfrmOption : public QDialog {
public:
    // The tabs of Page.
    static constexpr int kFormatSettingsPage = 0;
    static constexpr int kConvertSettingsPage = 1;

    explicit TfrmOption(TMainDialogs dialogs, QWidget* parent = nullptr);
    ~TfrmOption() override;

    // Opens the history folder; the desktop's own launcher unless a test puts another.
    FileLauncher* Launcher = nullptr;

    // Shows the tab of the index (kFormatSettingsPage, kConvertSettingsPage); other indexes
    // leave the tab as it is.
    void ShowOnPage(int page);

    // The settings file's values into the controls, and the controls' values into the file.
    void LoadSettings(const std::filesystem::path& iniFile);
    void SaveSettings(const std::filesystem::path& iniFile) const;
    // Shlex.ini into ScriptCmdList and Script.ini into SClist.
    void LoadScriptLists();

    // Handlers named after their components.
    void btnOKClick();
    void TreeView1Change();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Button1Click();
    void Button3Click();

    int32_t IconColorCode = 0;
    int32_t BitmapBitCount = 0;
    bool ContextMenuWasEnabled = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct IconPage;
    struct JpegPage;
    struct GifPage;
    struct PngPage;
    struct ConvertPage;

    void BuildForm();
    QWidget* BuildFormatTab();
    // The page of a format whose codec row asks for one.
    QWidget* BuildFormatPage(TOutputFormat format);
    QWidget* BuildBmpPage();
    QWidget* BuildJpegPage();
    QWidget* BuildGifPage();
    QWidget* BuildPngPage();
    QWidget* BuildTifPage();
    QWidget* BuildCheckPage(QCheckBox*& box, const char* name);
    QWidget* BuildIconPage();
    QWidget* BuildIconSizes(QWidget* page);
    QWidget* BuildWbmpPage();
    QWidget* BuildConvertTab();
    QWidget* BuildOutputGroup(QWidget* tab);
    QWidget* BuildNamingGroup(QWidget* tab);
    QWidget* BuildBatchScriptGroup(QWidget* tab);
    QWidget* BuildContextTab();
    QWidget* BuildOtherTab();
    QWidget* BuildButtons();

    // Reactions of the dependent controls.
    void IconSizeClicked(int index);
    void IconEditChanged(TDRWSpinEdit& changed, TDRWSpinEdit& other);
    void SquboxClick();
    void gif_tranchkClick();
    void png_256Click();
    void aspathboxClick();
    void NumBoxClick();
    void RefreshSample();
    void CheckBox1Click();
    void RefreshScriptCommands();

    OptionSettings ControlSettings() const;
    void ShowSettings(const OptionSettings& settings);
    // Whether every value can be written; tells the user of the first that cannot.
    bool ValuesAreSound() const;

    TMainDialogs dialogs_;
    std::unique_ptr<FileLauncher> ownLauncher_;
    QString loadedOutputPath_;

    QTabWidget* page_ = nullptr;
    QTreeWidget* treeView_ = nullptr;
    QStackedWidget* formatPage_ = nullptr;
    QLabel* panel3_ = nullptr;
    TRadioGroup bmpColor_;
    TDRWTrackBarEdit* bmpDither_ = nullptr;
    std::unique_ptr<JpegPage> jpeg_;
    std::unique_ptr<GifPage> gif_;
    std::unique_ptr<PngPage> png_;
    TRadioGroup tifCompression_;
    QCheckBox* pcxCompression_ = nullptr;
    QCheckBox* tgaCompression_ = nullptr;
    std::unique_ptr<IconPage> icon_;
    TDRWTrackBarEdit* wbmpDither_ = nullptr;
    std::unique_ptr<ConvertPage> convert_;
    QListWidget* scList_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QListWidget* contextList_ = nullptr;
    QListWidget* scriptCmdList_ = nullptr;
    QToolButton* speedButton1_ = nullptr;
    QToolButton* speedButton2_ = nullptr;
    QLabel* lalSc_ = nullptr;
    QCheckBox* autoSaveInfo_ = nullptr;
    QCheckBox* autoClosePro_ = nullptr;
};

}  // namespace vantrel
