// The Save For Web window's palette tools: edit, delete, add, save, load, transparent and
// snap to web safe, each on the selected entry of the colour map, ending in a new optimisation.
#include <QFileInfo>

#include "app/web/platform_color_qt.h"
#include "app/web/web_img.h"
#include "app/web/web_palette_grid.h"
#include "conversion/output_palette.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// Filter and default suffix shared by Save Palette and Load Palette.
constexpr char kColorTableFilter[] = "Color Table (*.act)";
constexpr char kColorTableSuffix[] = "act";

}  // namespace

// The tools that need an entry return at once when the grid reports the selection invalid.
bool TWebImg::SelectionValid() const { return paletteGrid_->ValidEntry(paletteGrid_->SelectedEntry()); }

// With the user's palette in force the picture is remapped to the colour map's entries, else
// its colours are reduced again.
void TWebImg::Reoptimize(std::function<void()> then) {
    TQXColorMap& colorMap = pipeline_.ColorMap();
    if (colorMap.UserPalette) {
        OptimizeWithColorMap(std::move(then));
    } else {
        RunStep([this] { pipeline_.Optimize(nullptr); }, std::move(then));
    }
}

void TWebImg::OptimizeWithColorMap(std::function<void()> then) {
    RunStep(
        [this] {
            // Built inside the step, from the map as it stands then; without a palette, Optimize
            // is given null.
            const std::optional<TLogicalPalette> palette = pipeline_.ColorMap().CreateHPalette();
            pipeline_.Optimize(palette ? &*palette : nullptr);
        },
        std::move(then));
}

// After an entry was added or deleted: the count follows the map, which is the user's.
void TWebImg::KeepUserPalette() {
    // Runs as a step's then, after the result was shown; showing again makes the list and tab
    // title follow the new count.
    pipeline_.SetColorCount(pipeline_.ColorMap().EntryCount());
    pipeline_.ColorMap().UserPalette = true;
    ShowPipelineState();
}

void TWebImg::SpeedButton1Click() {
    if (!SelectionValid() || !Dialogs.PickColor) return;
    TQXColorMap& colorMap = pipeline_.ColorMap();
    const int index = paletteGrid_->SelectedEntry();
    const PlatformColor current = colorMap.GetColor(index, 0);
    const std::optional<QColor> picked = Dialogs.PickColor(QColorOfPlatform(current));
    // A cancelled dialog or an unchanged colour changes nothing, not even the palette type.
    if (!picked || PlatformColorOf(*picked) == current) return;
    pipeline_.SwitchToCustom();
    // A transparent entry (alpha 0) is made opaque before the edit is recorded.
    if (colorMap.GetAlpha(index, 255) == 0) colorMap.SetAlpha(index, 255);
    const TColorEdit existing = colorMap.GetEdit(index);
    // An entry already edited keeps its first original: red edited to blue and then to green still
    // records red as the original.
    colorMap.SetEdit(index,
                     TColorEdit{existing.Active != 0 ? existing.OriginalColor : current, PlatformColorOf(*picked), 1});
    Reoptimize([this] {
        pipeline_.SetColorCount(pipeline_.ColorMap().EntryCount());
        ShowPipelineState();
    });
}

void TWebImg::SpeedButton2Click() {
    TQXColorMap& colorMap = pipeline_.ColorMap();
    // Deleting needs at least three entries, so at least two always remain.
    if (!SelectionValid() || colorMap.EntryCount() < 3) return;
    pipeline_.SwitchToCustom();
    colorMap.DeleteEntry(paletteGrid_->SelectedEntry());
    OptimizeWithColorMap([this] { KeepUserPalette(); });
}

void TWebImg::SpeedButton3Click() {
    TQXColorMap& colorMap = pipeline_.ColorMap();
    // Adding stops at kMaxEntries; the colour dialog starts from white.
    if (colorMap.EntryCount() >= TQXColorMap::kMaxEntries || !Dialogs.PickColor) return;
    const std::optional<QColor> picked = Dialogs.PickColor(Qt::white);
    if (!picked) return;
    pipeline_.SwitchToCustom();
    colorMap.AddColor(PlatformColorOf(*picked));
    OptimizeWithColorMap([this] { KeepUserPalette(); });
}

void TWebImg::SpeedButton4Click() {
    if (pipeline_.ColorMap().EntryCount() == 0 || !Dialogs.SaveFile) return;
    const QFileInfo source(ToQString(pipeline_.SourceFileName()));
    // The dialog starts in the source's folder with its base name (photo.png gives photo) and act
    // as default suffix; an empty answer saves nothing.
    const QString fileName =
        Dialogs.SaveFile(source.absolutePath(), source.completeBaseName(), kColorTableFilter, kColorTableSuffix);
    if (!fileName.isEmpty()) pipeline_.ColorMap().SaveToFile(fileName.toStdString());
}

void TWebImg::SpeedButton5Click() {
    if (!Dialogs.OpenFile) return;
    const QString fileName = Dialogs.OpenFile(kColorTableFilter);
    if (fileName.isEmpty()) return;
    TQXColorMap& colorMap = pipeline_.ColorMap();
    // Old transparency and edits are dropped before loading. The loaded colours become the
    // originals, the count follows the map, and the palette turns Custom before the new reduction.
    colorMap.ClearTransparent();
    colorMap.ClearEdits();
    colorMap.LoadFromFile(fileName.toStdString());
    colorMap.SaveOriginal();
    pipeline_.FollowColorMap();
    pipeline_.SwitchToCustom();
    RunStep([this] { pipeline_.Optimize(nullptr); });
}

void TWebImg::SpeedButton6Click() {
    if (!SelectionValid()) return;
    TQXColorMap& colorMap = pipeline_.ColorMap();
    const int index = paletteGrid_->SelectedEntry();
    // Toggles the entry between alpha 0 and 255 and reduces again; the count is left unchanged.
    colorMap.SetAlpha(index, colorMap.GetAlpha(index, 255) == 0 ? 255 : 0);
    Reoptimize();
}

void TWebImg::SpeedButton7Click() {
    if (!SelectionValid()) return;
    TQXColorMap& colorMap = pipeline_.ColorMap();
    const int index = paletteGrid_->SelectedEntry();
    pipeline_.SwitchToCustom();
    if (colorMap.GetAlpha(index, 255) == 0) colorMap.SetAlpha(index, 255);
    const PlatformColor color = colorMap.GetColor(index, 0);
    const TColorEdit existing = colorMap.GetEdit(index);
    const bool edited = existing.Active != 0;
    // An unedited entry that is already web safe needs no snap; only the state is shown, since its
    // alpha may have just changed.
    if (!edited && IsWebSafeColor(color)) return ShowPipelineState();
    const PlatformColor original = edited ? existing.OriginalColor : color;
    // An edited entry whose colour is web safe gets an inactive edit holding its original; any
    // other entry gets the snapped colour as an active edit.
    if (edited && IsWebSafeColor(color)) {
        colorMap.SetEdit(index, TColorEdit{original, 0, 0});
    } else {
        colorMap.SetEdit(index, TColorEdit{original, SnapToWebColor(color), 1});
    }
    Reoptimize();
}

}  // namespace vantrel
