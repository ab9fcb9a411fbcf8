// The print dialog and the print preview window from the keyboard: Tab in reading order, Escape
// cancels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "gui_support/focus_chain.h"
#include "imaging_view/print_dialog.h"
#include "imaging_view/print_form_test_support.h"

namespace vantrel {
namespace {

struct PrintFormCase {
    const char* Name;
    int Kind;
    QStringList Expected;
};

class PrintFormKeys : public ::testing::TestWithParam<PrintFormCase> {};

// The dialog reads its option groups row by row, the preview and then the button row; the
// preview window starts on the page and reads its strip from the left.
const PrintFormCase kForms[] = {
    {"Dialog",
     0,
     {"Edit1", "Edit2", "Edit3", "Edit4", "SpeedButton1", "ComboBox1", "Edit7", "ComboBox2", "ZozozUdView1", "Button4",
      "Button1", "Button2"}},
    {"PreviewWindow",
     1,
     {"ZozozUdView1", "Edit1", "Edit2", "Edit3", "Edit4", "ComboBox1", "SpeedButton1", "Edit7", "SpeedButton10",
      "SpeedButton11", "SpeedButton12"}},
};

TEST_P(PrintFormKeys, TabFollowsTheLayoutAndEscapeCancels) {
    test::PrintFormRun run;
    bool stillShown = true;
    const bool accepted = run.Run(GetParam().Kind, [&](TIEPrintForm& form) {
        testing::ExpectTabOrder(form, GetParam().Expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        stillShown = form.isVisible();
    });
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(stillShown);
}

INSTANTIATE_TEST_SUITE_P(Forms, PrintFormKeys, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<PrintFormCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vantrel
