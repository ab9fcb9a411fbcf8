/*
 * Checks the script command bar in the main window. Each group item carries its command name and a
 * tag, and clicking an item for a command without parameters adds an editor row at once. The
 * closed groups must be painted with grey caption strips, white bold caption text and a dark bar
 * below them.
 */
#include <QImage>

#include "app/script/script_editor.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"
#include "desktop_fixture.h"

namespace vantrel::testing {
namespace {

class ScriptCommandBar : public DesktopTest {};

TEST_F(ScriptCommandBar, ItemsCarryTheirCommandAndTheTagOfCommandsWithoutParameters) {
    struct Case {
        const char* group;
        int item;
        const char* name;
        int tag;
    };
    // Each case picks one item by its group's object name and index. A tag of 88 marks a command
    // without parameters, and 0 marks the others.
    for (const Case& c : {Case{"allcmdbox", 38, "addrect", 0}, Case{"Adjustcolorbox", 6, "invert", 88},
                          Case{"Effectsbox", 6, "feather", 0}, Case{"OtherBar", 2, "copyimage", 88}}) {
        SCOPED_TRACE(c.group);
        TDGPItem& item = Main().findChild<TDGP*>(c.group)->Items()[c.item];
        EXPECT_EQ(item.CustomString(), c.name);
        EXPECT_EQ(item.Tag(), c.tag);
    }
}

TEST_F(ScriptCommandBar, CommandWithoutParametersIsAddedAtOnce) {
    TDGPItem& flip = Main().findChild<TDGP*>("Transformbox")->Items()[3];
    flip.Click();
    ASSERT_EQ(Main().ScriptEditor().Rows().Count(), 1);
    const ScriptCommandRow& row = Main().ScriptEditor().Rows().Rows()[0];
    EXPECT_EQ(row.caption, "Flip Horizontal");
    EXPECT_EQ(row.line, "$Qx_flip$");
}

TEST_F(ScriptCommandBar, CaptionsAreGreyWithWhiteBoldTextAboveADarkBar) {
    auto& bar = *Main().findChild<TDGPBar*>("ScriptBar");
    // The window is shown before grabbing so the groups have their laid-out geometry. All six
    // groups are then closed, so the bar's own background shows below the last caption.
    Main().show();
    const QList<TDGP*> groups = bar.findChildren<TDGP*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(groups.size(), 6);
    for (TDGP* group : groups) group->SetOpened(false);
    const QImage picture = bar.grab().toImage();
    for (const TDGP* group : groups) {
        SCOPED_TRACE(group->objectName().toStdString());
        const QPoint strip = group->mapTo(&bar, QPoint(group->width() - 3, 2));
        EXPECT_EQ(picture.pixelColor(strip), QColor(172, 168, 153));
        EXPECT_TRUE(group->CaptionFont().Font.bold());
        int white = 0;
        for (int x = 0; x < group->width(); ++x)
            white += picture.pixelColor(group->mapTo(&bar, QPoint(x, group->CaptionHeight() / 2))) == Qt::white;
        EXPECT_GT(white, 0) << "the caption's text";
    }
    // Eight pixels below the last closed group is bare bar; the assert keeps that point inside the
    // grabbed picture.
    const QPoint below(bar.width() / 2, groups.back()->geometry().bottom() + 8);
    ASSERT_LT(below.y(), bar.height());
    EXPECT_EQ(picture.pixelColor(below), QColor(64, 64, 64));
}

}  // namespace
}  // namespace vantrel::testing
