// Tab and Shift+Tab through every window: each control once a round, in reading order, the
// button row last.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "app/dialogs/about_box.h"
#include "app/dialogs/art_setting_dialog.h"
#include "app/dialogs/ascii_dialog.h"
#include "app/dialogs/create_pdf_dialog.h"
#include "app/dialogs/create_slideshow_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/dialogs/script_list_dialog.h"
#include "app/web/web_img.h"
#include "controls/groupbar/group_panel.h"
#include "conversion/iparams.h"
#include "data_home_fixture.h"
#include "gui_support/focus_chain.h"
#include "platform/ini_file.h"

namespace vantrel::testing {
namespace {

// Declared early because WindowCase's opener takes a TabOrder& before the class is defined.
class TabOrder;

// One parameter per window: Name becomes the test name suffix and Expected lists object names in
// forward Tab order.
struct WindowCase {
    const char* Name;
    // Makes the window, or gives the fixture's main window, and shows the page the case is about.
    std::function<QWidget&(TabOrder&)> Open;
    QStringList Expected;
};

class TabOrder : public DataHomeTest, public ::testing::WithParamInterface<WindowCase> {
public:
    // Destroys the window made by Make before the base fixture tears down.
    void TearDown() override {
        dialog_.reset();
        DataHomeTest::TearDown();
    }

    // The fixture owns one window at a time: a second Make destroys the first, and the returned
    // reference lives until then or until TearDown.
    template <typename Dialog, typename... Arguments>
    Dialog& Make(Arguments&&... arguments) {
        auto dialog = std::make_unique<Dialog>(std::forward<Arguments>(arguments)...);
        Dialog& made = *dialog;
        dialog_ = std::move(dialog);
        return made;
    }
    // Returns the fixture's own main window, which dialog_ does not hold.
    TMain& MainOnPage(int page) {
        Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(page);
        return Main();
    }
    TfrmOption& OptionsOnPage(int page) {
        auto& options = Make<TfrmOption>(TMainDialogs{});
        options.findChild<QTabWidget*>("Page")->setCurrentIndex(page);
        return options;
    }
    // Picks a row of TreeView1 on the format page; the cases use rows 1, 2, 3 and 7.
    TfrmOption& OptionsOnFormat(int format) {
        auto& options = OptionsOnPage(TfrmOption::kFormatSettingsPage);
        auto& formats = *options.findChild<QAbstractItemView*>("TreeView1");
        formats.setCurrentIndex(formats.model()->index(format, 0));
        return options;
    }
    TProWin& Progress() { return ProWin(); }
    TWebImg& SaveForWebOn(int settingsPage) {
        auto& window = Make<TWebImg>();
        // EXPECT keeps the case running on a failed open, so the order is still checked.
        EXPECT_TRUE(window.OpenImage(WritePicture("sample.png", 40, 30)));
        window.findChild<QTabWidget*>("pgc1")->setCurrentIndex(settingsPage);
        return window;
    }

private:
    std::unique_ptr<QWidget> dialog_;
};

TMain& BatchPageWithRenameOpen(TabOrder& test) {
    TMain& main = test.MainOnPage(0);
    // Opening BatchRenameBar brings its controls into the chain that the BatchPage case expects.
    main.findChild<TDGP*>("BatchRenameBar")->SetOpened(true);
    return main;
}

TfrmOption& ConvertSettingsRenaming(TabOrder& test) {
    TIniFile(GetIniFileName()).WriteBool("Convert", "CanRename", true);  // as the dialog loads it
    TfrmOption& options = test.OptionsOnPage(TfrmOption::kConvertSettingsPage);
    // Checking NumBox before the walk is part of the state the OptionsConvert list expects.
    options.findChild<QCheckBox*>("NumBox")->setChecked(true);
    return options;
}

// The fifty strings run darkest first down each column, and Tab follows them so.
QStringList ArtSettingOrder() {
    QStringList order;
    // Edit1 to Edit50, followed by the fixed controls and buttons.
    for (int edit = 1; edit <= 50; ++edit) order.append(QString("Edit%1").arg(edit));
    return order + QStringList{"Oneascbn", "onesizebn", "ScrollBox1", "Button6", "Button3", "Button4", "Button5",
                               "Button1", "Button2"};
}

TScriptListDlg& ScriptList(TabOrder& test) { return test.Make<TScriptListDlg>(TMainDialogs{}, TScriptListHost{}); }

// Main-window cases share their first four controls, up to NoteBook, before the page's own.
const WindowCase kWindows[] = {
    {"BatchPage", BatchPageWithRenameOpen,
     {"SpeedButton9", "pdfbtn", "capbtn", "NoteBook", "QsShellCombo1", "SpeedButton10", "filelist",
      "previewchk", "enifchk", "SpeedButton11", "SpeedButton12", "SpeedButton13", "SpeedButton18", "outputpathbox",
      "SpeedButton20", "SpeedButton19", "BatchList", "templatebox", "brstart", "Button1"}},
    {"ScriptPage", [](TabOrder& test) -> QWidget& { return test.MainOnPage(1); },
     {"SpeedButton9", "pdfbtn", "capbtn", "NoteBook", "btn_dims", "SpeedButton15", "SpeedButton16",
      "SpeedButton17", "SpeedButton14", "autorefresh", "scall", "SavetypeBox", "SpeedButton1", "SpeedButton4", "SpeedButton5",
      "SpeedButton6", "SpeedButton2", "SpeedButton3", "SpeedButton7", "SpeedButton8", "CmdList"}},
    {"OptionsFormats", [](TabOrder& test) -> QWidget& { return test.OptionsOnPage(TfrmOption::kFormatSettingsPage); },
     {"Page", "TreeView1", "bmp_color_0", "bmp_dither", "btnOK", "Button2"}},
    {"OptionsJpeg", [](TabOrder& test) -> QWidget& { return test.OptionsOnFormat(1); },
     {"Page", "TreeView1", "TrackBar1", "jpg_quality", "TrackBar2", "jpg_smooth", "jpg_progressive", "jpg_huffman",
      "btnOK", "Button2"}},
    {"OptionsGif", [](TabOrder& test) -> QWidget& { return test.OptionsOnFormat(2); },
     {"Page", "TreeView1", "gif_color", "gif_dither", "gif_tranchk", "gif_Inter", "btnOK", "Button2"}},
    {"OptionsPng", [](TabOrder& test) -> QWidget& { return test.OptionsOnFormat(3); },
     {"Page", "TreeView1", "png_256", "png_inter", "btnOK", "Button2"}},  // true colour: no count, no dither
    {"OptionsIcon", [](TabOrder& test) -> QWidget& { return test.OptionsOnFormat(7); },
     {"Page", "TreeView1", "Icon_size_0", "Icon_size_width", "Icon_size_height", "Squbox", "Icon_Color_0",
      "Icon_Trancolor2", "btnOK", "Button2"}},
    {"OptionsConvert", ConvertSettingsRenaming,
     {"Page", "aspathbox", "PathEdt", "SpeedButton5", "ExistBox", "charedt", "NumBox", "PreEdt", "Startnum",
      "Lengthnum", "SufEdt", "SClist", "SpeedButton3", "SpeedButton4", "btnOK", "Button2"}},
    {"OptionsContextMenu", [](TabOrder& test) -> QWidget& { return test.OptionsOnPage(2); },
     {"Page", "CheckBox1", "ContextList", "ScriptCmdList", "SpeedButton1", "SpeedButton2", "btnOK", "Button2"}},
    {"OptionsOther", [](TabOrder& test) -> QWidget& { return test.OptionsOnPage(3); },
     {"Page", "cb_autosaveinfo", "CB_autoclosepb", "Button1", "Button3", "btnOK", "Button2"}},
    {"SaveForWebSettings", [](TabOrder& test) -> QWidget& { return test.SaveForWebOn(0); },
     {"Page", "speedbox", "btn_dims", "savetype", "anddel", "pgc1", "credu", "ColorBox", "DitherBox", "interd",
      "Button1", "Button2"}},
    {"SaveForWebColors", [](TabOrder& test) -> QWidget& { return test.SaveForWebOn(1); },
     {"Page", "speedbox", "btn_dims", "savetype", "anddel", "pgc1", "SpeedButton1", "SpeedButton2", "SpeedButton3",
      "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7", "Button1", "Button2"}},
    {"SaveForWebResize", [](TabOrder& test) -> QWidget& { return test.SaveForWebOn(2); },
     {"Page", "speedbox", "btn_dims", "savetype", "anddel", "pgc1", "resizewEdt", "resizehEdt", "chkKeepBox", "cbb1",
      "cbbFilterbox", "btn1", "Button1", "Button2"}},
    {"ScriptList", ScriptList, {"ListBox1", "Button2", "Button1", "Button3", "Button4", "OKBtn", "CancelBtn"}},
    {"ProgressWindow", [](TabOrder& test) -> QWidget& { return test.Progress(); },
     {"Report", "autoclose", "copybtn", "Button1", "Button2"}},
    {"AsciiPicture", [](TabOrder& test) -> QWidget& { return test.Make<TdlgASCII>(TMainDialogs{}); },
     {"Button1", "htmlchk", "htmlboxItem0", "txtchk", "rtfchk", "cb_autoopen", "Button5"}},
    {"CreatePdf", [](TabOrder& test) -> QWidget& { return test.Make<TPDFFrm>(TMainDialogs{}, "Pictures (*.*)"); },
     {"PDFGroupItem0", "ListView1", "Button1", "Button2", "Button3", "Button6", "Button7", "fullbox", "Button5"}},
    {"CreateSlideshow", [](TabOrder& test) -> QWidget& { return test.Make<Tfrm_ctExe>(TMainDialogs{}); },
     {"ListBox1", "Button1", "Button2", "Button3", "Button6", "cb_ltbtn", "cb_rtbtn", "edt_dissleep", "cb_bkcolor",
      "cb_compress", "cb_autoplay", "cb_hideCur", "cb_disrandom", "Button5"}},
    {"ArtSetting", [](TabOrder& test) -> QWidget& { return test.Make<TArtSetting>(TMainDialogs{}); }, ArtSettingOrder()},
    {"About", [](TabOrder& test) -> QWidget& { return test.Make<TAboutBox>(); }, {"Button1"}},
};

TEST_P(TabOrder, VisitsEveryControlOnceInReadingOrderAndShiftTabWalksBack) {
    QWidget& window = GetParam().Open(*this);
    // Walks the window's focus chain against Expected in both directions.
    ExpectTabOrder(window, GetParam().Expected);
}

// Names each case after its Name field, so a failure reports which window broke.
INSTANTIATE_TEST_SUITE_P(Windows, TabOrder, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vantrel::testing
