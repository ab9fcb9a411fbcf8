// The parameters preview dialog's preview: the compressed size and the look after saving.
#include <QProgressBar>
#include <exception>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_streams.h"
#include "imaging_view/io_previews.h"
#include "imaging_view/io_previews_simulation.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/wait_cursor.h"

namespace vantrel {
namespace {

// Shown as the window title whenever encoding or decoding aborts or throws; the size label and
// parameters stay usable.
const QString kResultNotShown = QStringLiteral("Result can not be shown but parameters may be entered");

QString Bytes(int64_t count) { return QString::number(count) + QStringLiteral(" bytes"); }

}  // namespace

// Before the first showing, or with no active page, nothing happens. Otherwise the page's coded
// values go into the source picture's parameters, the format picks the decoded or simulated path,
// and a thrown exception becomes a title message. The bar and the result view's zoom and scroll
// are reset afterwards in either case.
void TfIOPreviews::ComputePreview() {
    const std::optional<TIOPreviewsPage> page = ActivePage();
    if (!activated_ || !page) return;
    const TWaitCursor wait;
    TZozozUdIO& io = source_->GetAttachedIO();
    io.SetDefaultDitherMethod(DitherMethod);
    WritePreviewParams(cache_, *page, io.Params());
    progressOffset_ = 0;
    // Restores the caption in case an earlier run left the error title.
    setWindowTitle(caption_);
    try {
        const TIEDialogPage format = PreviewsPageFormat(*page);
        if (format == iepJPEG || format == iepJ2000) {
            ComputeDecodedPreview(*page);
        } else {
            ComputeSimulatedPreview(*page);
        }
    } catch (const std::exception&) {
        setWindowTitle(kResultNotShown);
    }
    progress_->setValue(0);
    CoupleResultView();
}

void TfIOPreviews::ComputeDecodedPreview(TIOPreviewsPage page) {
    const bool jpeg = PreviewsPageFormat(page) == iepJPEG;
    // Encoding maps its percentages onto 0–50 and decoding, once the offset is 50, onto 50–100;
    // for example, 60% of the decode shows as 60 / 2 + 50 = 80.
    progressDivisor_ = 2;
    TZozozUdIO& io = source_->GetAttachedIO();
    TMemoryStream stream;
    jpeg ? io.SaveJPEGToStream(stream) : io.SaveJ2KToStream(stream);
    // An aborted encode shows "---" and skips the decode, so the result view keeps its earlier
    // picture.
    if (io.Aborting) {
        SetSizeText("CompressedSize", QStringLiteral("---"));
        setWindowTitle(kResultNotShown);
        return;
    }
    SetSizeText("CompressedSize", Bytes(stream.Size()));
    // Rewinds the stream, because after the save it sits at its end and the load would read
    // nothing.
    stream.SetPosition(0);
    progressOffset_ = 50;
    TZozozUdIO& resultIO = result_->GetAttachedIO();
    jpeg ? resultIO.LoadJPEGFromStream(stream) : resultIO.LoadJ2KFromStream(stream);
    if (resultIO.Aborting) setWindowTitle(kResultNotShown);
    result_->Update();
    result_->ImageChange();
}

void TfIOPreviews::ComputeSimulatedPreview(TIOPreviewsPage page) {
    progressDivisor_ = 1;
    // Only the byte count is needed here, so the encoded data is written to a counting stream
    // rather than kept.
    TNulStream counter;
    SaveForCount(page, counter);
    SetSizeText("CompressedSize", source_->GetAttachedIO().Aborting ? QStringLiteral("---") : Bytes(counter.Size()));
    try {
        result_->Assign(*source_);
    } catch (const std::exception&) {
        setWindowTitle(kResultNotShown);
        return;
    }
    // Copied after Assign so the result carries the parameters just written for this page, which
    // PreviewSimulation then reads.
    result_->GetAttachedIO().Params().Assign(source_->GetAttachedIO().Params());
    SimulateColors(page);
}

void TfIOPreviews::SaveForCount(TIOPreviewsPage page, TStream& stream) {
    TZozozUdIO& io = source_->GetAttachedIO();
    switch (PreviewsPageFormat(page)) {
        case iepTIFF: io.SaveTIFFToStream(stream); break;
        case iepGIF: io.SaveGIFToStream(stream); break;
        case iepBMP: io.SaveBMPToStream(stream); break;
        case iepPCX: io.SavePCXToStream(stream); break;
        case iepPNG: io.SavePNGToStream(stream); break;
        case iepTGA: io.SaveTGAToStream(stream); break;
        default: break;
    }
}

void TfIOPreviews::SimulateColors(TIOPreviewsPage page) {
    TIOParamsVals& params = result_->GetAttachedIO().Params();
    TZozozUdProc& proc = result_->GetAttachedProc();
    proc.AutoUndo = false;
    const TIOPreviewsSimulation simulation = PreviewSimulation(page, params);
    // Gray and drop-palette reach the end with this vector as created, while palette conversion
    // fills it. Reduce and none return early and leave the result's colour map alone.
    std::vector<TBGRPixel> palette(static_cast<size_t>(simulation.Colors));  // the reduction fills it
    switch (simulation.Reduction) {
        case iprGray: proc.ConvertToGray(); break;
        case iprPalette: proc.ConvertToPalette(simulation.Colors, palette, DitherMethod); break;
        case iprReduce: proc.ConvertTo(simulation.Colors, DitherMethod); return;
        case iprDropPalette: break;
        case iprNone: return;
    }
    params.ColorMapCount = static_cast<int32_t>(palette.size());
    params.ColorMap = std::move(palette);
}

// On the simulated path the divisor is 1 and the offset 0, so the bar shows the save's percentage
// unchanged.
void TfIOPreviews::ShowProgress(int percent) { progress_->setValue(percent / progressDivisor_ + progressOffset_); }

// The paint lock keeps the zoom and view position from showing separately; the result then shows
// the same part of the picture as the source.
void TfIOPreviews::CoupleResultView() {
    result_->LockPaint();
    result_->WriteZoom(source_->Zoom());
    result_->SetViewXY(source_->ViewX(), source_->ViewY());
    result_->UnlockPaint();
}

}  // namespace vantrel
