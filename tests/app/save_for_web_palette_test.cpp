// The Save For Web window's palette grid and its seven tools.
#include <QImage>

#include "app/web/web_preview_view.h"
#include "conversion/output_palette.h"
#include "save_for_web_fixture.h"
#include "support/temp_folder.h"

namespace vantrel::testing {
namespace {

constexpr QRgb kOffGrid = 0x0A64C8;  // not web-safe; snaps to 0x0066CC
constexpr QRgb kWebSafe = 0x336699;
constexpr QRgb kPureRed = 0xFF0000;
constexpr QRgb kGreen = 0x00C000;

class SaveForWebPalette : public SaveForWebTest {
protected:
    // A palette PNG: it opens as "Custom" with its own colours exactly.
    TWebImg& OpenStripes() { return Open(WriteStripes("stripes.png", {kOffGrid, kWebSafe, kPureRed, kGreen})); }
    TQXColorMap& Map() { return Window().Pipeline().ColorMap(); }
    // Select fails the test when the colour has no entry, since EntryOf then gives -1.
    void Select(QRgb color) {
        const int index = EntryOf(color);
        ASSERT_GE(index, 0);
        Window().PaletteGrid().SetSelectedEntry(index);
    }
    // Alpha is masked off, so entries compare as 0xRRGGBB values.
    QRgb ColorAt(int index) { return QColorOfPlatform(Map().GetColor(index, 0)).rgb() & 0xFFFFFF; }
    // SpeedButton7 snaps the selected entry to web-safe. Its work runs in steps, which are waited
    // for before the map is read.
    void Snap() {
        Window().SpeedButton7Click();
        WaitForSteps();
    }
};

// With two entries, deleting is refused even with a selection. With four entries, nothing happens
// until one is selected. Deleting green then leaves three entries, marks the palette as the user's
// and sets the reduction to Custom.
TEST_F(SaveForWebPalette, DeleteNeedsThreeEntriesAndASelection) {
    TWebImg& window = Open(WriteStripes("two.bmp", {kPureRed, kGreen}));
    ASSERT_EQ(Map().EntryCount(), 2);
    window.PaletteGrid().SetSelectedEntry(0);
    window.SpeedButton2Click();
    WaitForSteps();
    EXPECT_EQ(Map().EntryCount(), 2);

    OpenStripes();
    Window().SpeedButton2Click();  // nothing selected
    EXPECT_EQ(Map().EntryCount(), 4);
    Select(kGreen);
    Window().SpeedButton2Click();
    WaitForSteps();
    EXPECT_EQ(Map().EntryCount(), 3);
    EXPECT_EQ(EntryOf(kGreen), -1);
    EXPECT_TRUE(Map().UserPalette);
    EXPECT_EQ(ComboText("credu"), "Custom");
}

TEST_F(SaveForWebPalette, AddStopsAtAFullPalette) {
    TWebImg& window = OpenStripes();
    int dialogs = 0;
    // The colour dialog is replaced by a function that counts its calls and returns a fixed
    // colour.
    window.Dialogs.PickColor = [&](QColor) -> std::optional<QColor> {
        ++dialogs;
        return QColor(0x12, 0x34, 0x56);
    };
    window.SpeedButton3Click();
    WaitForSteps();
    EXPECT_EQ(Map().EntryCount(), 5);
    // The map is filled to kMaxEntries directly with multiples of 0x010101. The next Add must stop
    // before asking, so the dialog count stays at 1.
    while (Map().EntryCount() < TQXColorMap::kMaxEntries)
        Map().AddColor(0x010101 * static_cast<PlatformColor>(Map().EntryCount()));
    window.SpeedButton3Click();
    WaitForSteps();
    EXPECT_EQ(Map().EntryCount(), TQXColorMap::kMaxEntries);
    EXPECT_EQ(dialogs, 1);
}

// Editing with the colour the dialog opened on leaves the edit count at 0 and the reduction at
// Adaptive, as this BMP opens. A different colour records one edit, switches to Custom and adds
// 0x202020.
TEST_F(SaveForWebPalette, EditWithTheSameColourChangesNothing) {
    TWebImg& window = Open(WriteStripes("stripes.bmp", {0x0860C8, kGreen}));
    Select(0x0860C8);
    window.Dialogs.PickColor = [](QColor initial) -> std::optional<QColor> { return initial; };
    window.SpeedButton1Click();
    WaitForSteps();
    EXPECT_EQ(ComboText("credu"), "Adaptive");
    EXPECT_EQ(Map().EditCount(), 0);

    window.Dialogs.PickColor = [](QColor) -> std::optional<QColor> { return QColor(0x20, 0x20, 0x20); };
    window.SpeedButton1Click();
    WaitForSteps();
    EXPECT_EQ(ComboText("credu"), "Custom");
    EXPECT_EQ(Map().EditCount(), 1);
    EXPECT_GE(EntryOf(0x202020), 0);
}

TEST_F(SaveForWebPalette, SnapToWebSafeFollowsTheEditTable) {
    TWebImg& window = OpenStripes();
    // No edit, web-safe: nothing.
    Select(kWebSafe);
    Snap();
    EXPECT_EQ(Map().EditCount(), 0);
    // No edit, off the grid: snapped; pressed again (edited, now web-safe) the snap is undone.
    Select(kOffGrid);
    const int index = window.PaletteGrid().SelectedEntry();
    Snap();
    // Each channel of 0x0A64C8 moves to the nearest multiple of 0x33: 0x0A becomes 0x00, 0x64
    // becomes 0x66 and 0xC8 becomes 0xCC.
    EXPECT_EQ(ColorAt(index), 0x0066CCu);
    EXPECT_EQ(Map().GetEdit(index).Active, 1);
    Snap();
    // Pressing snap on a snapped entry deactivates the edit and restores the original colour.
    EXPECT_EQ(Map().GetEdit(index).Active, 0);
    EXPECT_EQ(ColorAt(index), kOffGrid);
    // Edited to a colour off the grid: snapped, keeping the first original colour.
    window.Dialogs.PickColor = [](QColor) -> std::optional<QColor> { return QColor(0x21, 0x22, 0x23); };
    window.PaletteGrid().SetSelectedEntry(index);
    window.SpeedButton1Click();
    WaitForSteps();
    window.PaletteGrid().SetSelectedEntry(index);
    Snap();
    const TColorEdit edit = Map().GetEdit(index);
    EXPECT_EQ(edit.Active, 1);
    // The picked 0x212223 is compared as 0x232221, with blue, green and red in the platform's
    // order.
    EXPECT_EQ(edit.NewColor, SnapToWebColor(0x232221));
    EXPECT_EQ(edit.OriginalColor, 0xC8640Au);  // blue, green, red of kOffGrid
}

// A transparent entry is drawn as a checkerboard. The probe reads white while the entry is opaque
// and silver once SpeedButton6 sets its alpha to 0, and pressing again restores 255. The selection
// is cleared before each grab so the probe sees the cell itself.
TEST_F(SaveForWebPalette, TransparentWebSafeEntryShowsTheCheckerboardNotTheMark) {
    TWebImg& window = OpenStripes();
    TWebPaletteGrid& grid = window.PaletteGrid();
    Select(kWebSafe);
    const QRect cell = grid.CellRect(grid.SelectedEntry());
    // A point inside the mark's area that the checkerboard paints silver.
    const QPoint probe = cell.topLeft() + QPoint(7, 5);
    grid.SetSelectedEntry(-1);
    EXPECT_EQ(grid.grab().toImage().pixel(probe) & 0xFFFFFF, 0xFFFFFFu);
    Select(kWebSafe);
    window.SpeedButton6Click();
    WaitForSteps();
    ASSERT_EQ(Map().GetAlpha(EntryOf(kWebSafe), 255), 0);
    grid.SetSelectedEntry(-1);
    EXPECT_EQ(grid.grab().toImage().pixel(probe) & 0xFFFFFF, 0xC0C0C0u);
    Select(kWebSafe);
    window.SpeedButton6Click();
    WaitForSteps();
    EXPECT_EQ(Map().GetAlpha(EntryOf(kWebSafe), 0), 255);
}

// Every cell is framed on all four sides, the last column's included.
TEST_F(SaveForWebPalette, EveryCellOfTwoFullRowsHasItsFourBorders) {
    std::vector<QRgb> colors;
    // Thirty-two one-pixel stripes give 32 colours, enough for two full rows of the grid.
    for (int i = 0; i < 32; ++i) colors.push_back(qRgb(i * 8, 255 - i * 8, 0x80 | i));
    TWebImg& window = Open(WriteStripes("two-rows.png", colors, 1));
    ASSERT_EQ(Map().EntryCount(), 32);
    TWebPaletteGrid& grid = window.PaletteGrid();
    const QImage shot = grid.grab().toImage();
    const int cell = grid.CellSize();
    const int columns = TWebPaletteGrid::kColumns;
    ASSERT_GT(shot.width(), columns * cell);
    // Vertical borders are sampled at mid-height of both rows: at the left edge, the second
    // column's edge, the last column's left edge and its right edge. Horizontal borders are
    // sampled at the top, between the rows and at the bottom, in the first and last columns. All
    // of them must be black.
    for (const int x : {0, cell, (columns - 1) * cell, columns * cell}) {
        for (const int row : {0, 1}) EXPECT_EQ(shot.pixel(x, row * cell + cell / 2) & 0xFFFFFF, 0u) << x << " " << row;
    }
    for (const int y : {0, cell, 2 * cell}) {
        for (const int column : {0, columns - 1}) {
            EXPECT_EQ(shot.pixel(column * cell + cell / 2, y) & 0xFFFFFF, 0u) << y << " " << column;
        }
    }
}

// ShowPaletteEntry fills the hex, channel and index labels for an entry, and -1 resets all five
// labels to "--".
TEST_F(SaveForWebPalette, LabelsShowTheEntryPointedAt) {
    TWebImg& window = OpenStripes();
    window.ShowPaletteEntry(EntryOf(kPureRed));
    EXPECT_EQ(Text("LabelPaletteHex"), "#FF0000");
    EXPECT_EQ(Text("LabelPaletteRed"), "255");
    EXPECT_EQ(Text("LabelPaletteIndex"), QString::number(EntryOf(kPureRed)));
    window.ShowPaletteEntry(-1);
    for (const char* label :
         {"LabelPaletteRed", "LabelPaletteGreen", "LabelPaletteBlue", "LabelPaletteHex", "LabelPaletteIndex"}) {
        EXPECT_EQ(Text(label), "--") << label;
    }
}

TEST_F(SaveForWebPalette, PointingAtTheOptimizedPreviewHighlightsTheEntry) {
    TWebImg& window = OpenStripes();
    auto& preview = Find<TWebPreviewImage>("Optimg");
    // x = 19 falls in the third 8-pixel stripe, which spans 16 to 23 and is pure red. The lookup
    // hovers that entry in the grid. On the original preview it shows no entry.
    window.LookUpPreviewColor(preview, QPoint(8 * 2 + 3, 3));  // the third stripe
    EXPECT_EQ(window.PaletteGrid().HoveredEntry(), EntryOf(kPureRed));
    EXPECT_EQ(Text("LabelPaletteHex"), "#FF0000");
    window.LookUpPreviewColor(Find<TWebPreviewImage>("Orgimg"), QPoint(3, 3));
    EXPECT_EQ(Text("LabelPaletteHex"), "--");
}

// An .act table is 768 bytes, which is 256 RGB triples. Here 8 colours are followed by zero
// padding, which can add at most one black entry, so at most 9 entries appear. Every entry must be
// distinct, and ColorBox must show their count.
TEST_F(SaveForWebPalette, LoadingAColourTableSelectsCustomWithItsColours) {
    TWebImg& window = Open(Sample("sunset.jpg"));
    std::string table;
    for (int i = 0; i < 8; ++i)
        table += {static_cast<char>(i * 32), static_cast<char>(255 - i * 32), static_cast<char>(i * 16)};
    table.resize(768, '\0');
    WriteFileBytes(Folder() / "eight.act", table);
    window.Dialogs.OpenFile = [&](const QString&) { return QString::fromStdString((Folder() / "eight.act").string()); };
    window.SpeedButton5Click();
    WaitForSteps();
    EXPECT_EQ(ComboText("credu"), "Custom");
    const int entries = Map().EntryCount();
    EXPECT_LE(entries, 9);
    EXPECT_EQ(Find<QComboBox>("ColorBox").currentText(), QString::number(entries));
    const std::span<const TBgrTriple> colors = Map().Entries();
    for (size_t i = 0; i < colors.size(); ++i) {
        for (size_t j = i + 1; j < colors.size(); ++j) EXPECT_FALSE(colors[i] == colors[j]) << i << " " << j;
    }
}

// Cutting the colour count to 2 through ColorBox drops the selection of entry 3, which no longer
// exists. SpeedButton6 with nothing selected then makes no entry transparent.
TEST_F(SaveForWebPalette, SelectionIsDroppedWhenFewerEntriesRemain) {
    TWebImg& window = OpenStripes();
    window.PaletteGrid().SetSelectedEntry(3);
    Find<QComboBox>("ColorBox").setEditText("2");
    window.ColorBoxEnter();
    WaitForSteps();
    EXPECT_EQ(Map().EntryCount(), 2);
    EXPECT_EQ(window.PaletteGrid().SelectedEntry(), -1);
    window.SpeedButton6Click();  // nothing selected: nothing happens
    EXPECT_EQ(Map().TransparentCount(), 0);
}

}  // namespace
}  // namespace vantrel::testing
