/*
 * Ties one widget to at most one controller, unregistering from the old controller before
 * registering with the new one. The controller calls FrameControllerChanged only when the
 * registered widget is itself this interface. The settings then go into the widget's framing,
 * checked against the same notification mask that property pushes use.
 */
#include "controls/common/frame_controller_link.h"

namespace vantrel {

using enum TQsFrameControllerProperty;

// Unregisters so the controller does not keep pushing to this control.
TQsFrameControllerLink::~TQsFrameControllerLink() {
    if (controller_) controller_->RemoveControl(control_);
}

void TQsFrameControllerLink::SetFrameController(TQsFrameController* controller) {
    if (controller == controller_) return;
    if (controller_) controller_->RemoveControl(control_);
    controller_ = controller;
    // AddControl pushes every setting at once.
    if (controller) controller->AddControl(control_);
}

void TQsFrameControllerLink::FrameControllerChanged(const TQsFrameController& settings) {
    TQsViewFraming& framing = Framing();
    // Color is taken only when the controller is not using the parent colour. The flat-button
    // settings go to the hooks, which do nothing by default.
    if (Accepts(fcpColor) && !settings.ParentColor()) framing.SetColor(settings.Color());
    if (Accepts(fcpDisabledColor)) framing.SetDisabledColor(settings.DisabledColor());
    if (Accepts(fcpReadOnlyColor)) framing.SetReadOnlyColor(settings.ReadOnlyColor());
    if (Accepts(fcpReadOnlyColorOnFocus)) framing.SetReadOnlyColorWhenFocused(settings.ReadOnlyColorOnFocus());
    if (Accepts(fcpFocusColor)) framing.SetFocusColor(settings.FocusColor());
    if (Accepts(fcpFlatButtonColor)) TakeFlatButtonColor(settings.FlatButtonColor());
    if (Accepts(fcpFlatButtons)) TakeFlatButtons(settings.FlatButtons());
    if (Accepts(fcpFrameColor)) framing.SetFrameColor(settings.FrameColor());
    if (Accepts(fcpFrameHotColor)) framing.SetFrameHotColor(settings.FrameHotColor());
    if (Accepts(fcpFrameHotTrack)) framing.SetFrameHotTrack(settings.FrameHotTrack());
    if (Accepts(fcpFrameHotStyle)) framing.SetFrameHotStyle(settings.FrameHotStyle());
    if (Accepts(fcpFrameSides)) framing.SetFrameSides(settings.FrameSides());
    if (Accepts(fcpFrameStyle)) framing.SetFrameStyle(settings.FrameStyle());
    if (Accepts(fcpFrameVisible)) framing.SetFrameVisible(settings.FrameVisible());
    if (Accepts(fcpFramingPreference)) framing.SetFramingPreference(settings.FramingPreference());
}

}  // namespace vantrel
