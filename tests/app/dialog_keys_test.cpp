// The keys a dialog answers from where the focus first lands: Escape cancels and writes nothing,
// Enter presses the default button, Ctrl+Tab and Ctrl+Page Down turn the pages; and no two
// captions of a page share a mnemonic.
#include <QApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "app/dialogs/ascii_dialog.h"
#include "app/dialogs/create_slideshow_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/dialogs/script_list_dialog.h"
#include "app/web/web_img.h"
#include "conversion/iparams.h"
#include "data_home_fixture.h"
#include "gui_support/focus_chain.h"
#include "platform/user_folder.h"

namespace vantrel::testing {
namespace {

// A host that takes the script list's calls and does nothing with them.
TScriptListHost IdleHost() {
    // Three callbacks that do nothing, matching the three calls the host takes: one with an int,
    // one with no argument, one with a string.
    return {[](int) {}, [] {}, [](const std::string&) {}};
}

// Gives the focus to the current page's first control that Tab can reach, or to the tabs when
// the page has none.
void FocusInside(QTabWidget& book) {
    // Takes the first child of the current page that Tab can reach and that is both visible and
    // enabled, because a hidden or disabled widget would not take the focus.
    for (QWidget* widget : book.currentWidget()->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled()) {
            return widget->setFocus(Qt::TabFocusReason);
        }
    }
    // The page has no tab stop, so the tab bar takes the focus. That keeps the focus inside the
    // book for the page keys.
    book.tabBar()->setFocus(Qt::TabFocusReason);
}

class DialogKeys : public DataHomeTest {
protected:
    // The key pressed on the widget that has the focus.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sends the key to whichever widget holds the focus, as a real keystroke would. That way
        // the test exercises the dialog's own focus placement.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    std::unique_ptr<TWebImg> SaveForWeb() {
        // Opens a 40 x 30 picture and replaces the save-file dialog with a counter that returns an
        // empty name. Any attempt to save is counted, and none of them writes a file.
        auto window = std::make_unique<TWebImg>();
        EXPECT_TRUE(window->OpenImage(WritePicture("sample.png", 40, 30)));
        window->Dialogs.SaveFile = [this](const QString&, const QString&, const QString&, const QString&) {
            ++saveDialogs_;
            return QString();
        };
        return window;
    }

    int saveDialogs_ = 0;
};

TEST_F(DialogKeys, EscapeCancelsFromTheFirstFocusAndWritesNothing) {
    TfrmOption options{TMainDialogs{}};
    TScriptListDlg scripts{TMainDialogs{}, IdleHost()};
    TdlgASCII ascii{TMainDialogs{}};
    Tfrm_ctExe slides{TMainDialogs{}};
    std::unique_ptr<TWebImg> web = SaveForWeb();
    // Each dialog is activated and sent Escape, and must end hidden with Rejected. The checks
    // after the loop prove that no path through Escape wrote the INI file, ScriptList.ini or
    // opened a save dialog.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&options, &scripts, &ascii, &slides, web.get()}) {
        ASSERT_TRUE(ActivateForKeys(*dialog)) << dialog->objectName().toStdString();
        Press(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << dialog->objectName().toStdString();
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << dialog->objectName().toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(GetIniFileName()));
    EXPECT_FALSE(std::filesystem::exists(UserFile("ScriptList.ini")));
    EXPECT_EQ(saveDialogs_, 0);
}

TEST_F(DialogKeys, EnterInAnEditOrAListPressesTheDefaultButton) {
    TfrmOption options{TMainDialogs{}};
    // Starts on the convert settings page and moves the focus into charedt, so Return comes from
    // an edit rather than from a button.
    options.findChild<QTabWidget*>("Page")->setCurrentIndex(TfrmOption::kConvertSettingsPage);
    ASSERT_TRUE(ActivateForKeys(options));
    options.findChild<QWidget*>("charedt")->setFocus();
    Press(Qt::Key_Return);
    EXPECT_EQ(options.result(), QDialog::Accepted);
    EXPECT_TRUE(std::filesystem::exists(GetIniFileName()));

    TScriptListDlg scripts{TMainDialogs{}, IdleHost()};
    ASSERT_TRUE(ActivateForKeys(scripts));
    // The script list must put its first focus on ListBox1, so this Enter is pressed from a list.
    ASSERT_EQ(FocusStopName(QApplication::focusWidget()), "ListBox1");
    Press(Qt::Key_Enter);
    EXPECT_EQ(scripts.result(), QDialog::Accepted);
}

TEST_F(DialogKeys, CtrlTabAndCtrlPageDownTurnThePagesAroundTheFocus) {
    TfrmOption options{TMainDialogs{}};
    std::unique_ptr<TWebImg> web = SaveForWeb();
    const std::pair<QWidget*, const char*> books[] = {
        {&options, "Page"}, {web.get(), "pgc1"}, {web.get(), "Page"}, {&Main(), "NoteBook"}};
    struct PageKey {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Step;
    };
    // From page 0 the steps are +1, +1, -1, -1, -1. In a book of 3 pages the expected indices are
    // 1, 2, 1, 0, 2; the last wraps because (0 - 1 + 3) % 3 = 2.
    const PageKey keys[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                            {Qt::Key_PageDown, Qt::ControlModifier, 1},
                            {Qt::Key_PageUp, Qt::ControlModifier, -1},
                            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                            {Qt::Key_PageUp, Qt::ControlModifier, -1}};
    // Save For Web holds two books, pgc1 and Page. The main window's NoteBook is included so it
    // must answer the same keys.
    for (const auto& [window, name] : books) {
        auto& book = *window->findChild<QTabWidget*>(name);
        ASSERT_TRUE(ActivateForKeys(*window));
        book.setCurrentIndex(0);
        FocusInside(book);
        ASSERT_TRUE(book.isAncestorOf(QApplication::focusWidget())) << name;
        int page = 0;
        for (const PageKey& key : keys) {
            // Adding count before the modulo keeps the index non-negative when stepping back from
            // page 0.
            page = (page + key.Step + book.count()) % book.count();
            Press(key.Key, key.Modifiers);
            EXPECT_EQ(book.currentIndex(), page) << name << " key " << key.Key;
        }
    }
}

TEST_F(DialogKeys, NoTwoCaptionsOfAPageShareAMnemonic) {
    TfrmOption options{TMainDialogs{}};
    TdlgASCII ascii{TMainDialogs{}};
    Tfrm_ctExe slides{TMainDialogs{}};
    TScriptListDlg scripts{TMainDialogs{}, IdleHost()};
    auto& pages = *options.findChild<QTabWidget*>("Page");
    // Each page of the options dialog is made current before its captions are checked, so clashes
    // are looked for within one page at a time.
    for (int page = 0; page < pages.count(); ++page) {
        pages.setCurrentIndex(page);
        EXPECT_EQ(ClashingMnemonics(options), QStringList()) << page;
    }
    // ProWin is the fixture's progress window, checked as one more dialog.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&ascii, &slides, &scripts, &ProWin()}) {
        EXPECT_EQ(ClashingMnemonics(*dialog), QStringList()) << dialog->objectName().toStdString();
    }
}

}  // namespace
}  // namespace vantrel::testing
