/*
 * Builds the parameter dialog's notebook pages and finds them again by caption. The constructor
 * reserves room for every page and then runs the builders in a fixed order. Each builder adds its
 * pages through NewPage and gives its controls the OnChange callback, which sends every change to
 * the form's ControlChanged. Page and PageOf look a page up by caption, falling back to the "Comm"
 * page. SetCommRange copies a script command's Int1 limits onto the shared "Comm" edit and slider.
 */
#include "app/params/process_pages.h"

#include <QSlider>

#include "app/params/frm_process.h"
#include "controls/editors/spin_edit.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

// The number of pages the builders add. The reserve must cover them all, because a vector growing
// past its capacity moves the pages that the builders hold references to.
constexpr size_t kPageCount = 18;

}  // namespace

TProcessPages::TProcessPages(TfrmProcess& form) : form_(form) {
    pages_.reserve(kPageCount);  // the builders keep references to the pages
    // The builders run in this order, and it fixes the pages' order in pages_.
    BuildColourPages();          // RGB, Comm, Rotate
    BuildGeometryPages();        // resize
    BuildOverlayPage();          // imageoverlay
    BuildShiftPage();            // shift
    BuildWatermarkPage();        // watermark
    BuildMarginPages();          // Crop, addborder
    BuildMaskAndShadowPages();   // overlaymask, dropshadow
    BuildFeatherPage();          // feather
    BuildIfPage();               // if
    BuildReplaceAndGammaPages(); // replacecolor, gamma
    BuildCanvasPages();          // resizecanvas, contactsheet
    BuildRectPage();             // addrect
}

// Scans the pages once. A case-insensitive match returns at once, and the page captioned exactly
// "Comm" is remembered on the way as the fallback. So "RESIZE" finds "resize", while an unknown
// name returns "Comm".
TProcessPage& TProcessPages::Page(const QString& caption) {
    TProcessPage* comm = nullptr;
    for (TProcessPage& page : pages_) {
        if (page.caption.compare(caption, Qt::CaseInsensitive) == 0) return page;
        if (page.caption == "Comm") comm = &page;
    }
    return *comm;
}

TProcessPage& TProcessPages::PageOf(const std::string& commandName) { return Page(QString::fromStdString(commandName)); }

// The range is 0..100 unless a script command named "Qx_" plus the name has an Int1 field. If
// several fields are Int1, the last one read wins.
void TProcessPages::SetCommRange(const std::string& commandName) {
    double minimum = 0;
    double maximum = 100;
    if (const ScriptCommand* command = FindScriptCommand("Qx_" + commandName)) {
        for (const CommandField& field : command->fields) {
            if (field.field != ScriptField::Int1) continue;
            minimum = field.minimum;
            maximum = field.maximum;
        }
    }
    controls_.commValue->SetMinValue(minimum);
    controls_.commValue->SetMaxValue(maximum);
    // The slider takes integers, so fractional limits are truncated: 0.5..99.9 becomes 0..99 on
    // the bar while the edit keeps 0.5..99.9.
    controls_.commBar->setRange(static_cast<int>(minimum), static_cast<int>(maximum));
}

// The returned reference points into pages_ and stays valid only while the reserved capacity is
// not exceeded.
TProcessPage& TProcessPages::NewPage(const char* caption) {
    pages_.push_back({});
    pages_.back().caption = caption;
    return pages_.back();
}

std::function<void()> TProcessPages::OnChange() {
    // The callback captures this, so it may only run while this object and its form exist.
    return [this] { form_.ControlChanged(); };
}

}  // namespace vantrel
