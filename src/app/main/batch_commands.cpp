// The batch commands of the main window: the command bar beside the batch list, converting the
// list or the browser's selection, listed scripts, renaming and the last report.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/language/component_texts.h"
#include "app/main/batch_list_model.h"
#include "app/main/batch_list_view.h"
#include "app/main/browser_items.h"
#include "app/main/convert_entries.h"
#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "controls/editors/spin_edit.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"
#include "controls/shell/shell_list.h"
#include "conversion/batch_engines.h"
#include "conversion/common_helpers.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_formats.h"
#include "conversion/output_names.h"
#include "conversion/run_context.h"
#include "conversion/savers.h"
#include "conversion/script/script_lists.h"
#include "conversion/script_runner.h"
#include "platform/file_paths.h"
#include "platform/message_box.h"
#include "platform/string_list.h"
#include "platform/text_utils.h"
#include "platform/user_folder.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

constexpr int kCommandBarWidth = 175;
constexpr int kRenamePanelHeight = 178;
// At most nine characters keeps the start index inside the int32_t casts below: 999999999 is less
// than 2147483647.
constexpr int kRenameStartMaxLength = 9;
// The default template, put back whenever the rename group opens with an empty template box.
constexpr char kDefaultTemplate[] = "File###";
// The original name the preview label shows run through the template.
constexpr char kRenameSampleName[] = "Org.bmp";

TDGP& AddGroup(TDGPBar& bar, const char* name, const QString& caption) {
    auto* group = new TDGP(&bar);
    group->setObjectName(name);
    group->SetCaption(caption);
    group->SetSpecial(true);
    return *group;
}

// The handler is moved into the item's closure and run through RunGuarded. Separator items pass an
// empty handler and get no click callback.
TDGPItem& AddItem(TDGP& group, const QString& caption, TDGPItemClick handler) {
    TDGPItem& item = group.Items().Add();
    item.SetCaption(caption);
    if (handler)
        item.SetOnClick([handler = std::move(handler)](TDGPItem& sender) { RunGuarded([&] { handler(sender); }); });
    return item;
}

// There is no check here: the index must be one for which OutputFormatOfBatchType answers a
// format.
TOutputFormat FormatOfIndex(int index) { return *OutputFormatOfBatchType(index); }

TBatchEngine ConvertEngine(int formatIndex) {
    // The format index is captured by value, so the engine stays usable after the caller returns
    // and reads nothing from TMain.
    return [formatIndex](const TStringList& paths, TIParams& params, std::shared_ptr<TStopToken> stop) {
        BatchConvert(formatIndex, paths, params, std::move(stop));
    };
}

TBatchEngine ScriptEngine(const std::string& scriptFile) {
    return [scriptFile](const TStringList& paths, TIParams& params, std::shared_ptr<TStopToken> stop) {
        BatchScriptConvert(scriptFile, paths, params, std::move(stop));
    };
}

}  // namespace

// The groups are built in order: convert, then script, then rename. In the convert and script
// groups, item 0 is the settings or manage entry and item 1 a separator. The convert entries
// follow in OutputConvertEntries order, so an item's index minus kFirstConvertBarItem is the
// format index the click handler passes on.
TDGPBar* TMain::BuildCommandBar() {
    dgpBar_ = new TDGPBar;
    dgpBar_->setObjectName("DGPBar1");
    dgpBar_->SetColor(clBtnShadow);
    dgpBar_->SetGroupBorderSize(5);
    dgpBar_->setFixedWidth(kCommandBarWidth);

    batchConvBar_ = &AddGroup(*dgpBar_, "BatchConvBar", "Batch Convert");
    batchConvBar_->Items().BeginUpdate();
    AddItem(*batchConvBar_, "Setting", [this](TDGPItem& item) { BatchConvBarItems0Click(item); });
    AddItem(*batchConvBar_, "-", {});
    for (const TConvertEntry& entry : OutputConvertEntries()) {
        AddItem(*batchConvBar_, ToQString(entry.BarCaption), [this](TDGPItem& item) { BatchConvBarItems0Click(item); });
    }
    batchConvBar_->Items().EndUpdate();

    batchScriptBar_ = &AddGroup(*dgpBar_, "BatchScriptBar", "Batch Script");
    AddItem(*batchScriptBar_, "Manage Script", [this](TDGPItem& item) { BatchScriptBarItems0Click(item); });
    AddItem(*batchScriptBar_, "-", {});

    batchRenameBar_ = &AddGroup(*dgpBar_, "BatchRenameBar", "Batch Rename");
    BuildRenameGroup(*batchRenameBar_);
    // The rename group starts closed; opening it later refills the template and the preview
    // through OnOpen.
    batchRenameBar_->SetOpened(false);
    return dgpBar_;
}

void TMain::BuildRenameGroup(TDGP& group) {
    auto* panel = new QWidget(&group);
    panel->setObjectName("Panel10");
    const auto label = [panel](const char* name, const QString& caption) {
        auto* text = new QLabel(caption, panel);
        text->setObjectName(name);
        return text;
    };
    renamePreview_ = label("Label1", "File000.bmp");
    // The preview shows a generated file name, so the language engine leaves it as it is.
    SetComponentTag(*renamePreview_, kUntranslatedTag);
    templateLabel_ = label("Label5", "Template:");
    templateBox_ = new QLineEdit(kDefaultTemplate, panel);
    templateBox_->setObjectName("templatebox");
    // The validator refuses the characters a file name cannot hold: double quote, slash, colon,
    // angle brackets, question mark, backslash and bar. "#" and "*" stay allowed for the template.
    templateBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([^"/:<>?\\|]*)"), templateBox_));
    templateLabel_->setBuddy(templateBox_);
    QLabel* numberHint = label("Label3", "Use # replace number");
    QLabel* nameHint = label("Label4", "Use * replace original file name");
    QLabel* startLabel = label("Label2", "Start Index:");
    brStart_ = new TDRWSpinEdit(panel);
    brStart_->setObjectName("brstart");
    brStart_->setMaxLength(kRenameStartMaxLength);
    brStart_->SetValue(0);
    startLabel->setBuddy(brStart_);
    auto* start = new QPushButton("Start Rename", panel);
    start->setObjectName("Button1");
    for (QLabel* hint : {numberHint, nameHint}) hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    for (QWidget* widget : std::initializer_list<QWidget*>{renamePreview_, templateLabel_, templateBox_, numberHint,
                                                           nameHint, startLabel, brStart_, start}) {
        layout->addWidget(widget);
    }
    // The opened height is the caption height plus the panel's fixed height, and the layout's top
    // margin of the same caption height starts the panel below the caption.
    group.SetOpenedHeight(group.CaptionHeight() + kRenamePanelHeight);
    // The panel fills the group below its caption, as wide as the bar leaves it beside its scroll bar.
    auto* groupLayout = new QVBoxLayout(&group);
    groupLayout->setContentsMargins(0, group.CaptionHeight(), 0, 0);
    groupLayout->addWidget(panel);

    // The lambda takes any arguments, so one refresh fits both textChanged signals; each edit
    // recomputes the preview from the template and the start index.
    const auto refresh = [this](const auto&...) { renamePreview_->setText(RenamePreview()); };
    connect(templateBox_, &QLineEdit::textChanged, this, Guarded(refresh));
    connect(brStart_, &QLineEdit::textChanged, this, Guarded(refresh));
    connect(start, &QPushButton::clicked, this, Guarded([this](bool) { Button1Click(); }));
    // On opening, an emptied template box gets the default template back, and the preview is
    // refreshed from the current values.
    group.OnOpen = [this](TDGP&) {
        RunGuarded([this] {
            if (templateBox_->text().isEmpty()) templateBox_->setText(kDefaultTemplate);
            renamePreview_->setText(RenamePreview());
        });
    };
}

void TMain::LoadScriptLists() {
    // Each script named in the user's list file becomes one bar item and one entry in each of the
    // two menus.
    for (const std::string& script : LoadScriptIni(UserFile(kScriptListFileName))) AddBatchScriptEntry(script);
}

void TMain::AddBatchScriptEntry(const std::string& script) {
    // A rejected name adds nothing anywhere, which keeps the bar items and the menu entries
    // aligned by index.
    if (!IsScriptFile(script)) return;
    const QString caption = ToQString(ExtractNameNoExt(script) + " (" + GetScriptOutputTypeName(script) + ")");
    TDGPItem& item =
        AddItem(*batchScriptBar_, caption, [this](TDGPItem& sender) { BatchScriptBarItems0Click(sender); });
    // The path rides on the item for the click handler. The hint "path|" gives the path as the
    // tool tip and an empty status-bar text.
    item.SetCustomString(ToQString(script));
    item.Hint = ToQString(script + "|");
    QAction* menuEntry = batchScriptMenu_->addAction(caption);
    SetComponentTag(*menuEntry, kUntranslatedTag);
    // Each menu entry captures the path by value. A batch-menu run checks that the file exists,
    // through fromMenu true.
    connect(menuEntry, &QAction::triggered, this, Guarded([this, script](bool) { RunScriptOnBatchList(script, true); }));
    QAction* browserEntry = browserScriptMenu_->addAction(caption);
    SetComponentTag(*browserEntry, kUntranslatedTag);
    connect(browserEntry, &QAction::triggered, this,
            Guarded([this, script](bool) { RunScriptOnBrowserSelection(script); }));
}

void TMain::AppendScriptIni(const std::string& script) { vantrel::AppendScriptIni(UserFile(kScriptListFileName), script); }

void TMain::ClearBatchScriptEntries() {
    // Bar item n and menu entry n belong to the same script; Manage and the separator stay.
    for (int index = batchScriptBar_->Items().Count() - 1; index >= kFirstScriptEntry; --index) {
        batchScriptBar_->Items().Delete(index);
        // Entries are removed from the end so lower indices stay valid. actions().value answers
        // null past the end of a menu, and deleting null does nothing.
        for (QMenu* menu : {batchScriptMenu_, browserScriptMenu_}) delete menu->actions().value(index);
    }
}

void TMain::BatchConvBarItems0Click(TDGPItem& item) {
    // Clicks do nothing unless scanIdle_ is set.
    if (!scanIdle_) return;
    const int index = item.Index();
    if (index == 0) return ShowOptions(-1);
    // The separator and any other index below kFirstConvertBarItem do nothing; the item at
    // kFirstConvertBarItem + 3 converts with format index 3.
    if (index >= kFirstConvertBarItem) ConvertBatchList(index - kFirstConvertBarItem);
}

void TMain::BatchScriptBarItems0Click(TDGPItem& item) {
    if (!scanIdle_) return;
    if (item.Index() == 0) return ShowOptions(kConvertSettingsTab);
    if (item.Index() < kFirstScriptEntry) return;
    const std::string script = item.CustomString().toStdString();
    // A script deleted after it was listed gives a message that names its path, and no batch
    // starts.
    if (!FileExists(script)) return CurrentMessageBoxes().ShowInfo(FormatText(LanguageMessages.MsgNotFound, {script}));
    RunScriptOnBatchList(script, false);
}

void TMain::StartBatchJob(std::function<void(std::shared_ptr<TStopToken> stop)> work, std::function<void()> done) {
    // A new stop token for each job is handed both to the work and to jobs_, so the job can be
    // asked to stop.
    auto stop = std::make_shared<TStopToken>();
    jobs_.Start([work = std::move(work), stop] { work(stop); }, std::move(done), stop);
}

void TMain::StartBatch(TStringList files, TBatchEngine engine) {
    // The files, a copy of params_ and the engine are moved into the job, so later changes to
    // params_ do not reach a running batch; mutable lets the engine take the copy as a non-const
    // reference.
    StartBatchJob([files = std::move(files), params = params_, engine = std::move(engine)](
                      std::shared_ptr<TStopToken> stop) mutable { engine(files, params, std::move(stop)); });
}

void TMain::RunBatchEngine(TBatchEngine engine) {
    if (BatchRunning()) return;
    if (batchModel_->rowCount() == 0) return ShowInfo(LanguageMessages.MsgNoFilesInBatch);
    TStringList paths;
    BatchListToStrings(batchModel_->Rows(), paths);
    // params_ is reloaded before StartBatch copies it, which also undoes the output path and
    // rename changes a browser run made.
    params_.LoadFromIni();
    StartBatch(std::move(paths), std::move(engine));
}

void TMain::ConvertBatchList(int formatIndex) {
    RunBatchEngine(ConvertEngine(formatIndex));
}

void TMain::RunScriptOnBatchList(const std::string& scriptFile, bool fromMenu) {
    if (fromMenu && !FileExists(scriptFile)) return ShowInfo(LanguageMessages.MsgScriptFileMissing);
    RunBatchEngine(ScriptEngine(scriptFile));
}

std::vector<std::string> TMain::SelectedBrowserFiles() const {
    // A focused folder or no focus gives one message and an empty result. If the focused file is
    // not selected and no other file is, the result is empty with no message.
    const std::optional<TBrowserItem> focused = BrowserSelectedItem(*browser_);
    if (!focused || focused->IsFolder) {
        ShowInfo(LanguageMessages.MsgSelectFileFirst);
        return {};
    }
    std::vector<std::string> files;
    for (const TBrowserItem& item : BrowserItems(*browser_)) {
        if (item.Selected && !item.IsFolder) files.push_back(item.Path);
    }
    return files;
}

void TMain::RunOnBrowserSelection(const std::vector<std::string>& files, TBatchEngine engine) {
    TStringList paths;
    for (const std::string& file : files) paths.Add(file);
    // Callers pass at least one file. Output goes next to the first file and renaming is off; both
    // settings change params_ itself, not only this run's copy.
    params_.OutputPath = ExtractFilePath(files.front());
    params_.CanRename = false;
    StartBatch(std::move(paths), std::move(engine));
}

void TMain::ConvertBrowserSelection(int formatIndex) {
    if (BatchRunning()) return;
    const std::vector<std::string> files = SelectedBrowserFiles();
    if (files.empty()) return;
    // A single file is converted directly inside a run scope, not through the job queue, and
    // written to its own path with the extension changed to the format's.
    if (files.size() == 1) {
        const TOutputFormat format = FormatOfIndex(formatIndex);
        const TRunScope run(RunContextOf(params_, false));
        ConvertFileTo(format, files.front(), ChangeFileExt(files.front(), OutputFormatInfo(format).Extension), params_);
        return;
    }
    RunOnBrowserSelection(files, ConvertEngine(formatIndex));
}

void TMain::RunScriptOnBrowserSelection(const std::string& scriptFile) {
    if (BatchRunning()) return;
    const std::vector<std::string> files = SelectedBrowserFiles();
    if (files.empty()) return;
    // The script is checked after the selection, so a missing selection is reported first.
    if (!FileExists(scriptFile)) return ShowInfo(LanguageMessages.MsgScriptFileMissing);
    if (files.size() == 1) {
        const TRunScope run(RunContextOf(params_, false));
        RunScriptOnFile(files.front(), "", scriptFile, params_, true);
        return;
    }
    RunOnBrowserSelection(files, ScriptEngine(scriptFile));
}

QString TMain::RenamePreview() const {
    // Recomputed on every template or start-index edit and each time the rename group opens.
    return ToQString(MakeRenamedName(templateBox_->text().toStdString(), kRenameSampleName,
                                     static_cast<int32_t>(brStart_->GetAsInteger()), 0));
}

void TMain::Button1Click() { StartRename(); }

void TMain::StartRename() {
    if (BatchRunning()) return;
    if (batchModel_->rowCount() == 0) return ShowInfo(LanguageMessages.MsgNoFilesInBatch);
    // The list takes the renamed files once the run has ended.
    auto rows = std::make_shared<TBatchList>(batchModel_->Rows());
    // The template, start index and label text are read now, so edits made during the run do not
    // affect it. The job and the done callback share rows; when the run has ended, the callback
    // moves *rows into the model.
    StartBatchJob(
        [rows, pattern = templateBox_->text().toStdString(), start = static_cast<int32_t>(brStart_->GetAsInteger()),
         label = templateLabel_->text().toStdString()](std::shared_ptr<TStopToken> stop) {
            BatchRename(*rows, pattern, start, label, std::move(stop));
        },
        [this, rows] { batchModel_->SetRows(std::move(*rows)); });
}

void TMain::ViewLastOutput() { proWin_.Show(); }

}  // namespace vantrel
