/*
 * Exercises the process-parameter dialog through the ParamsTest fixture. Each test opens a command
 * by name, either new or with a script line to edit, sets controls found by object name, and then
 * presses OK. It checks either the line returned or the values left in form_.Params, and an empty
 * string from Ok means the dialog refused. A refusal is expected to show one message, counted
 * through boxes_.Boxes(). One test builds its own parented dialog to check where it is placed, and
 * the last group writes a language file into the DesktopTest folder to see which texts are
 * translated.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <QGroupBox>
#include <filesystem>

#include "app/language/apply_language.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "conversion/iparams.h"
#include "conversion/script/script_commands.h"
#include "desktop_fixture.h"
#include "params_fixture.h"
#include "platform/ini_file.h"
#include "platform/text_utils.h"
#include "qt_support/beep.h"

namespace vantrel::testing {
namespace {

using ParameterDialog = ParamsTest;

// This is a round trip for every script command that has fields. The defaults become a line
// through OK, and the same line is then opened in edit mode, where OK must reproduce it exactly.
// Reading and writing a line must therefore agree for each command, and commands without fields
// are skipped.
TEST_F(ParameterDialog, EveryCommandOpensWithItsDefaultsAndReadsBackItsOwnLine) {
    for (const ScriptCommand& command : ScriptCommands()) {
        if (command.fields.empty()) continue;
        const std::string name = LowerCase(command.name);
        SCOPED_TRACE(name);
        Open(name);
        // The overlay's OK refuses when no image file is named, as the overlay test below expects,
        // so a path is set before asking for a line.
        if (name == "imageoverlay") Get<QLineEdit>("imagefilebox").setText("/pictures/logo.png");
        const std::string line = Ok();
        ASSERT_FALSE(line.empty());
        // Here the second argument switches the dialog to edit mode on the line just produced.
        Open(name, line);
        EXPECT_EQ(Ok(), line);
    }
}

// Each of these commands uses the shared "Comm" page, and its slider CommRV and spin edit
// CommRVedt take the command's range. For example, saturation runs from -255 to 255 while
// splitblur runs from 0 to 10. The slider starts at zero even where zero is the minimum.
TEST_F(ParameterDialog, CommCommandsShowTheirRangeAndStartAtZero) {
    const struct {
        const char* name;
        int minimum, maximum;
    } cases[] = {{"saturation", -255, 255}, {"splitblur", 0, 10}, {"colortemperature", -100, 100}, {"spray", 0, 100}};
    for (const auto& c : cases) {
        Open(c.name);
        EXPECT_EQ(form_.CurrentPage(), "Comm") << c.name;
        auto& bar = Get<QSlider>("CommRV");
        EXPECT_EQ(bar.minimum(), c.minimum) << c.name;
        EXPECT_EQ(bar.maximum(), c.maximum) << c.name;
        // The edit's maximum is checked as well as the bar's, so both controls must be set from
        // the same range.
        EXPECT_EQ(Get<TDRWSpinEdit>("CommRVedt").MaxValue(), c.maximum) << c.name;
        EXPECT_EQ(bar.value(), 0) << c.name;
    }
}

// Without a line, each command starts from its page's defaults, both in the controls and in
// form_.Params.
TEST_F(ParameterDialog, NewCommandsStartFromThePageDefaults) {
    Open("gamma");
    // The bar at 10 against 1.0 in the edit and in Real1 shows that gamma's bar works in tenths.
    EXPECT_EQ(Get<QSlider>("commdb_bar").value(), 10);
    EXPECT_DOUBLE_EQ(Get<TDRWSpinEdit>("commdb_edt").GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(form_.Params.Real1, 1.0);
    Open("rotate");
    EXPECT_DOUBLE_EQ(form_.Params.Real1, 0);
    EXPECT_EQ(form_.Params.Color2, 0u);
    Open("resize");
    EXPECT_EQ(form_.Params.Int1, 100);
    EXPECT_EQ(Get<QComboBox>("Filterbox").currentText(), "FastLinear");
    Open("contactsheet");
    EXPECT_EQ(form_.Params.Int3, 5);
    // For the contact sheet, Int3 starts at 5 while the cscol track bar tops out at 10.
    EXPECT_EQ(Get<TDRWTrackBarEdit>("cscol").MaxValue(), 10);
    Open("resizecanvas");
    EXPECT_EQ(form_.Params.Int4, 300);
    EXPECT_EQ(form_.Params.Int5, 200);
}

// This checks the layout of a real shown window. The frame must lie strictly below the available
// screen's top edge. Each unit label must sit on its edit's line, with the centres within 2
// pixels, and must start at or right of the edit's right edge.
TEST_F(ParameterDialog, TheResizePageOpensBelowTheScreensTopEdgeWithItsUnitsBesideTheEdits) {
    Open("resize");
    const QRect screen = form_.screen()->availableGeometry();
    const QRect frame = form_.frameGeometry();
    EXPECT_GT(frame.top(), screen.top()) << "not at the screen's top edge";
    for (const auto& [edit, unit] : {std::pair{"resizewEdt", "Label9"}, std::pair{"resizehEdt", "Label10"}}) {
        // Both rectangles are mapped into form coordinates, so widgets inside different layouts
        // can be compared.
        const QRect editBox(Get(edit).mapTo(&form_, QPoint(0, 0)), Get(edit).size());
        const QRect unitBox(Get(unit).mapTo(&form_, QPoint(0, 0)), Get(unit).size());
        EXPECT_NEAR(unitBox.center().y(), editBox.center().y(), 2) << unit << " on its edit's line";
        EXPECT_GE(unitBox.left(), editBox.right()) << unit << " after its edit";
    }
}

// The dialog opens in the middle of the screen, not of the main window it belongs to.
TEST(ParameterDialogPlace, OpensInTheMiddleOfTheScreenWhereverTheMainWindowIs) {
    // A 240 x 160 main window sits at the screen's top-left corner, so centring on it and centring
    // on the screen give different places.
    QWidget main;
    main.setGeometry(0, 0, 240, 160);
    main.show();
    // Unlike the fixture's dialog, this one is made with main as its parent.
    TfrmProcess form(&main);
    TProcessRequest request;
    request.caption = "Gaussian Blur";
    request.commandName = "gaussianblur";
    request.image = Gradient(60, 40);
    PrepareProcessDialog(form, request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // This is the difference between the two centres; a Manhattan length of at most 2 allows for
    // rounding when odd sizes are halved.
    const QPoint offCentre = form.frameGeometry().center() - form.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << ", " << offCentre.y();
}

// A percent resize reports its working size through OnWorkingSize. Fifty percent of 1001 x 601 is
// 500.5 x 300.5, which rounds to the even 500 x 300, and 1000 x 600 gives the same. Both sizes
// therefore expect 500 x 300.
TEST_F(ParameterDialog, ResizeInPercentRoundsHalvesToEven) {
    for (const QSize size : {QSize(1001, 601), QSize(1000, 600)}) {
        int width = 0, height = 0;
        // The callback is replaced on each pass, so it captures that pass's fresh locals.
        form_.OnWorkingSize = [&](int w, int h) { width = w, height = h; };
        Open("resize", {}, Gradient(size.width(), size.height()));
        Get<TDRWSpinEdit>("resizewEdt").SetValue(50);
        Get<TDRWSpinEdit>("resizehEdt").SetValue(50);
        EXPECT_FALSE(Ok().empty());
        EXPECT_EQ(width, 500);
        EXPECT_EQ(height, 300);
    }
}

// Switching DimBox to index 1 makes the width edit show 300, the 300 x 200 picture's width.
TEST_F(ParameterDialog, ResizeRefusesTargetsThatCannotBeMade) {
    Open("resize");
    Get<QComboBox>("DimBox").setCurrentIndex(1);
    EXPECT_EQ(Get<TDRWSpinEdit>("resizewEdt").GetValue(), 300);
    Get<QCheckBox>("KeepBox").setChecked(false);
    // With the lock off, 999999 x 999999 is refused: Ok returns empty and exactly one message box
    // is shown.
    Get<TDRWSpinEdit>("resizewEdt").SetValue(999999);
    Get<TDRWSpinEdit>("resizehEdt").SetValue(999999);
    EXPECT_EQ(Ok(), "");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    Get<QComboBox>("DimBox").setCurrentIndex(0);
    Get<TDRWSpinEdit>("resizewEdt").SetValue(1);  // 1 % of 300 x 200 is 3 x 2; 0.2 % would be nothing
    EXPECT_FALSE(Ok().empty());
    // On a 30 x 20 picture, 1 % of the width is 0.3 pixels, so OK refuses and a second message
    // appears.
    Open("resize", {}, Gradient(30, 20));
    Get<TDRWSpinEdit>("resizewEdt").SetValue(1);
    EXPECT_EQ(Ok(), "");
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
}

// The line opens a 300 x 200 picture at 600 x 400. Typing 150 as the width sets the height to 100,
// from 150 * 200 / 300. After ImageHeight is forced to 0, the next keystroke turns the width into
// 1500. The height edit then keeps 100 rather than being computed from a zero height.
TEST_F(ParameterDialog, ResizeLockKeepsTheProportionAndSurvivesAZeroHeight) {
    Open("resize", "$qx_resize$==600||400||1||0.00||8||", Gradient(300, 200));
    auto& width = Get<TDRWSpinEdit>("resizewEdt");
    width.setFocus();
    width.selectAll();
    QTest::keyClicks(&width, "150");
    EXPECT_EQ(Get<TDRWSpinEdit>("resizehEdt").GetValue(), 100);
    form_.ImageHeight = 0;
    QTest::keyClicks(&width, "0");
    EXPECT_EQ(Get<TDRWSpinEdit>("resizehEdt").GetValue(), 100);
}

// On both margin pages, a line being edited opens with the lock off and its values as given, such
// as right = 3 from the third field. A new command opens locked, so typing 7 in the top edit sets
// both Int4 and Int2 to 7.
TEST_F(ParameterDialog, MarginLinesOpenUnlockedAndNewOnesLocked) {
    for (const char* name : {"crop", "addborder"}) {
        // The control prefixes differ from the command names, so they are chosen here.
        const std::string prefix = std::string(name) == "crop" ? "crop_" : "border_";
        Open(name, "$qx_" + std::string(name) + "$==1||2||3||0.00||4||");
        EXPECT_FALSE(Get<QCheckBox>((prefix + "lock").c_str()).isChecked());
        EXPECT_EQ(Get<TDRWSpinEdit>((prefix + "right").c_str()).GetValue(), 3);
        Open(name);
        auto& lock = Get<QCheckBox>((prefix + "lock").c_str());
        EXPECT_TRUE(lock.isChecked());
        auto& top = Get<TDRWSpinEdit>((prefix + "top").c_str());
        top.selectAll();
        QTest::keyClicks(&top, "7");
        EXPECT_EQ(form_.Params.Int4, 7);
        EXPECT_EQ(form_.Params.Int2, 7);
    }
}

// The line opens a 600 x 400 picture with free size off. The tile edits show the fitted 420 x 280,
// which keeps the picture's 3:2 proportion. They stay disabled until csallowresize is clicked.
TEST_F(ParameterDialog, ContactSheetWithoutFreeSizeShowsTheFittedTiles) {
    Open("contactsheet", "$qx_contactsheet$==50||60||3||0.00||3||1||0||1||||||0||0||5||5||", Gradient(600, 400));
    EXPECT_EQ(Get<TDRWTrackBarEdit>("csthw").GetValue(), 420);
    EXPECT_EQ(Get<TDRWTrackBarEdit>("csthh").GetValue(), 280);
    EXPECT_FALSE(Get<TDRWTrackBarEdit>("csthw").isEnabled());
    Click(Get<QCheckBox>("csallowresize"));
    EXPECT_TRUE(Get<TDRWTrackBarEdit>("csthw").isEnabled());
    Open("contactsheet", {}, QImage());  // a zero-sized image leaves the tiles alone
    // OK still gives a line when the picture is empty.
    EXPECT_EQ(Ok().empty(), false);
}

// The transparent-colour and edge options exclude each other, so checking one unchecks the other.
// Edge enables OI_radius and disables ovi_opacity, and checking IO_ranx disables offsetw. Since no
// file is named, OK refuses.
TEST_F(ParameterDialog, OverlayRulesAndEmptyFile) {
    Open("imageoverlay");
    auto& transparent = Get<QCheckBox>("transbox");
    auto& edge = Get<QCheckBox>("oi_edgechk");
    Click(transparent);
    EXPECT_TRUE(Get<QWidget>("TransColor").isEnabled());
    Click(edge);
    EXPECT_FALSE(transparent.isChecked());
    EXPECT_TRUE(Get<QSlider>("OI_radius").isEnabled());
    EXPECT_FALSE(Get<QWidget>("ovi_opacity").isEnabled());
    Click(transparent);
    EXPECT_FALSE(edge.isChecked());
    Click(Get<QCheckBox>("IO_ranx"));
    EXPECT_FALSE(Get<QWidget>("offsetw").isEnabled());
    EXPECT_EQ(Ok(), "");
}

// Menu items insert tokens into their edits. In the watermark text, "&ImageWidth&" goes in at
// cursor position 5, just after "Size ". On the if page, "File Size (Byte)" ends up as
// "[FileSize]" in Text1. Items are matched by their text, including the & accelerator.
TEST_F(ParameterDialog, TokenMenusFillTheirEdits) {
    Open("watermark");
    auto& text = Get<QLineEdit>("wm_str");
    text.setText("Size ");
    text.setCursorPosition(5);
    for (QAction* item : Get<QMenu>("par_popmenu").actions()) {
        if (item->text() == "Image &Width") item->trigger();
    }
    EXPECT_EQ(text.text(), "Size &ImageWidth&");
    Open("if");
    for (QAction* item : Get<QMenu>("popexpb").actions()) {
        if (item->text() == "File Size (Byte)") item->trigger();
    }
    EXPECT_EQ(form_.Params.Text1, "[FileSize]");
}

// InstallBeep swaps the beep handler and returns the old one, which is put back at the end so
// later tests beep normally. Typing "-12" leaves "12" and exactly one beep for the dropped minus
// sign.
TEST_F(ParameterDialog, NumericEditsDropTheMinusSignWithABeep) {
    int beeps = 0;
    auto previous = InstallBeep([&] { ++beeps; });
    Open("addrect");
    auto& x = Get<TDRWSpinEdit>("ar_x");
    x.setFocus();
    x.selectAll();
    QTest::keyClicks(&x, "-12");
    EXPECT_EQ(x.text(), "12");
    EXPECT_EQ(beeps, 1);
    InstallBeep(std::move(previous));
}

// Because "||" separates fields in a line, the if page's expression refuses it with one message.
// The watermark text accepts it, and after a round trip it reads back unchanged, so that field
// must be stored in a form that does not split the line.
TEST_F(ParameterDialog, ValuesThatWouldSplitTheLineAreRefused) {
    Open("if");
    Get<QLineEdit>("if_ex2box").setText("a||b");
    EXPECT_EQ(Ok(), "");
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
    Open("watermark");
    Get<QLineEdit>("wm_str").setText("a||b");
    const std::string line = Ok();
    ASSERT_FALSE(line.empty());
    Open("watermark", line);
    EXPECT_EQ(Get<QLineEdit>("wm_str").text(), "a||b");
}

}  // namespace
}  // namespace vantrel::testing

namespace vantrel::testing {
namespace {

using ParameterDialogLanguage = DesktopTest;

// A German file is placed in the home Language folder and chosen through CurLanguage. The form is
// translated as it is built, so IO_ranx already shows the translation. ApplyLanguage with 255
// leaves widgets tagged 255 untouched, so GroupBox keeps "Watermark" even though the file
// translates it.
TEST_F(ParameterDialogLanguage, TranslatesTheFormButKeepsTheTag255Texts) {
    std::filesystem::create_directories(Folder() / "home" / "Language");
    WriteFileBytes(Folder() / "home" / "Language" / "de.ini",
                   "[String]\r\nBefore=Vorher\r\nWatermark=Wasserzeichen\r\nRandom Horizontal=Zufall waagrecht\r\n");
    // The language setting must be written before the form is made, since the form is already
    // translated right after construction.
    TIniFile(GetIniFileName()).WriteString("Main", "CurLanguage", "de.ini");
    TfrmProcess form;
    EXPECT_EQ(form.findChild<QCheckBox*>("IO_ranx")->text(), "Zufall waagrecht");
    TProcessRequest request;
    request.caption = "Watermark";
    request.commandName = "watermark";
    request.image = Gradient(40, 30);
    PrepareProcessDialog(form, request);
    ApplyLanguage(form, "de.ini", 255);
    EXPECT_EQ(form.findChild<QGroupBox*>("GroupBox")->title(), "Watermark");
    // These widgets carry the Tag property 255, which is the value passed to ApplyLanguage above.
    for (const char* name : {"GroupBox", "wm_str", "if_ex2box", "shiftw", "shifth"}) {
        EXPECT_EQ(form.findChild<QWidget*>(name)->property("Tag").toInt(), 255) << name;
    }
}

}  // namespace
}  // namespace vantrel::testing
