/*
 * Tests TQsFrameController, which pushes its frame settings to the widgets registered with it.
 * FramedControl exposes five settings as Qt properties whose setters count each push, so tests see
 * which settings arrive and when. A FrameControllerNotifications property, once set, is a bit mask
 * of the settings a control accepts. Other tests cover updates held between BeginUpdate and
 * EndUpdate, ParentColor, hot tracking, and the list, combo and tree views, which register through
 * TQsFrameControllerLink and drop out when unlinked or destroyed.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "controls/common/frame_controller.h"
#include "controls/views/custom_combo_box.h"
#include "controls/views/custom_list_view.h"
#include "controls/views/custom_tree_view.h"

namespace vantrel {
namespace {

// A framed control publishing some of the controller's settings, counting what it receives.
class FramedControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint Color MEMBER color WRITE SetColor)
    Q_PROPERTY(uint FrameColor MEMBER frameColor WRITE SetFrameColor)
    Q_PROPERTY(bool FrameHotTrack MEMBER frameHotTrack WRITE SetFrameHotTrack)
    Q_PROPERTY(int FrameSides MEMBER frameSides WRITE SetFrameSides)
    Q_PROPERTY(int FrameStyle MEMBER frameStyle WRITE SetFrameStyle)
public:
    // pushes counts every call of any of the five setters, whatever the value.
    void SetColor(uint value) { color = value, ++pushes; }
    void SetFrameColor(uint value) { frameColor = value, ++pushes; }
    void SetFrameHotTrack(bool value) { frameHotTrack = value, ++pushes; }
    void SetFrameSides(int value) { frameSides = value, ++pushes; }
    void SetFrameStyle(int value) { frameStyle = value, ++pushes; }

    uint color = 0;
    uint frameColor = 0;
    bool frameHotTrack = false;
    int frameSides = 0;
    int frameStyle = -1;
    int pushes = 0;
};

TEST(FrameController, AControlReceivesEverySettingItPublishesUnlessItsMaskRefuses) {
    TQsFrameController controller;
    FramedControl every;
    controller.AddControl(every);
    // A control with no mask receives all five settings when it is added.
    EXPECT_EQ(every.pushes, 5);
    EXPECT_EQ(every.color, clWindow);
    EXPECT_EQ(every.frameColor, clBtnShadow);
    EXPECT_EQ(every.frameSides, 0x0F);
    EXPECT_EQ(every.frameStyle, static_cast<int>(TFrameStyleEx::fsFlat));

    FramedControl none;
    // A mask of 0 refuses every setting, both on registration and on later changes.
    none.setProperty("FrameControllerNotifications", 0u);
    controller.AddControl(none);
    controller.SetFrameColor(clRed);
    EXPECT_EQ(none.pushes, 0);
    EXPECT_EQ(every.frameColor, clRed);

    FramedControl onlyFrameColor;
    // One bit per TQsFrameControllerProperty value; only the frame colour is accepted here, and it
    // arrives already red.
    onlyFrameColor.setProperty("FrameControllerNotifications", 1u << static_cast<int>(TQsFrameControllerProperty::fcpFrameColor));
    controller.AddControl(onlyFrameColor);
    EXPECT_EQ(onlyFrameColor.pushes, 1);
    EXPECT_EQ(onlyFrameColor.frameColor, clRed);
}

TEST(FrameController, UpdatesAreHeldAndRegistrationCountsOnce) {
    TQsFrameController controller;
    FramedControl control;
    controller.AddControl(control);
    // Adding the same control twice neither pushes again nor counts it twice.
    controller.AddControl(control);
    EXPECT_EQ(control.pushes, 5);
    EXPECT_EQ(controller.ControlCount(), 1);
    controller.BeginUpdate();
    controller.SetFrameColor(clRed);
    controller.SetColor(clBtnFace);
    EXPECT_EQ(control.pushes, 5);
    // Held changes go out at EndUpdate as one full round of all five settings, 5 + 5 = 10 pushes,
    // not one push per change.
    controller.EndUpdate();
    EXPECT_EQ(control.pushes, 10);
    EXPECT_EQ(control.color, clBtnFace);
    EXPECT_EQ(controller.FocusColor(), clBtnFace);  // it followed the colour it equalled
    controller.RemoveControl(control);
    controller.SetFrameColor(clBlue);
    // After removal, the control keeps the last colour it received.
    EXPECT_EQ(control.frameColor, clRed);
}

TEST(FrameController, ParentColorSkipsTheColourAndHotTrackingShowsTheFrame) {
    TQsFrameController controller;
    controller.SetParentColor(true);
    FramedControl control;
    controller.AddControl(control);
    // With ParentColor the colour setting is not pushed: 4 of the 5 settings arrive, and color
    // stays 0.
    EXPECT_EQ(control.pushes, 4);
    EXPECT_EQ(control.color, 0u);
    controller.SetFrameSides(TSides{TSide::sdTop});
    controller.SetFrameHotTrack(true);
    EXPECT_TRUE(controller.FrameVisible());
    // Hot tracking makes the frame visible and sets all sides, replacing the single top side set
    // before.
    EXPECT_EQ(controller.FrameSides(), TSides::All());
    EXPECT_TRUE(control.frameHotTrack);
}

TEST(FrameController, ReachesTheFramedListComboAndTreeUntilTheyLeaveOrGo) {
    const std::vector<std::function<std::unique_ptr<QWidget>()>> makers = {
        [] { return std::make_unique<TQsCustomListView>(); },
        [] { return std::make_unique<TQsCustomComboBox>(); },
        [] { return std::make_unique<TQsCustomTreeView>(); },
    };
    for (const auto& make : makers) {
        TQsFrameController controller;
        std::unique_ptr<QWidget> widget = make();
        // Each view is a TQsFrameControllerLink: setting a controller registers the view and
        // applies the settings, and setting null unregisters it.
        auto& link = dynamic_cast<TQsFrameControllerLink&>(*widget);
        SCOPED_TRACE(widget->objectName().toStdString());
        controller.SetFrameColor(clRed);
        link.SetFrameController(&controller);
        EXPECT_EQ(link.Framing().FrameColor(), clRed);
        controller.SetFrameColor(clBlue);
        EXPECT_EQ(link.Framing().FrameColor(), clBlue);
        link.SetFrameController(nullptr);
        EXPECT_EQ(controller.ControlCount(), 0);
        controller.SetFrameColor(clMaroon);
        // Once unlinked, the view keeps blue; the clMaroon set in the meantime does not reach it.
        EXPECT_EQ(link.Framing().FrameColor(), clBlue);
        link.SetFrameController(&controller);
        ASSERT_EQ(controller.ControlCount(), 1);
        // Destroying the view unregisters it from the controller.
        widget.reset();
        EXPECT_EQ(controller.ControlCount(), 0);
    }
}

TEST(FrameController, ARegisteredListComboOrTreeTakesEverySettingAtOnce) {
    TQsFrameController controller;
    controller.SetFrameColor(clRed);
    controller.SetColor(clMaroon);
    controller.SetFrameVisible(true);
    TQsCustomListView list;
    TQsCustomComboBox combo;
    TQsCustomTreeView tree;
    for (QWidget* widget : std::initializer_list<QWidget*>{&list, &combo, &tree}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // Registering from the controller's side also reaches the views' framing, and every
        // setting made earlier is applied at once.
        controller.AddControl(*widget);
        const TQsViewFraming& framing = dynamic_cast<TQsFrameControllerLink&>(*widget).Framing();
        EXPECT_EQ(framing.FrameColor(), clRed);
        EXPECT_EQ(framing.Color(), clMaroon);
        EXPECT_TRUE(framing.FrameVisible());
    }
    controller.SetFrameColor(clBlue);
    // Changes made after registration still reach the registered views.
    EXPECT_EQ(tree.Framing().FrameColor(), clBlue);
}

}  // namespace
}  // namespace vantrel

#include "frame_controller_test.moc"
