#pragma once
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <functional>

namespace vantrel {

class TDRWTrackBarEdit;

// The horizontal track of the popup: a press or drag at X (track coordinates) chooses
// Min + round((X - 8) x (|Max| + |Min|) / 100), the track being 100 pixels long from X = 8.
// It never keeps the keyboard focus.
class TQXTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TQXTrackBar(QWidget* parent = nullptr);

    // The position a pointer at x chooses, held to the range.
    int PositionAt(int x) const;
    // Fired on release when the position changed since the press.
    std::function<void()> OnChanged;
    // Fired on every press and drag with the position chosen, and on release.
    std::function<void(int position)> OnTrack;
    std::function<void()> OnTrackEnd;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int pressPosition_ = -1;
    bool dragging_ = false;
};

// The raised panel filling the popup, with the track on it.
class TTrackBarPan : public QFrame {
    Q_OBJECT
public:
    explicit TTrackBarPan(QWidget* parent = nullptr);
    TQXTrackBar& TrackBar() const { return *trackBar_; }
    int Value() const { return value_; }
    void SetValue(int value) { value_ = value; }

private:
    TQXTrackBar* trackBar_;
    int value_ = 0;
};

// The popup of a track-bar edit: closes on Escape, accepts on Enter, follows drags of the
// edit's arrow button while it is held, and deletes itself when closed.
class TTrackBarDlg : public QWidget {
    Q_OBJECT
public:
    explicit TTrackBarDlg(TDRWTrackBarEdit& edit);
    TTrackBarPan& TrackBarPan() const { return *panel_; }

    void FormShow();
    void FormMouseMove();
    void FormMouseUp();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TDRWTrackBarEdit& edit_;
    TTrackBarPan* panel_;
    bool accepted_ = false;
    int chosen_ = 0;
};

// The right-arrow button at the edit's right edge.
class TTrackBtn : public QWidget {
    Q_OBJECT
public:
    explicit TTrackBtn(TDRWTrackBarEdit& edit, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TDRWTrackBarEdit& edit_;
    bool hot_ = false;
    bool pressed_ = false;
};

// A small integer edit with an arrow button that drops down a 120-pixel track over
// MinValue..MaxValue. The value can be typed, dragged straight from the held arrow button, or
// set on the track; OnAChange reports live changes and OnTrackChanged settled ones.
class TDRWTrackBarEdit : public QLineEdit {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TDRWTrackBarEdit& sender)>;

    static constexpr int kPopupWidth = 120;
    static constexpr int kPopupHeight = 25;

    explicit TDRWTrackBarEdit(QWidget* parent = nullptr);

    // The number in the text ("%" dropped); a text that does not read becomes MinValue.
    int GetValue();
    // Clamps the value and writes it (with "%" and the caret before it when ShowPercent); the
    // maximum is written selected.
    void SetValue(int value);
    int CheckValue(int value) const;
    int MinValue() const { return minValue_; }
    // Ignored above MaxValue.
    void SetMinValue(int value);
    int MaxValue() const { return maxValue_; }
    // Ignored below MinValue.
    void SetMaxValue(int value);
    bool ShowPercent() const { return showPercent_; }
    void SetShowPercent(bool show);

    // Builds and shows the popup under the edit, kept on the screen.
    void DropDown();
    TTrackBarDlg* Popup() const { return popup_; }

    void DoTrackChanged();
    void DoAChange();
    int LastValue() const { return lastValue_; }
    bool Dropped() const { return dropped_; }
    void SetDropped(bool dropped) { dropped_ = dropped; }

    // The arrow button's mouse handling (x in button coordinates).
    void ButtonMouseDown(int x);
    void ButtonMouseMove(int x);
    void ButtonMouseUp(int x);
    // Maps a global pointer position into the arrow button's coordinates.
    int ButtonX(QPoint globalPosition) const;

    TNotifyEvent OnTrackChanged, OnAChange, BeforeDropDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text made to show the value in the edit's form when it does not.
    void Normalize();
    void Commit();
    int MinHeight() const;
    void PlaceButton();

    QWidget* container_;
    TTrackBtn* button_;
    QPointer<TTrackBarDlg> popup_;
    bool typed_ = false;
    bool dropped_ = false;
    int pressX_ = 0;
    int lastValue_ = 0;
    int minValue_ = 0;
    int maxValue_ = 100;
    int popupOffset_ = 0;
    bool showPercent_ = false;
};

}  // namespace vantrel
