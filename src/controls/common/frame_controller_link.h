#pragma once
// A framed control's link to a frame controller: registered while set, unregistered when cleared
// or when the control goes; the controller's settings go into the control's framing, as far as
// the control's "FrameControllerNotifications" mask accepts them.
#include <QPointer>

#include "controls/common/frame_controller.h"
#include "controls/common/view_framing.h"

namespace vantrel {

class TQsFrameControllerLink : public IQsFrameControllerConnection {
public:
    explicit TQsFrameControllerLink(QWidget& control) : control_(control) {}
    ~TQsFrameControllerLink() override;
    TQsFrameControllerLink(const TQsFrameControllerLink&) = delete;
    TQsFrameControllerLink& operator=(const TQsFrameControllerLink&) = delete;

    TQsFrameController* FrameController() const { return controller_; }
    void SetFrameController(TQsFrameController* controller);
    void FrameControllerChanged(const TQsFrameController& settings) override;

    // The framing the settings go into.
    virtual TQsViewFraming& Framing() = 0;

protected:
    // The flat-button settings, for controls that have such buttons.
    virtual void TakeFlatButtons(bool flatButtons) { (void)flatButtons; }
    virtual void TakeFlatButtonColor(TColor color) { (void)color; }

private:
    bool Accepts(TQsFrameControllerProperty property) const {
        return TQsFrameController::Accepts(control_, property);
    }

    QWidget& control_;
    QPointer<TQsFrameController> controller_;
};

}  // namespace vantrel
