// The parameter dialog from the keyboard: Tab and Shift+Tab through a page's controls in
// reading order then OK and Cancel, Enter for OK, Ctrl+Page Down for the next tab.
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "gui_support/focus_chain.h"
#include "params_fixture.h"

namespace vantrel::testing {
namespace {

// One case gives the command to open and the object names expected in focus order, ending with
// OKbtn and Button2.
struct CommandCase {
    const char* Command;
    QStringList Expected;
};

// The suite is parameterised over kCommands, and each case gets a fresh fixture and dialog.
class ParameterTabOrder : public ParamsTest, public ::testing::WithParamInterface<CommandCase> {};

// The pages with track bars above their edits, groups of position buttons and two-column rows.
const CommandCase kCommands[] = {
    {"brightness", {"CommRV", "CommRVedt", "OKbtn", "Button2"}},
    {"rgb", {"redRV", "RedRvedt", "greenRv", "GreenRvedt", "BlueRv", "BlueRvedt", "OKbtn", "Button2"}},
    {"shift", {"shiftw", "shiftwrv", "shifthrv", "shifth", "OKbtn", "Button2"}},
    {"rotate", {"RoRv", "RoRvEdt", "rorvbkcolor", "OKbtn", "Button2"}},
    {"replacecolor", {"rpc_old", "SpeedButton13", "rpc_new", "SpeedButton14", "rpc_t", "OKbtn", "Button2"}},
    {"resizecanvas", {"rcpos1", "rcoffxbox", "rcoffybox", "rcwidbox", "rchigbox", "rccolorbox", "OKbtn", "Button2"}},
    {"feather",
     {"feasbn1", "fearad", "feax", "feay", "feawid", "feahgt", "fealock", "feacolorchk", "feacolor", "OKbtn", "Button2"}},
    {"contactsheet",
     {"csthw", "csthh", "cscol", "csrow", "cssph", "csspv", "cscolorchk", "cscolorbox", "csimagebox", "SpeedButton15",
      "csallowresize", "OKbtn", "Button2"}},
    {"imageoverlay",
     {"imagefilebox", "SpeedButton10", "SpeedButton1", "offsetw", "offseth", "IO_ranx", "IO_rany", "ovi_opacity",
      "transbox", "oi_edgechk", "OKbtn", "Button2"}},
    {"watermark",
     {"wm_tabs", "wm_str", "SpeedButton11", "wm_font", "wm_fontsize", "wm_color", "wm_transbox", "wm_bkcolor",
      "wm_opacity", "SBtn1", "wm_offsetx", "wm_offsety", "OKbtn", "Button2"}},
};

// ExpectTabOrder checks the opened page's focus chain against the listed names, so a control added
// or moved on a page needs its name placed here in reading order.
TEST_P(ParameterTabOrder, StartsOnThePageAndEndsOnTheButtonRow) {
    Open(GetParam().Command);
    ExpectTabOrder(form_, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, ParameterTabOrder, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             // Each instance is named after its command, so a failure names the
                             // page.
                             return std::string(info.param.Command);
                         });

class ParameterKeys : public ParamsTest {};

TEST_F(ParameterKeys, EnterInTheFirstEditPressesOk) {
    Open("rgb");
    // Keys reach only the active window, so the test stops if the form cannot be activated.
    ASSERT_TRUE(ActivateForKeys(form_));
    Get("RedRvedt").setFocus();
    // Return goes to whichever widget holds focus, as a real key press would. The dialog must
    // accept and close even though focus sits in an edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form_.result(), QDialog::Accepted);
    EXPECT_FALSE(form_.isVisible());
}

TEST_F(ParameterKeys, CtrlPageDownTurnsTheWatermarkTabsFromInsideThem) {
    Open("watermark");
    ASSERT_TRUE(ActivateForKeys(form_));
    auto& tabs = Get<QTabWidget>("wm_tabs");
    Get("wm_str").setFocus();
    // Ctrl+PageDown from the text edit inside the first tab moves to index 1, and Ctrl+PageUp
    // returns to 0. The shortcut must therefore work while focus is inside the tab widget's pages.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs.currentIndex(), 0);
}

}  // namespace
}  // namespace vantrel::testing
