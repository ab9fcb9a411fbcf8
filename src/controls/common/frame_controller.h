#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "controls/common/frame_drawing.h"
#include "qt_support/system_colors.h"

class QWidget;

namespace vantrel {

// The settings a frame controller pushes; their order is the bit order of a control's
// "FrameControllerNotifications" mask.
enum class TQsFrameControllerProperty {
    fcpColor, fcpFocusColor, fcpDisabledColor, fcpReadOnlyColor, fcpReadOnlyColorOnFocus, fcpParentColor,
    fcpFlatButtonColor, fcpFlatButtons, fcpFrameColor, fcpFrameHotColor, fcpFrameHotTrack, fcpFrameHotStyle,
    fcpFrameSides, fcpFrameStyle, fcpFrameVisible, fcpFramingPreference, fcpAll
};

class TQsFrameController;

// A control that takes the controller's settings its own way instead of through its properties.
class IQsFrameControllerConnection {
public:
    virtual ~IQsFrameControllerConnection() = default;
    // The settings of the controller that pushes them, whether or not the control set it itself.
    virtual void FrameControllerChanged(const TQsFrameController& controller) = 0;
};

// Where settings would be stored; it only carries its properties.
class TQsRegIniFile : public QObject {
    Q_OBJECT
public:
    enum class TQsPathType { ptIniFile, ptRegistry };
    enum class TQsRegKey { hkeyClassesRoot, hkeyCurrentUser, hkeyLocalMachine, hkeyUsers, hkeyPerformanceData,
                           hkeyCurrentConfig, hkeyDynData };
    enum class TQsSpecialFolder { sfNone, sfUserAppDataRoaming, sfUserAppDataLocal, sfUserDocuments, sfProgramData };
    enum class TQsIniFileEncoding { feDefault, feUTF8, feUnicode };

    explicit TQsRegIniFile(QObject* parent = nullptr);

    const QString& Path() const { return path_; }
    void SetPath(const QString& path) { Store(path_, path); }
    TQsPathType PathType() const { return pathType_; }
    void SetPathType(TQsPathType type) { Store(pathType_, type); }
    TQsRegKey RegKey() const { return regKey_; }
    void SetRegKey(TQsRegKey key) { Store(regKey_, key); }
    TQsSpecialFolder SpecialFolder() const { return specialFolder_; }
    void SetSpecialFolder(TQsSpecialFolder folder) { Store(specialFolder_, folder); }
    TQsIniFileEncoding FileEncoding() const { return fileEncoding_; }
    void SetFileEncoding(TQsIniFileEncoding encoding) { Store(fileEncoding_, encoding); }
    // Set by every change of where the settings live.
    bool StorageRefresh() const { return storageRefresh_; }

private:
    template <typename Value>
    void Store(Value& field, const Value& value) {
        if (field == value) return;
        field = value;
        storageRefresh_ = true;
    }

    QString path_;
    TQsPathType pathType_ = TQsPathType::ptIniFile;
    TQsRegKey regKey_ = TQsRegKey::hkeyCurrentUser;
    TQsSpecialFolder specialFolder_ = TQsSpecialFolder::sfNone;
    TQsIniFileEncoding fileEncoding_ = TQsIniFileEncoding::feDefault;
    bool storageRefresh_ = true;
};

// One set of colour and frame settings pushed into every registered control through the
// control's Qt properties of the same names ("Color", "FrameColor", "FrameHotTrack" ...), each
// only when the control has it and its "FrameControllerNotifications" mask (when it has one)
// accepts it. Colours are pushed as platform colour values, styles as their enum numbers and
// FrameSides as its bits.
class TQsFrameController : public QObject {
    Q_OBJECT
public:
    explicit TQsFrameController(QObject* parent = nullptr);

    // Registers the control once and pushes every setting to it.
    void AddControl(QWidget& control);
    void RemoveControl(QWidget& control);
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    void BeginUpdate() { ++updateCount_; }
    // The outermost EndUpdate pushes everything to every control.
    void EndUpdate();
    void UpdateControlFrame(QWidget& control, TQsFrameControllerProperty property) const;
    // Whether the control's "FrameControllerNotifications" mask (every setting without one)
    // accepts the setting.
    static bool Accepts(const QWidget& control, TQsFrameControllerProperty property);
    void UpdateFrames(TQsFrameControllerProperty property);
    // Copies the settings of another controller, then pushes everything.
    void Assign(const TQsFrameController& source);

    TColor Color() const { return color_; }
    // FocusColor follows a Color it equalled; ParentColor becomes False.
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool useParent);
    TColor FlatButtonColor() const { return flatButtonColor_; }
    void SetFlatButtonColor(TColor color) { Set(flatButtonColor_, color, TQsFrameControllerProperty::fcpFlatButtonColor); }
    bool FlatButtons() const { return flatButtons_; }
    void SetFlatButtons(bool flat) { Set(flatButtons_, flat, TQsFrameControllerProperty::fcpFlatButtons); }
    TColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(TColor color) { Set(disabledColor_, color, TQsFrameControllerProperty::fcpDisabledColor); }
    TColor ReadOnlyColor() const { return readOnlyColor_; }
    void SetReadOnlyColor(TColor color) { Set(readOnlyColor_, color, TQsFrameControllerProperty::fcpReadOnlyColor); }
    bool ReadOnlyColorOnFocus() const { return readOnlyColorOnFocus_; }
    void SetReadOnlyColorOnFocus(bool on) { Set(readOnlyColorOnFocus_, on, TQsFrameControllerProperty::fcpReadOnlyColorOnFocus); }
    TColor FocusColor() const { return focusColor_; }
    void SetFocusColor(TColor color) { Set(focusColor_, color, TQsFrameControllerProperty::fcpFocusColor); }
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor color) { Set(frameColor_, color, TQsFrameControllerProperty::fcpFrameColor); }
    TColor FrameHotColor() const { return frameHotColor_; }
    void SetFrameHotColor(TColor color) { Set(frameHotColor_, color, TQsFrameControllerProperty::fcpFrameHotColor); }
    bool FrameHotTrack() const { return frameHotTrack_; }
    // Turning hot tracking on makes the frame visible on all four sides.
    void SetFrameHotTrack(bool track);
    TFrameStyle FrameHotStyle() const { return frameHotStyle_; }
    void SetFrameHotStyle(TFrameStyle style) { Set(frameHotStyle_, style, TQsFrameControllerProperty::fcpFrameHotStyle); }
    TSides FrameSides() const { return frameSides_; }
    void SetFrameSides(TSides sides) { Set(frameSides_, sides, TQsFrameControllerProperty::fcpFrameSides); }
    TFrameStyle FrameStyle() const { return frameStyle_; }
    void SetFrameStyle(TFrameStyle style) { Set(frameStyle_, style, TQsFrameControllerProperty::fcpFrameStyle); }
    bool FrameVisible() const { return frameVisible_; }
    void SetFrameVisible(bool visible) { Set(frameVisible_, visible, TQsFrameControllerProperty::fcpFrameVisible); }
    TFramingPreference FramingPreference() const { return framingPreference_; }
    void SetFramingPreference(TFramingPreference preference) {
        Set(framingPreference_, preference, TQsFrameControllerProperty::fcpFramingPreference);
    }
    TQsRegIniFile* RegIniFile() const { return regIniFile_; }
    void SetRegIniFile(TQsRegIniFile* file) { regIniFile_ = file; }

private:
    template <typename Value>
    void Set(Value& field, const Value& value, TQsFrameControllerProperty property) {
        if (field == value) return;
        field = value;
        UpdateFrames(property);
    }
    // Sets the control's property of the setting's name, when it has one.
    void Push(QWidget& control, TQsFrameControllerProperty property) const;

    std::vector<QPointer<QWidget>> controls_;
    int updateCount_ = 0;
    TColor color_ = clWindow;
    bool parentColor_ = false;
    TColor flatButtonColor_ = clBtnFace;
    bool flatButtons_ = true;
    TColor disabledColor_ = clBtnFace;
    TColor readOnlyColor_ = clInfoBk;
    bool readOnlyColorOnFocus_ = false;
    TColor focusColor_ = clWindow;
    TColor frameColor_ = clBtnShadow;
    TColor frameHotColor_ = clBtnShadow;
    bool frameHotTrack_ = false;
    TFrameStyle frameHotStyle_ = TFrameStyleEx::fsFlatBold;
    TSides frameSides_ = TSides::All();
    TFrameStyle frameStyle_ = TFrameStyleEx::fsFlat;
    bool frameVisible_ = false;
    TFramingPreference framingPreference_ = TFramingPreference::fpXPThemes;
    QPointer<TQsRegIniFile> regIniFile_;
};

}  // namespace vantrel
