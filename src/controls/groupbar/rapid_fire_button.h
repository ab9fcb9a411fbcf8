#pragma once
#include <QAbstractButton>
#include <QPixmap>
#include <cstdint>
#include <functional>

namespace vantrel {

// The arrow a rapid-fire button draws itself.
enum class TDRWScrollStyle { scsNone, scsLeft, scsUp, scsRight, scsDown };

// A flat button that repeats its click while held: after InitialDelay milliseconds it clicks
// every Delay milliseconds until released, when it clicks once more if the pointer is still on
// it. The repetition is the button's auto-repeat. A click that raises stops the repetition until
// the next press; the guard reports it.
class TDRWRapidFireButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TDRWRapidFireButton(QWidget* parent = nullptr);

    uint16_t InitialDelay() const { return static_cast<uint16_t>(autoRepeatDelay()); }
    void SetInitialDelay(uint16_t milliseconds) { setAutoRepeatDelay(milliseconds); }
    uint16_t Delay() const { return static_cast<uint16_t>(autoRepeatInterval()); }
    void SetDelay(uint16_t milliseconds) { setAutoRepeatInterval(milliseconds); }
    TDRWScrollStyle ScrollStyle() const { return scrollStyle_; }
    void SetScrollStyle(TDRWScrollStyle style);
    // The arrow glyph (null for scsNone): 9 x 9 for left and right, 9 x 6 for up and down.
    const QPixmap& Glyph() const { return glyph_; }

    // The click handler, run for every repetition and for the release click.
    std::function<void()> OnClick;

    QSize sizeHint() const override { return QSize(23, 22); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildGlyph();
    // Runs OnClick under the guard; a click that raises ends the repetition.
    void RunClick();

    TDRWScrollStyle scrollStyle_ = TDRWScrollStyle::scsNone;
    QPixmap glyph_;
};

}  // namespace vantrel
