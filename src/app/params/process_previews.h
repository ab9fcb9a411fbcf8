#pragma once
// The parameter dialog's previews: each runs its command on a fresh copy of the reduced
// before-picture and shows the result as the after-picture. Lengths in image pixels are passed
// with the preview scale.

namespace vantrel {

class TfrmProcess;

void PreviewByScriptLine(TfrmProcess& form);
void PreviewRGB(TfrmProcess& form);
void PreviewRotate(TfrmProcess& form);
void PreviewShift(TfrmProcess& form);
void PreviewOverlay(TfrmProcess& form);
void PreviewWatermark(TfrmProcess& form);
void PreviewOverlayMask(TfrmProcess& form);
void PreviewDropShadow(TfrmProcess& form);
void PreviewFeather(TfrmProcess& form);
void PreviewReplaceColor(TfrmProcess& form);
void PreviewResizeCanvas(TfrmProcess& form);
void PreviewContactSheet(TfrmProcess& form);
void PreviewAddRect(TfrmProcess& form);

}  // namespace vantrel
