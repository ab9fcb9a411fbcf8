/*
 * Builds the script command bar from the catalogue. An "All Commands" group comes first with every
 * entry, then one group for each ScriptCommandGroups entry. Each item stores its command name in
 * CustomString and, for commands without parameters, the Tag kNoParametersTag. A click hands the
 * name to the caller's callback. Some groups are closed after building, and the scroll reset waits
 * for the event loop.
 */
#include "app/script/script_command_bar.h"

#include <QTimer>
#include <algorithm>
#include <string_view>

#include "app/script/script_catalogue.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// The fixed width of the bar, in pixels.
constexpr int kScriptBarWidth = 175;
// The groups that start closed; the others start open.
constexpr std::string_view kClosedAtStart[] = {"allcmdbox", "Effectsbox", "Transformbox"};
constexpr TColor kCaptionColor = 0x0099A8AC;

// A dark bar with a lowered line along its top, the groups flush with its edges.
void StyleScriptBar(TDGPBar& bar) {
    bar.SetColor(cl3DDkShadow);
    bar.SetGroupBorderSize(0);
    bar.SetUseGradients(false);
    bar.SetThemeAware(false);
    bar.SetBorderInner(TFrameStyleEx::fsLowered);
    bar.SetBorderSides(TSides{TSide::sdTop});
}

TDGP& AddCommandGroup(TDGPBar& bar, const char* name, const char* caption) {
    auto* group = new TDGP(&bar);
    group->setObjectName(name);
    group->SetCaption(caption);
    group->SetStyleEX(true);
    group->SetCaptionColor(kCaptionColor);
    group->SetCaptionHotColor(clSilver);
    TControlFont font = group->CaptionFont();
    font.Color = clWhite;
    font.AddStyle(fsBold);
    group->SetCaptionFont(font);
    return *group;
}

}  // namespace

QWidget* BuildScriptCommandBar(const std::function<void(const std::string& commandName)>& choose) {
    auto* bar = new TDGPBar;
    bar->setObjectName("ScriptBar");
    bar->setFixedWidth(kScriptBarWidth);
    StyleScriptBar(*bar);
    // The builder lambda borrows choose only while the bar is built. Each item's click handler
    // captures its own copy of choose, so clicks keep working after BuildScriptCommandBar returns.
    const auto addItem = [&choose](TDGP& group, const ScriptCatalogueEntry& entry) {
        TDGPItem& item = group.Items().Add();
        item.SetCaption(entry.caption);
        item.SetCustomString(entry.name);
        if (entry.noParameters) item.SetTag(kNoParametersTag);
        item.SetOnClick([choose](TDGPItem& sender) {
            // The name is read from the clicked item at click time, not from the catalogue entry.
            // The callback runs inside RunGuarded.
            RunGuarded([&] { choose(sender.CustomString().toStdString()); });
        });
    };
    TDGP& all = AddCommandGroup(*bar, "allcmdbox", "All Commands");
    for (const ScriptCatalogueEntry& entry : ScriptCatalogue()) addItem(all, entry);
    for (const ScriptCommandGroup& group : ScriptCommandGroups()) {
        TDGP& panel = AddCommandGroup(*bar, group.objectName, group.caption);
        for (const char* name : group.names) {
            // A name missing from kCatalogue would give -1 here, which the cast turns into an
            // out-of-range index. Group arrays must therefore only hold catalogue names.
            addItem(panel, ScriptCatalogue()[static_cast<size_t>(ScriptCatalogueIndex(name))]);
        }
    }
    // findChildren also returns the "All Commands" group. Matching by object name against
    // kClosedAtStart closes it too.
    for (TDGP* group : bar->findChildren<TDGP*>()) {
        if (std::ranges::find(kClosedAtStart, group->objectName().toStdString()) != std::end(kClosedAtStart)) {
            group->SetOpened(false);
        }
    }
    // Laying out the groups scrolls each into view in turn; the bar starts at its top.
    QTimer::singleShot(0, bar, [bar] { bar->SetScrollPosition(0); });
    return bar;
}

}  // namespace vantrel
