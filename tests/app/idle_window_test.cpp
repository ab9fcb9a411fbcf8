// The main window at rest under a window manager: once shown, it lays nothing out again while
// nothing changes. A closed group gives its controls no height; the rename group's spin edit
// grew back to its own and set its text margins again on every resize, which asked the layout
// for room again, without end: a core burnt while the window sat idle. Only a window manager
// handling the window showed it. These tests run in the CTest entry desktop.idle
// (a virtual X server with openbox, tests/gui_support/with_window_manager.sh) and skip elsewhere.
#include <QEventLoop>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "controls/groupbar/group_panel.h"
#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "conversion/iparams.h"
#include "save_for_web_fixture.h"
#include "gui_support/event_counter.h"
#include "platform/ini_file.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

constexpr int kQuietSpanMs = 250;
constexpr int kMaxSpans = 20;

// Runs the event loop span after span until one passes without a layout request (the window
// has come to rest after showing or a click), or until the last; the requests of that span.
int LayoutRequestsAtRest() {
    int requests = 0;
    for (int span = 0; span < kMaxSpans; ++span) {
        const testing::LayoutRequestCounter counter;
        QEventLoop loop;
        QTimer::singleShot(kQuietSpanMs, &loop, &QEventLoop::quit);
        loop.exec();
        requests = counter.Count();
        if (requests == 0) break;
    }
    return requests;
}

// The program's main window, made and shown at once as the program starts it, with the settings
// of a folder of its own.
class IdleUnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("VANTREL_WINDOW_MANAGER")) GTEST_SKIP() << "no window manager";
        setenv("VANTREL_HOME", home_.Path().c_str(), 1);
    }
    void TearDown() override {
        main_.reset();
        unsetenv("VANTREL_HOME");
    }
    // The main window as a start on the page shows it, with the groups as the settings leave them.
    TMain& ShowOnPage(int page) {
        TIniFile(GetIniFileName()).WriteInteger("Main", "Page", page);
        main_ = std::make_unique<TMain>(proWin_);
        main_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        return *main_;
    }
    // Clicks the group's caption, as a user opens or closes it.
    static void ClickCaption(TDGP& group) {
        QTest::mouseClick(&group, Qt::LeftButton, {}, QPoint(group.width() / 2, group.CaptionHeight() / 2));
    }

private:
    testing::TempFolder home_;
    TProWin proWin_;
    std::unique_ptr<TMain> main_;
};

TEST_F(IdleUnderWindowManager, BatchPageRestsWithBatchRenameClosedAndAfterOpeningAndClosingIt) {
    TDGP& rename = *ShowOnPage(TMain::kBatchPage).findChild<TDGP*>("BatchRenameBar");
    ASSERT_FALSE(rename.Opened());
    EXPECT_EQ(LayoutRequestsAtRest(), 0) << "at start";
    ClickCaption(rename);
    ASSERT_TRUE(rename.Opened());
    EXPECT_EQ(LayoutRequestsAtRest(), 0) << "Batch Rename open";
    ClickCaption(rename);
    ASSERT_FALSE(rename.Opened());
    EXPECT_EQ(LayoutRequestsAtRest(), 0) << "Batch Rename closed again";
}

TEST_F(IdleUnderWindowManager, ScriptPageRestsWithItsCommandGroupsClosedAndOpen) {
    TMain& window = ShowOnPage(TMain::kScriptPage);
    EXPECT_EQ(LayoutRequestsAtRest(), 0) << "at start";
    for (TDGP* group : window.findChild<QTabWidget*>("NoteBook")->widget(TMain::kScriptPage)->findChildren<TDGP*>()) {
        SCOPED_TRACE(group->objectName().toStdString());
        ClickCaption(*group);
        EXPECT_EQ(LayoutRequestsAtRest(), 0);
        ClickCaption(*group);
        EXPECT_EQ(LayoutRequestsAtRest(), 0);
    }
}

// Save For Web holds spin and track-bar edits on each output page.
TEST_F(IdleUnderWindowManager, SaveForWebRestsOnEveryOutputPage) {
    TWebImg window;
    ASSERT_TRUE(window.OpenImage((testing::SourceTree() / "resources" / "samples" / "photo.bmp").string()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(testing::StepsEnded(window));
    auto& pages = *window.findChild<QStackedWidget*>("typebook");
    for (int page = 0; page < pages.count(); ++page) {
        SCOPED_TRACE(page);
        pages.setCurrentIndex(page);
        EXPECT_EQ(LayoutRequestsAtRest(), 0);
    }
}

}  // namespace
}  // namespace vantrel
