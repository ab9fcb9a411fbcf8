/*
 * Tests the language engine in four ways: ApplyLanguage on a hand-built form that holds each kind
 * of component, the main window loading a chosen language file and its messages, the fallback when
 * the Language folder is empty, and the exported template together with the shipped English.ini.
 * Language files are INI text with CRLF lines, written into the fixture's home/Language folder.
 * ShippedLanguage instead points VANTREL_RESOURCES at the source tree's resources. Under [String]
 * the keys are the English texts, [Messages] replaces message texts, and [Font] gives a name and
 * size.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

#include "support/build_tree.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "artifacts_folder.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"
#include "conversion/script/language_template.h"
#include "desktop_fixture.h"
#include "gui_support/scoped_message_boxes.h"
#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/user_folder.h"

namespace vantrel {
namespace {

class LanguageEngine : public testing::DesktopTest {
protected:
    // create_directories does nothing when the folder already exists, so a test may write several
    // files.
    void WriteLanguage(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(Folder() / "home" / "Language");
        testing::WriteFileBytes(Folder() / "home" / "Language" / name, text);
    }
};

template <typename Widget>
Widget* Named(QWidget& parent, const char* name, Widget* widget) {
    widget->setParent(&parent);
    widget->setObjectName(name);
    return widget;
}

TEST_F(LanguageEngine, TranslatesEveryKindOfComponentButTag255) {
    // A caption with a mnemonic, such as &Open, has an entry of its own. The hint "Tip|Long tip"
    // is one key whose translation is split at the bar into tool tip and status tip. A size of 99
    // lies outside the accepted range.
    WriteLanguage("de.ini",
                  "[String]\r\nOpen=Öffnen\r\n&Open=Ö&ffnen\r\nClose=Schließen\r\nForm=Formular\r\nName=Name (de)\r\n"
                  "Group=Gruppe\r\nItem=Eintrag\r\nTip|Long tip=Tipp|Langer Tipp\r\nPage=Seite\r\n"
                  "[Font]\r\nName=DejaVu Serif\r\nSize=99\r\n");
    QWidget form;
    form.setWindowTitle("Form");
    QFont font = form.font();
    font.setPointSize(9);
    form.setFont(font);
    QPushButton* button = Named(form, "Button", new QPushButton("Open"));
    SetComponentHint(*button, "Tip|Long tip");
    QLabel* kept = Named(form, "Kept", new QLabel("Open"));
    // This label carries the same tag that is passed to ApplyLanguage, so it must keep its text
    // "Open".
    SetComponentTag(*kept, kUntranslatedTag);
    QMenu* menu = Named(form, "FileMenu", new QMenu("Open"));
    QAction* open = menu->addAction("&Open");
    open->setObjectName("Open1");
    QComboBox* combo = Named(form, "Combo", new QComboBox);
    combo->addItems({"Open", "Close", "Other"});
    // Item 1 must still be selected after the items are translated, now showing Schließen.
    combo->setCurrentIndex(1);
    QTabWidget* tabs = Named(form, "Tabs", new QTabWidget);
    tabs->addTab(new QWidget, "Page");
    QTreeView* view = Named(form, "View", new QTreeView);
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"Name", "Path"});
    view->setModel(&model);
    TDGPBar* bar = Named(form, "Bar", new TDGPBar);
    auto* group = new TDGP(bar);
    group->SetCaption("Group");
    group->Items().Add().SetCaption("Item");
    // No entry exists for "-", and this item must come through unchanged.
    group->Items().Add().SetCaption("-");

    ApplyLanguage(form, "de.ini", kUntranslatedTag);

    EXPECT_EQ(form.windowTitle(), "Formular");
    EXPECT_EQ(form.font().family(), "DejaVu Serif");
    // The family is applied, but size 99 is rejected, so the 9 set on the form above stays.
    EXPECT_EQ(form.font().pointSize(), 9) << "a size outside 6..72 keeps the form's";
    EXPECT_EQ(button->text(), "Öffnen");
    EXPECT_EQ(button->toolTip(), "Tipp");
    EXPECT_EQ(button->statusTip(), "Langer Tipp");
    EXPECT_EQ(kept->text(), "Open");
    EXPECT_EQ(menu->title(), "Öffnen");
    EXPECT_EQ(open->text(), "Ö&ffnen");
    EXPECT_EQ(combo->itemText(0), "Öffnen");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->currentText(), "Schließen");
    EXPECT_EQ(tabs->tabText(0), "Seite");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name (de)");
    EXPECT_EQ(group->Caption(), "Gruppe");
    EXPECT_EQ(group->Items()[0].Caption(), "Eintrag");
    EXPECT_EQ(group->Items()[1].Caption(), "-");
}

TEST_F(LanguageEngine, MainWindowTakesTheChosenLanguageAndItsMessages) {
    // The window title has an entry, Falsch, yet the title must stay as it is. Name translates the
    // batch list's first header, and [Messages] replaces LanguageMessages.MsgNoFiles.
    WriteLanguage("Deutsch.ini",
                  "[String]\r\nBatch Mode=Stapel\r\n&File=&Datei\r\nVantrel 5.2=Falsch\r\nName=Dateiname\r\n"
                  "[Messages]\r\nNo Files=Keine Dateien\r\n");
    // The choice must be in the INI file before Main() first builds the window, because the window
    // reads it while being built.
    TIniFile(GetIniFileName()).WriteString("Main", "CurLanguage", "Deutsch.ini");
    EXPECT_EQ(Main().findChild<QTabWidget*>("NoteBook")->tabText(0), "Stapel");
    EXPECT_EQ(Main().findChild<QMenu*>("File1")->title(), "&Datei");
    EXPECT_EQ(Main().windowTitle(), "Vantrel 5.2");
    EXPECT_EQ(Main().findChild<TBatchListView*>("BatchList")->model()->headerData(0, Qt::Horizontal).toString(),
              "Dateiname");
    EXPECT_EQ(LanguageMessages.MsgNoFiles, "Keine Dateien");
}

TEST_F(LanguageEngine, EmptyLanguageFolderLeavesAllEnglish) {
    std::filesystem::create_directories(Folder() / "home" / "Language");
    // Points the resources at the test folder, where no language file exists, so the texts stay
    // English and the Languages1 menu stays empty.
    setenv("VANTREL_RESOURCES", Folder().c_str(), 1);
    EXPECT_EQ(Main().findChild<QTabWidget*>("NoteBook")->tabText(0), "Batch Mode");
    EXPECT_EQ(Main().findChild<QMenu*>("File1")->title(), "&File");
    EXPECT_TRUE(Main().findChild<QMenu*>("Languages1")->actions().empty());
    unsetenv("VANTREL_RESOURCES");
}

TEST_F(LanguageEngine, TemplateHoldsTheFormsTextsTheMessagesAndTheFont) {
    // The export maps each translatable text to itself, including [Messages] entries and a font
    // name taken from the exporting desktop.
    Main().ExportLanguageTemplate();
    const TIniFile ini(LanguageTemplateFileName());
    EXPECT_TRUE(std::filesystem::exists(Folder() / "home" / "Language" / "母本.ini"));
    for (const char* text : {"&File", "Batch Mode", "Convert to PNG", "Batch Convert", "Add All|", "&Stop",
                             "Vantrel 5.2", "Converting..."}) {
        EXPECT_EQ(ini.ReadString("String", text, ""), text) << text;
    }
    // Deutsch must not appear as a key under [String].
    EXPECT_FALSE(ini.ValueExists("String", "Deutsch"));
    EXPECT_EQ(ini.ReadString("Messages", "No files in the batch list.", ""), "No files in the batch list.");
    EXPECT_FALSE(ini.ReadString("Font", "Name", "").empty());
}

TEST_F(LanguageEngine, TemplateHoldsATextOfEveryTranslatedDialog) {
    // Dialogs that the main window does not show at start must still add their texts to the
    // template.
    Main().ExportLanguageTemplate();
    const TIniFile ini(LanguageTemplateFileName());
    for (const char* text : {"Maintain aspect ratio", "Save For Web", "ArtSetting", "Create Slideshow", "Options...",
                             "Script List", "Create ASCII Picture", "Create PDF", "About"}) {
        EXPECT_EQ(ini.ReadString("String", text, ""), text) << text;
    }
}

// The shipped resources, as an installed program finds them.
class ShippedLanguage : public LanguageEngine {
protected:
    // The base SetUp runs first and sets the home folder. TearDown undoes the two steps in reverse
    // order.
    void SetUp() override {
        LanguageEngine::SetUp();
        setenv("VANTREL_RESOURCES", Resources().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VANTREL_RESOURCES");
        LanguageEngine::TearDown();
    }
    static std::filesystem::path Resources() { return vantrel::testing::SourceTree() / "resources"; }
};

// English.ini is the template as the program exports it, less the exporting desktop's font, which
// would replace the user's on every form. When the forms change, the fresh export is left in the
// artifacts folder to be shipped.
TEST_F(ShippedLanguage, EnglishIsTheExportedTemplateWithoutItsFont) {
    // EraseSection must succeed, so the export must hold a Font section. The rest must match the
    // shipped file byte for byte; otherwise the fresh text is written to the artifacts folder and
    // the test fails, naming that path.
    Main().ExportLanguageTemplate();
    IniDocument exported(testing::ReadFileBytes(LanguageTemplateFileName()));
    ASSERT_TRUE(exported.EraseSection("Font"));
    const std::string shipped = testing::ReadFileBytes(Resources() / "Language" / "English.ini");
    if (exported.Text() == shipped) return;
    const std::filesystem::path fresh = test::ArtifactsFolder("language") / "English.ini";
    testing::WriteFileBytes(fresh, exported.Text());
    ADD_FAILURE() << "resources/Language/English.ini differs from the export of the forms; the fresh export is "
                  << fresh;
}

TEST_F(ShippedLanguage, EnglishIsListedOnAFreshAccountAndChoosingItRestartsIntoIt) {
    // These boxes answer Yes to the restart confirmation and record it for the checks below.
    testing::ScopedMessageBoxes boxes;
    boxes.QueueAnswer(TModalResult::mrYes);
    Main().show();
    const QList<QAction*> languages = Main().findChild<QMenu*>("Languages1")->actions();
    ASSERT_EQ(languages.size(), 1);
    EXPECT_EQ(languages.front()->text(), "English");
    // On a fresh account the English entry is already checked. Triggering it must still ask once,
    // request a restart and store English.ini. Since the home folder holds no copy,
    // FindLanguageFile must then resolve the name to the shipped file.
    EXPECT_TRUE(languages.front()->isChecked());
    languages.front()->trigger();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, LanguageMessages.MsgRestartConfirm);
    EXPECT_TRUE(Main().RestartRequested());
    EXPECT_EQ(TIniFile(GetIniFileName()).ReadString("Main", "CurLanguage", ""), "English.ini");
    EXPECT_EQ(FindLanguageFile("English.ini"), Resources() / "Language" / "English.ini");
}

}  // namespace
}  // namespace vantrel
