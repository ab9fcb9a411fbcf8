/*
 * Keeps a list of registered widgets and pushes colour and frame settings to them. Each setter
 * stores its value and pushes only its own setting through UpdateFrames. BeginUpdate and EndUpdate
 * nest: while the count is above zero, values are stored but nothing is pushed, and the outermost
 * EndUpdate pushes everything. A widget that is itself an IQsFrameControllerConnection is handed
 * the whole controller. Any other widget gets one Qt property set per setting, filtered by its
 * notification mask and by whether it declares that property.
 */
#include "controls/common/frame_controller.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace vantrel {
namespace {

using enum TQsFrameControllerProperty;

// One bit for each of the 16 settings, numbered 0..15, so fcpAll (16) never has a bit.
constexpr uint32_t kEveryNotification = 0xFFFF;
constexpr const char* kNotificationsProperty = "FrameControllerNotifications";

// The control property each setting is pushed to, by the setting's number.
constexpr const char* kPropertyNames[] = {
    "Color", "FocusColor", "DisabledColor", "ReadOnlyColor", "ReadOnlyColorOnFocus", "ParentColor",
    "FlatButtonColor", "FlatButtons", "FrameColor", "FrameHotColor", "FrameHotTrack", "FrameHotStyle",
    "FrameSides", "FrameStyle", "FrameVisible", "FramingPreference",
};

// The order in which fcpAll pushes the settings after ParentColor and Color.
constexpr TQsFrameControllerProperty kAllAfterColor[] = {
    fcpDisabledColor, fcpReadOnlyColor, fcpReadOnlyColorOnFocus, fcpFocusColor, fcpFlatButtonColor, fcpFlatButtons,
    fcpFrameColor, fcpFrameHotColor, fcpFrameHotTrack, fcpFrameHotStyle, fcpFrameSides, fcpFrameStyle,
    fcpFrameVisible, fcpFramingPreference,
};

// Without the property every setting is accepted. With it, only the low 16 bits count.
uint32_t NotificationMask(const QWidget& control) {
    const QVariant mask = control.property(kNotificationsProperty);
    return mask.isValid() ? mask.toUInt() & kEveryNotification : kEveryNotification;
}

// Only properties declared in the meta-object are found, so Push never creates a dynamic property
// on a control that lacks the setting.
bool Publishes(const QWidget& control, const char* name) { return control.metaObject()->indexOfProperty(name) >= 0; }

}  // namespace

TQsRegIniFile::TQsRegIniFile(QObject* parent) : QObject(parent) { setObjectName("TQsRegIniFile"); }

TQsFrameController::TQsFrameController(QObject* parent) : QObject(parent) { setObjectName("TQsFrameController"); }

void TQsFrameController::AddControl(QWidget& control) {
    // A second registration is ignored, so the control is pushed to only once.
    if (std::find(controls_.begin(), controls_.end(), &control) != controls_.end()) return;
    controls_.emplace_back(&control);
    UpdateControlFrame(control, fcpAll);
}

void TQsFrameController::RemoveControl(QWidget& control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

void TQsFrameController::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate drops the count to -1. It is reset to 0 here and
    // then pushes.
    if (--updateCount_ > 0) return;
    updateCount_ = 0;
    UpdateFrames(fcpAll);
}

void TQsFrameController::UpdateFrames(TQsFrameControllerProperty property) {
    // The changed value is already stored, and the outermost EndUpdate pushes it with everything
    // else.
    if (updateCount_ > 0) return;
    for (const QPointer<QWidget>& control : controls_)
        if (control != nullptr) UpdateControlFrame(*control, property);
}

void TQsFrameController::UpdateControlFrame(QWidget& control, TQsFrameControllerProperty property) const {
    // Such a control gets the whole controller whatever property changed, and no property pushes.
    if (auto* connection = dynamic_cast<IQsFrameControllerConnection*>(&control)) {
        connection->FrameControllerChanged(*this);
        return;
    }
    const auto pushIfAccepted = [&](TQsFrameControllerProperty setting) {
        if (Accepts(control, setting)) Push(control, setting);
    };
    if (property != fcpAll) {
        pushIfAccepted(property);
        return;
    }
    // ParentColor is pushed first, and Color only while parent colouring is off.
    pushIfAccepted(fcpParentColor);
    if (!parentColor_) pushIfAccepted(fcpColor);
    for (TQsFrameControllerProperty setting : kAllAfterColor) pushIfAccepted(setting);
}

bool TQsFrameController::Accepts(const QWidget& control, TQsFrameControllerProperty property) {
    // The bit is the setting's number. For example, fcpFrameColor (8) tests 0x100.
    return (NotificationMask(control) & (1u << static_cast<int>(property))) != 0;
}

void TQsFrameController::Push(QWidget& control, TQsFrameControllerProperty property) const {
    // Calls come only through Accepts, which never passes fcpAll, so the index stays within the 16
    // names.
    const char* name = kPropertyNames[static_cast<int>(property)];
    if (!Publishes(control, name)) return;
    QVariant value;
    switch (property) {
        case fcpColor: value = color_; break;
        case fcpFocusColor: value = focusColor_; break;
        case fcpDisabledColor: value = disabledColor_; break;
        case fcpReadOnlyColor: value = readOnlyColor_; break;
        case fcpReadOnlyColorOnFocus: value = readOnlyColorOnFocus_; break;
        case fcpParentColor: value = parentColor_; break;
        case fcpFlatButtonColor: value = flatButtonColor_; break;
        case fcpFlatButtons: value = flatButtons_; break;
        case fcpFrameColor: value = frameColor_; break;
        case fcpFrameHotColor: value = frameHotColor_; break;
        case fcpFrameHotTrack: value = frameHotTrack_; break;
        // Enumerations travel as their numbers, and FrameSides as its bit set.
        case fcpFrameHotStyle: value = static_cast<int>(frameHotStyle_); break;
        case fcpFrameSides: value = static_cast<int>(frameSides_.Bits()); break;
        case fcpFrameStyle: value = static_cast<int>(frameStyle_); break;
        case fcpFrameVisible: value = frameVisible_; break;
        case fcpFramingPreference: value = static_cast<int>(framingPreference_); break;
        case fcpAll: return;
    }
    control.setProperty(name, value);
}

void TQsFrameController::SetColor(TColor color) {
    if (color == color_) return;
    // If both were clWindow and the colour becomes clRed, the focus colour becomes clRed too.
    if (focusColor_ == color_) focusColor_ = color;
    color_ = color;
    // An explicit colour turns parent colouring off.
    parentColor_ = false;
    UpdateFrames(fcpColor);
}

void TQsFrameController::SetParentColor(bool useParent) {
    if (useParent == parentColor_) return;
    parentColor_ = useParent;
    UpdateFrames(fcpParentColor);
    // Turning parent colouring off pushes Color again after ParentColor.
    if (!useParent) UpdateFrames(fcpColor);
}

void TQsFrameController::SetFrameHotTrack(bool track) {
    if (track == frameHotTrack_) return;
    frameHotTrack_ = track;
    if (track) {
        // SetFrameVisible pushes its own setting. The sides are assigned directly.
        SetFrameVisible(true);
        frameSides_ = TSides::All();
    }
    UpdateFrames(fcpFrameHotTrack);
}

void TQsFrameController::Assign(const TQsFrameController& source) {
    // The batch turns the copy into a single full push at EndUpdate. The storage object is not
    // copied.
    BeginUpdate();
    color_ = source.color_;
    disabledColor_ = source.disabledColor_;
    readOnlyColor_ = source.readOnlyColor_;
    readOnlyColorOnFocus_ = source.readOnlyColorOnFocus_;
    flatButtonColor_ = source.flatButtonColor_;
    flatButtons_ = source.flatButtons_;
    focusColor_ = source.focusColor_;
    frameColor_ = source.frameColor_;
    frameHotColor_ = source.frameHotColor_;
    frameHotStyle_ = source.frameHotStyle_;
    frameHotTrack_ = source.frameHotTrack_;
    frameSides_ = source.frameSides_;
    frameStyle_ = source.frameStyle_;
    frameVisible_ = source.frameVisible_;
    framingPreference_ = source.framingPreference_;
    parentColor_ = source.parentColor_;
    EndUpdate();
}

}  // namespace vantrel
