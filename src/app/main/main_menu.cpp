// The main window's menus, tool strip and the enabling of menu entries by page.
#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "app/dialogs/screen_capture.h"
#include "app/language/component_texts.h"
#include "app/main/convert_entries.h"
#include "app/main/main_window.h"
#include "app/script/editor_picture.h"
#include "app/script/script_commands_menu.h"
#include "app/script/script_editor.h"
#include "app/script/script_image_print.h"
#include "app/script/script_page.h"
#include "controls/groupbar/group_panel.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// Fixed pixel height of the tool strip made in BuildToolStrip.
constexpr int kToolStripHeight = 31;
constexpr char kHomePage[] = "https://vantrel.example";

// The address goes to the desktop's default handler; whether it opened is not checked.
void OpenWebPage(const std::string& address) { QDesktopServices::openUrl(QUrl(QString::fromStdString(address))); }

// The menu is parented to the window, which owns it; the bar only shows it.
QMenu* AddMenu(QWidget& parent, QMenuBar& bar, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, &parent);
    menu->setObjectName(name);
    bar.addMenu(menu);
    return menu;
}

QMenu* AddSubmenu(QMenu& parent, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, &parent);
    menu->setObjectName(name);
    parent.addMenu(menu);
    return menu;
}

}  // namespace

// The action is owned by its menu. The triggered signal's checked flag is dropped, and the handler
// runs through Guarded in the window's context.
QAction* TMain::AddAction(QMenu& menu, const char* name, const QString& caption, std::function<void()> handler,
                          const QKeySequence& shortcut) {
    auto* action = new QAction(caption, &menu);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    menu.addAction(action);
    connect(action, &QAction::triggered, this, Guarded([handler = std::move(handler)](bool) { handler(); }));
    return action;
}

// Entries pushed into batchPageEntries_ or scriptPageEntries_ are switched by UpdateMenuState
// according to the current page; entries in neither list, and the Tools and Help menus, stay
// enabled on both pages.
void TMain::BuildMenus() {
    QMenuBar& bar = *menuBar();
    bar.setObjectName("MainMenu1");

    QMenu& file = *AddMenu(*this, bar, "File1", "&File");
    AddAction(file, "Open1", "&Open", [this] { Open1Click(); });
    scriptPageEntries_.push_back(AddAction(file, "SaveAs1", "&Save As ...", [this] { scriptPage_->Saveas1Click(); }));
    scriptPageEntries_.push_back(AddAction(
        file, "SaveForWeb1", "Save For &Web", [this] { scriptPage_->Saveasweb1Click(); }, QKeySequence("Ctrl+Alt+S")));
    file.addSeparator();
    // Turns to the script page and refreshes the menus before the editor starts the new script.
    const auto newScript = [this] {
        noteBook_->setCurrentIndex(kScriptPage);
        UpdateMenuState();
        ScriptEditor().NewScript1Click();
    };
    AddAction(file, "NewScript1", "&New Script", newScript, QKeySequence("Ctrl+N"));
    AddAction(file, "OpenScript1", "O&pen Script", [this] { OpenScriptFromMenu(); }, QKeySequence("Ctrl+O"));
    scriptPageEntries_.push_back(AddAction(
        file, "SaveScript1", "S&ave Script", [this] { ScriptEditor().SaveScript1Click(); }, QKeySequence("Ctrl+S")));
    scriptPageEntries_.push_back(
        AddAction(file, "SaveScriptAs1", "Sav&e Script As ...", [this] { ScriptEditor().SaveasscriptClick(); }));
    file.addSeparator();
    AddAction(
        file, "Meu_Loadlist", "Open &Batch List", [this] { Meu_LoadlistClick(); }, QKeySequence("Ctrl+B"));
    batchPageEntries_.push_back(AddAction(file, "Meu_savelist", "Save Bat&ch List", [this] { Meu_savelistClick(); }));
    file.addSeparator();
    AddAction(
        file, "Print1", "&Print", [this] { PrintScriptImage(scriptPage_->Picture().Picture()); },
        QKeySequence("Ctrl+P"));
    AddAction(file, "Viewlastoutput1", "View &Last Output", [this] { Viewlastoutput1Click(); });
    file.addSeparator();
    AddAction(file, "Exit2", "E&xit", [this] { Exit2Click(); });

    QMenu& batch = *AddMenu(*this, bar, "Batch1", "&Batch");
    AddAction(batch, "meu_addfiles", "&Add Files", [this] { meu_addfilesClick(); });
    AddAction(batch, "Meu_addpath", "Add &Directory", [this] { Meu_addpathClick(); });
    batch.addSeparator();
    // The submenu's action is in batchPageEntries_, so the whole Batch Script submenu is enabled
    // only on the batch page.
    batchScriptMenu_ = AddSubmenu(batch, "BatchScript1", "Batch &Script");
    batchPageEntries_.push_back(batchScriptMenu_->menuAction());
    AddAction(*batchScriptMenu_, "Setting1", "&Manage", [this] { ShowOptions(kConvertSettingsTab); });
    // Manage and this separator are the two entries kFirstScriptEntry counts; the listed scripts
    // are appended after them.
    batchScriptMenu_->addSeparator();
    batch.addSeparator();
    const std::span<const TConvertEntry> entries = OutputConvertEntries();
    // Each entry captures its position in OutputConvertEntries, so the third format's entry calls
    // ConvertBatchList(2).
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        batchPageEntries_.push_back(AddAction(batch, entries[i].MenuAction.c_str(), ToQString(entries[i].MenuCaption),
                                              [this, index] { ConvertBatchList(index); }));
    }

    commandsMenu_ = AddMenu(*this, bar, "Commands1", "Co&mmands");
    QMenu& commands = *commandsMenu_;
    // The handler reads lastCommand_ when it is clicked, so the member is assigned by the time it
    // runs; clicking it repeats the command whose tag it holds.
    lastCommand_ = AddAction(
        commands, "LastCommand1", "Last Command", [this] { AddBorder1Click(*lastCommand_); }, QKeySequence("Ctrl+F"));
    lastCommand_->setEnabled(false);
    // A tag of -1 means no command has been chosen yet; UpdateMenuState keeps the entry disabled
    // while the tag is -1.
    SetComponentTag(*lastCommand_, -1);
    commands.addSeparator();
    // Each command entry built here goes to AddBorder1Click, which needs lastCommand_ to exist
    // already.
    BuildCommandsMenu(commands, [this](QAction& entry) { AddBorder1Click(entry); });

    QMenu& tools = *AddMenu(*this, bar, "Tools1", "&Tools");
    AddAction(tools, "Options1", "&Options...", [this] { ShowOptions(-1); }, QKeySequence("Ctrl+Alt+O"));
    tools.addSeparator();
    AddAction(tools, "CreateEXEfile1", "&Create SlideShow File", [this] { ShowCreateSlideshow(); });
    pdfAction_ = AddAction(tools, "meu_pdf", "Create &PDF ...", [this] { ShowCreatePdf(); });
    AddAction(tools, "CreateASCIIPicture1", "Create &ASCII Picture", [this] { ShowCreateAscii(); });
    AddAction(tools, "ConfigureASCIIPicture1", "Confi&gure ASCII Picture...", [this] { ShowArtSetting(); });
    tools.addSeparator();
    AddAction(tools, "CaptureFullscreen1", "Capture &Full screen", [this] { Capture(&TScreenCapture::CaptureFullscreen); },
              QKeySequence("Ctrl+F12"));
    AddAction(tools, "CaptureArea1", "Capture &Area", [this] { Capture(&TScreenCapture::CaptureArea); }, QKeySequence("Ctrl+F11"));
    const auto captureObject = [this] { Capture(&TScreenCapture::CaptureObject); };
    AddAction(tools, "CaptureObject1", "Capture &Object", captureObject)->setVisible(false);
    // A hidden entry takes no shortcut: the window holds this one instead.
    connect(new QShortcut(QKeySequence("Ctrl+F10"), this), &QShortcut::activated, this, Guarded(captureObject));
    tools.addSeparator();
    languagesMenu_ = AddSubmenu(tools, "Languages1", "L&anguages");
    // The menu carries kUntranslatedTag, the tag also given to each language entry and passed to
    // ApplyLanguage and ExportFormStrings.
    SetComponentTag(*languagesMenu_, kUntranslatedTag);
    // A QActionGroup is exclusive by default, so checking one language unchecks the others.
    languageGroup_ = new QActionGroup(languagesMenu_);

    QMenu& help = *AddMenu(*this, bar, "Help1", "&Help");
    AddAction(
        help, "Contents1", "&Contents", [this] { Contents1Click(); }, QKeySequence(Qt::Key_F1));
    AddAction(help, "HomePage1", "&Home Page", [] { OpenWebPage(kHomePage); });
    AddAction(help, "Support1", "&Support...", [] { OpenWebPage(std::string(kHomePage) + "/support/"); });
    help.addSeparator();
    AddAction(help, "About1", "&About...", [this] { ShowAbout(); });
}

// The page turns after the script page has opened the file, and the menus then follow the new
// page.
void TMain::Open1Click() {
    scriptPage_->Open1Click();
    noteBook_->setCurrentIndex(kScriptPage);
    UpdateMenuState();
}

// The entry's component tag is the command index. Any entry other than lastCommand_ copies its
// caption and tag into lastCommand_ and enables it. Clicking lastCommand_ itself reuses the tag it
// already holds.
void TMain::AddBorder1Click(QAction& entry) {
    const int index = ComponentTag(entry);
    if (&entry != lastCommand_) {
        lastCommand_->setText(entry.text());
        SetComponentTag(*lastCommand_, index);
        lastCommand_->setEnabled(true);
    }
    scriptPage_->AddCommandByIndex(index, false);
}

// Only the PDF and ASCII buttons keep their strip actions, in pdfEntry_ and ascEntry_, for
// SetupFilters to show one or the other. The Capture button does nothing on its own click; its
// popup carries the two capture commands.
void TMain::BuildToolStrip() {
    auto* strip = new QToolBar(this);
    strip->setObjectName("Panel7");
    strip->setMovable(false);
    strip->setFixedHeight(kToolStripHeight);
    strip->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Answers the strip's entry of the button: the strip shows or hides a button through it.
    const auto addButton = [this, strip](const char* name, const QString& caption, std::function<void()> handler) {
        auto* button = new QToolButton(strip);
        button->setObjectName(name);
        button->setText(caption);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, Guarded([handler = std::move(handler)](bool) { handler(); }));
        return strip->addWidget(button);
    };
    addButton("SpeedButton9", "Create Slideshow", [this] { ShowCreateSlideshow(); });
    pdfEntry_ = addButton("pdfbtn", "Create PDF", [this] { ShowCreatePdf(); });
    ascEntry_ = addButton("ascbtn", "Create ASCII Picture", [this] { ShowCreateAscii(); });
    // widgetForAction gives back the QToolButton that addButton made for this action, which is why
    // the cast holds.
    auto* capture = static_cast<QToolButton*>(strip->widgetForAction(addButton("capbtn", "Capture", [] {})));
    auto* capturePopup = new QMenu(capture);
    capturePopup->setObjectName("z");
    AddAction(*capturePopup, "CaptureFullscreen2", "Capture &Full screen", [this] { Capture(&TScreenCapture::CaptureFullscreen); });
    AddAction(*capturePopup, "CaptureArea2", "Capture &Area", [this] { Capture(&TScreenCapture::CaptureArea); });
    capture->setMenu(capturePopup);
    capture->setPopupMode(QToolButton::InstantPopup);
    addToolBar(Qt::TopToolBarArea, strip);
}

// Painting is paused while all entries are toggled, so the menus change in one step.
void TMain::UpdateMenuState() {
    setUpdatesEnabled(false);
    const bool batchPage = noteBook_->currentIndex() == kBatchPage;
    for (QAction* entry : batchPageEntries_) entry->setEnabled(batchPage);
    for (QAction* entry : scriptPageEntries_) entry->setEnabled(!batchPage);
    // This also enables lastCommand_ on the script page, so the next line must follow it to
    // disable that entry again while its tag is still -1.
    for (QAction* command : commandsMenu_->actions()) command->setEnabled(!batchPage);
    lastCommand_->setEnabled(!batchPage && ComponentTag(*lastCommand_) != -1);
    setUpdatesEnabled(true);
}

// Delete and Ctrl+A are narrowed to WidgetWithChildrenShortcut. They act only while focus is
// inside a widget holding these actions, not across the whole window.
void TMain::BuildBatchPopupMenu() {
    batchPopMenu_ = new QMenu(this);
    batchPopMenu_->setObjectName("BatchPopMeu");
    AddAction(*batchPopMenu_, "AddFiles1", "&Add Files", [this] { meu_addfilesClick(); });
    AddAction(*batchPopMenu_, "AddDirectory1", "Add &Directory", [this] { Meu_addpathClick(); });
    batchPopMenu_->addSeparator();
    QAction* remove = AddAction(
        *batchPopMenu_, "MoveSelected1", "&Remove Selected", [this] { MoveSelected1Click(); },
        QKeySequence(Qt::Key_Delete));
    QAction* selectAll = AddAction(
        *batchPopMenu_, "SelectAll1", "&Select All", [this] { SelectAll1Click(); }, QKeySequence("Ctrl+A"));
    AddAction(*batchPopMenu_, "ClearList1", "&Clear List", [this] { ClearList1Click(); });
    for (QAction* shortcut : {remove, selectAll}) shortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

// Add All and Add Selected differ only in the flag given to AddFromBrowser. The conversion entries
// use each format's PopupAction name, so their object names do not clash with the Batch menu's
// MenuAction entries.
void TMain::BuildBrowserPopupMenu() {
    fileListPopMenu_ = new QMenu(this);
    fileListPopMenu_->setObjectName("FileListPopmeu");
    AddAction(*fileListPopMenu_, "AddAll1", "Add &All", [this] { AddFromBrowser(false); });
    AddAction(*fileListPopMenu_, "AddSelected1", "Add &Selected", [this] { AddFromBrowser(true); });
    fileListPopMenu_->addSeparator();
    AddAction(*fileListPopMenu_, "Edit1", "&Edit", [this] { Edit1Click(); });
    AddAction(*fileListPopMenu_, "Opt1", "&Optimize", [this] { Opt1Click(); });
    browserScriptMenu_ = AddSubmenu(*fileListPopMenu_, "Script1", "S&cript");
    AddAction(*browserScriptMenu_, "Setting2", "&Manage", [this] { ShowOptions(kConvertSettingsTab); });
    browserScriptMenu_->addSeparator();
    fileListPopMenu_->addSeparator();
    const std::span<const TConvertEntry> entries = OutputConvertEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        AddAction(*fileListPopMenu_, entries[i].PopupAction.c_str(), ToQString(entries[i].MenuCaption),
                  [this, index] { ConvertBrowserSelection(index); });
    }
}

}  // namespace vantrel
