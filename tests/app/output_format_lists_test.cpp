// Every list, mask and menu of the output formats comes from the codec table: a format added to
// the table reaches each of them, and the windows show what the table gives.
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeWidget>

#include "app/desktop/picture_file_masks.h"
#include "app/dialogs/ascii_dialog.h"
#include "app/dialogs/create_slideshow_dialog.h"
#include "app/dialogs/options_dialog.h"
#include "app/main/convert_entries.h"
#include "app/script/script_page.h"
#include "controls/groupbar/group_bar_item.h"
#include "controls/groupbar/group_panel.h"
#include "conversion/output_format_lists.h"
#include "conversion/output_formats.h"
#include "conversion/shell_extension_items.h"
#include "desktop_fixture.h"

namespace vantrel::testing {
namespace {

// Has static storage, so it stays alive for any row that refers to it.
constexpr std::string_view kFakeExtensions[] = {".fak"};

// The output formats and one more, as a new format's row would be written.
std::vector<TCodecRow> WithFakeFormat() {
    // Copies the real table and appends one row with every field set, so each list derived from it
    // should end with the fake entry.
    std::vector<TCodecRow> rows(OutputFormatRows().begin(), OutputFormatRows().end());
    TCodecRow fake;
    fake.TypeName = "FAK";
    fake.Switch = "-tofak";
    fake.Extension = ".fak";
    fake.ReadExtensions = kFakeExtensions;
    fake.Face = {"Fake Picture", "Convert to F&AK", "meu_batch_tofak", "Convert to FAK", "Fake", true};
    rows.push_back(fake);
    return rows;
}

template <typename Item>
std::vector<std::string> Texts(const std::vector<Item>& items, std::string Item::*text) {
    // Collects the string member chosen by the pointer to member from each item, in item order.
    std::vector<std::string> texts;
    for (const Item& item : items) texts.push_back(item.*text);
    return texts;
}

std::vector<std::string> ShellCaptions(std::span<const TShellItem> items) {
    // Keeps the items' order so the lists compare position by position.
    std::vector<std::string> captions;
    for (const TShellItem& item : items) captions.emplace_back(item.Caption);
    return captions;
}

// Each list built from the extended table ends with the fake format. pop_tofak appears nowhere in
// the row and is derived by ConvertEntries, while the save filter joins the face's name with the
// extension.
TEST(OutputFormatLists, AFormatAddedToTheTableReachesEveryListMaskAndMenu) {
    const std::vector<TCodecRow> rows = WithFakeFormat();
    const TConvertEntry entry = ConvertEntries(rows).back();
    EXPECT_EQ(entry.MenuAction, "meu_batch_tofak");
    EXPECT_EQ(entry.PopupAction, "pop_tofak");
    EXPECT_EQ(entry.MenuCaption, "Convert to F&AK");
    EXPECT_EQ(entry.BarCaption, "Convert to FAK");
    EXPECT_EQ(ScriptOutputTypeNames(rows).back(), "FAK");
    EXPECT_EQ(SaveTypes(rows).back().Filter, "Fake Picture (*.fak)");
    EXPECT_EQ(SaveTypes(rows).back().Extension, ".fak");
    EXPECT_EQ(OptionsPageTitles(rows).back(), "FAK");

    const std::vector<TShellItem> shell = ShellItems(rows);
    ASSERT_EQ(shell.size(), ShellItems().size() + 1);
    // The convert items sit before the last two shell items, so the fake one is third from the
    // end.
    const TShellItem& convert = shell[shell.size() - 3];  // before "Script" and "Create"
    EXPECT_EQ(convert.Key, "FAK");
    EXPECT_EQ(convert.Caption, "Convert to FAK");
    EXPECT_EQ(convert.Kind, TShellItemKind::Convert);
    EXPECT_EQ(convert.Switch, "-tofak");

    // In each mask or filter, the fake extension follows the last pattern the real table gives.
    EXPECT_TRUE(ImageFileMask(rows).ends_with(";*.dcr;*.fak"));
    EXPECT_NE(PictureOpenFilter(rows).find("*.eps *.fak);;"), std::string::npos);
    EXPECT_TRUE(SlideShowPictureFilter(rows).ends_with("*.dcr *.fak);;All Files (*)"));
    EXPECT_TRUE(AsciiPictureFilter(rows).ends_with("*.eps *.fak)"));
}

TEST(OutputFormatLists, AMaskGainsOnlyTheOutputExtensionsItLacks) {
    // Only extensions missing from the mask are appended, in table order and with the given
    // separator. *.bmpx does not count as *.bmp, and JPEG adds *.jpg because only *.jpeg is
    // present. An empty mask gets no leading separator.
    const std::span<const TCodecRow> bmpJpegGif = OutputFormatRows().first(3);
    EXPECT_EQ(WithOutputExtensions("*.bmp;*.jpeg;*.gif", bmpJpegGif, ';'), "*.bmp;*.jpeg;*.gif;*.jpg");
    EXPECT_EQ(WithOutputExtensions("*.bmpx *.gif", bmpJpegGif, ' '), "*.bmpx *.gif *.bmp *.jpg");
    EXPECT_EQ(WithOutputExtensions("", bmpJpegGif.first(1), ' '), "*.bmp");
}

using OutputFormatWindows = DesktopTest;

TEST_F(OutputFormatWindows, TheMainWindowShowsTheTablesEntriesAndMasks) {
    const std::span<const TConvertEntry> entries = OutputConvertEntries();
    const TDGP& bar = *Main().findChild<TDGP*>("BatchConvBar");
    // The batch conversion bar holds its fixed items first, then one item per convert entry
    // starting at kFirstConvertBarItem.
    ASSERT_EQ(bar.Items().Count(), kFirstConvertBarItem + static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].MenuAction);
        const auto* menuAction = Main().findChild<QAction*>(QString::fromStdString(entries[i].MenuAction));
        const auto* popupAction = Main().findChild<QAction*>(QString::fromStdString(entries[i].PopupAction));
        ASSERT_NE(menuAction, nullptr);
        ASSERT_NE(popupAction, nullptr);
        EXPECT_EQ(menuAction->text().toStdString(), entries[i].MenuCaption);
        EXPECT_EQ(popupAction->text().toStdString(), entries[i].MenuCaption);
        EXPECT_EQ(bar.Items()[kFirstConvertBarItem + static_cast<int>(i)].Caption().toStdString(),
                  entries[i].BarCaption);
    }

    const auto* types = Main().findChild<QComboBox*>("SavetypeBox");
    std::vector<std::string> typeNames;
    for (int i = 0; i < types->count(); ++i) typeNames.push_back(types->itemText(i).toStdString());
    EXPECT_EQ(typeNames, ScriptOutputTypeNames(OutputFormatRows()));

    EXPECT_EQ(BrowseTo(Folder()).FileFilter().toStdString(), ImageFileMask(OutputFormatRows()));
    QString openFilter;
    // The file hooks record the filter they receive and return nothing, so triggering the commands
    // opens no window.
    Main().Dialogs.OpenFiles = [&](const QString&, const QString& filter) {
        openFilter = filter;
        return QStringList();
    };
    Main().findChild<QAction*>("meu_addfiles")->trigger();
    EXPECT_EQ(openFilter.toStdString(), PictureOpenFilter(OutputFormatRows()));

    std::vector<std::string> saveFilters;
    Main().Dialogs.SavePicture = [&](const QString&, const QStringList& filters, const QStringList&, const QString&,
                                     int&) {
        for (const QString& filter : filters) saveFilters.push_back(filter.toStdString());
        return QString();
    };
    Main().ScriptPage().Saveas1Click();
    EXPECT_EQ(saveFilters, Texts(SaveTypes(OutputFormatRows()), &TSaveType::Filter));
}

TEST_F(OutputFormatWindows, TheOptionsDialogShowsAPagePerFormatThatAsksAndEveryFileManagerEntry) {
    // Built with empty hooks and never shown. The tree has one top-level item per options page
    // title, and the format stack one page per title.
    TfrmOption dialog{TMainDialogs{}};
    const auto& tree = *dialog.findChild<QTreeWidget*>("TreeView1");
    std::vector<std::string> titles;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) titles.push_back(tree.topLevelItem(i)->text(0).toStdString());
    EXPECT_EQ(titles, OptionsPageTitles(OutputFormatRows()));
    EXPECT_EQ(dialog.findChild<QStackedWidget*>("FormatPage")->count(), static_cast<int>(titles.size()));

    const auto& context = *dialog.findChild<QListWidget*>("ContextList");
    std::vector<std::string> captions;
    for (int i = 0; i < context.count(); ++i) captions.push_back(context.item(i)->text().toStdString());
    EXPECT_EQ(captions, ShellCaptions(ShellItems()));
}

TEST_F(OutputFormatWindows, TheSlideShowAndAsciiArtDialogsOpenWithTheTablesMasks) {
    QString filter;
    TMainDialogs dialogs;
    // Each Button1Click goes through one of these two hooks, and both overwrite filter, so each
    // check sees the filter from the click just made.
    dialogs.OpenFiles = [&](const QString&, const QString& shown) {
        filter = shown;
        return QStringList();
    };
    dialogs.OpenFile = [&](const QString&, const QString& shown) {
        filter = shown;
        return QString();
    };
    Tfrm_ctExe slideShow(dialogs);
    slideShow.Button1Click();
    EXPECT_EQ(filter.toStdString(), SlideShowPictureFilter(OutputFormatRows()));
    TdlgASCII ascii(dialogs);
    ascii.Button1Click();
    EXPECT_EQ(filter.toStdString(), AsciiPictureFilter(OutputFormatRows()));
}

}  // namespace
}  // namespace vantrel::testing
