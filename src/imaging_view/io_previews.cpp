/*
 * A dialog of IO parameters with tab pages and a source and a result preview view. On its first
 * non-spontaneous show, Activate picks the visible pages, fills the compression combos, loads the
 * parameters into cache_ and shows them. Each page change loads and shows them again, and
 * recomputes the preview when the lock box is checked. OK and Apply write back only the active
 * page into IOParams. Both views report progress to ShowProgress, and changes to the source view
 * go to CoupleResultView.
 */
#include "imaging_view/io_previews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "coding/lzw_hooks.h"
#include "imaging/io/ie_file_format_registry.h"
#include "imaging/io/io_params_vals.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

TfIOPreviews::TfIOPreviews(QWidget* parent) : QDialog(parent) {
    BuildForm();
    caption_ = windowTitle();
    connect(pages_, &QTabWidget::currentChanged, this, Guarded([this](auto&&...) { PageChanged(); }));
    for (TZozozUdView* view : {source_, result_}) {
        // Both views report to the same progress display.
        view->GetAttachedIO().OnProgress = [this](TZozozUdIO&, int percent) { ShowProgress(percent); };
    }
    source_->OnViewChange = [this](TZozozUdView&, int) { CoupleResultView(); };
}

TfIOPreviews::~TfIOPreviews() = default;

bool TfIOPreviews::SetPreviewParams(uint16_t pages) {
    // With no IOParams the file type counts as unknown. The result tells whether the set differs
    // from kPreviewsFileTypePage.
    pageSet_ = PreviewsPageSet(pages, IOParams ? IOParams->FileType : ioftUnknown);
    return pageSet_ != kPreviewsFileTypePage;
}

void TfIOPreviews::SetApplyVisible(bool visible) { apply_->setVisible(visible); }

bool TfIOPreviews::HasLZW() { return TiffLzwEncodeHook != nullptr; }

std::optional<TIOPreviewsPage> TfIOPreviews::ActivePage() const {
    const int index = pages_->currentIndex();
    // No current tab, or a hidden one, gives no page, so WriteActivePage then writes nothing.
    if (index < 0 || !pages_->isTabVisible(index)) return std::nullopt;
    return PageAt(index);
}

// A tab index and a TIOPreviewsPage value are the same number, so the tab order must follow the
// enum's order.
TIOPreviewsPage TfIOPreviews::PageAt(int index) const { return static_cast<TIOPreviewsPage>(index); }

QString TfIOPreviews::PageKey(int index) const {
    // The key is the page's object name without its "TabSheet" prefix; for example, "TabSheetTIFF"
    // gives "TIFF".
    return pages_->widget(index)->objectName().mid(QStringLiteral("TabSheet").size());
}

int TfIOPreviews::IndexOf(TIOPreviewsPage page) const { return static_cast<int>(page); }

void TfIOPreviews::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs once: later activations (back from a colour picker) must keep what was chosen.
    if (!activated_ && !event->spontaneous()) RunGuarded([this](auto&&...) { Activate(); });
}

void TfIOPreviews::Activate() {
    controlsReady_ = true;
    lock_->setChecked(LockPreviewDefault);
    preview_->setEnabled(!LockPreviewDefault);
    // The pages are chosen before FitPageArea, which sizes by the current tab. The layout is
    // activated before source_->Fit, so the view fits at its laid-out size.
    ShowPages();
    if (Simplified) CompactSimplifiedPages();
    FillCompressionCombos();
    LoadParams();
    ShowParams();
    FitPageArea();
    layout()->activate();
    source_->Fit();
    PageChanged();
    // Set only after PageChanged, just before the first preview, so the dialog is never activated
    // twice.
    activated_ = true;
    ComputePreview();
}

void TfIOPreviews::ShowPages() {
    // Without the blocker, hiding tabs and setting the current one would emit currentChanged and
    // run PageChanged in the middle of setup.
    const QSignalBlocker blocker(pages_);
    const TIEFileFormatEntry* entry = IEGetFileFormatEntry(IOParams ? IOParams->FileType : ioftUnknown);
    const TIOPreviewsPageChoice choice = PreviewsPageChoice(pageSet_, Simplified, entry ? entry->DialogPages : 0);
    for (int index = 0; index < pages_->count(); ++index) pages_->setTabVisible(index, false);
    for (TIOPreviewsPage page : choice.Visible) pages_->setTabVisible(IndexOf(page), true);
    // The chosen active page wins, then the first visible page. With no visible page, the current
    // index stays as it is.
    if (choice.Active) {
        pages_->setCurrentIndex(IndexOf(*choice.Active));
    } else if (!choice.Visible.empty()) {
        pages_->setCurrentIndex(IndexOf(choice.Visible.front()));
    }
}

void TfIOPreviews::CompactSimplifiedPages() {
    for (const char* name : {"Label54", "Panel1", "GroupBox3", "Label63", "Panel5", "Label64", "Edit13", "Label65",
                             "Edit14", "Label71", "ComboBox15"}) {
        Control<QWidget>(name)->hide();
    }
}

void TfIOPreviews::FillCompressionCombos() {
    QStringList items{"UNCOMPRESSED", "CCITT1D", "G3FAX1D", "G3FAX2D", "G4FAX"};
    // LZW is present only when the encoder hook is set, which shifts the positions of JPEG and
    // PACKBITS in the list by one.
    if (HasLZW()) items << "LZW";
    items << "JPEG"
          << "PACKBITS";
    for (const char* name : {"ComboBox2", "ComboBox16"}) {
        auto* combo = Control<QComboBox>(name);
        // Blocked so that clearing and refilling the combo sends no change signals.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(items);
    }
}

void TfIOPreviews::FitPageArea() {
    // The page area takes the height of the page shown, not of the tallest hidden one.
    for (int index = 0; index < pages_->count(); ++index) {
        const bool current = index == pages_->currentIndex();
        // Hidden pages get Ignored policies, so they add nothing to the tab widget's size hint.
        pages_->widget(index)->setSizePolicy(current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                             current ? QSizePolicy::Maximum : QSizePolicy::Ignored);
    }
    pages_->updateGeometry();
}

void TfIOPreviews::PageChanged() {
    FitPageArea();
    controlsReady_ = true;
    LoadParams();
    ShowParams();
    if (lock_->isChecked()) ComputePreview();
    // The page has just been loaded from IOParams, so there is nothing yet to apply.
    apply_->setEnabled(false);
}

void TfIOPreviews::LoadParams() {
    // Without IOParams the cache keeps what it holds.
    if (IOParams) LoadPreviewsCache(cache_, *IOParams);
}

void TfIOPreviews::WriteActivePage() {
    const std::optional<TIOPreviewsPage> page = ActivePage();
    if (page && IOParams) ApplyPreviewsPage(cache_, *page, *IOParams);
}

void TfIOPreviews::Button1Click() {
    WriteActivePage();
    accept();
}

void TfIOPreviews::Button4Click() {
    WriteActivePage();
    // Apply writes like OK but keeps the dialog open, and turns itself off until the next page
    // change or edit.
    apply_->setEnabled(false);
}

}  // namespace vantrel
