#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace vantrel {

class TSlideShowPayload;

// Plays a slide show full screen as its settings say: the background colour, the display time
// with auto play, random order, the hidden cursor and the mouse buttons' actions. Each slide is
// fitted into the screen (never enlarged) and centred. Esc closes. A slide that does not decode
// is reported and ends the program with exit code 1.
class TSlideShowWindow : public QWidget {
public:
    explicit TSlideShowWindow(const TSlideShowPayload& payload, QWidget* parent = nullptr);

    // The index of the slide shown; -1 before the first.
    int CurrentSlide() const { return position_ < 0 ? -1 : order_[static_cast<size_t>(position_)]; }
    bool AutoAdvancing() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShowSlide(int position);
    void NextSlide();
    void PreviousSlide();
    void RunAction(uint8_t action);

    const TSlideShowPayload& payload_;
    std::vector<int> order_;  // slide indices in showing order
    int position_ = -1;
    QImage slide_;
    QTimer timer_;
};

}  // namespace vantrel
