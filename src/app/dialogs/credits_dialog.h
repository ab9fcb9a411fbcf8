#pragma once
#include <QDialog>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "app/dialogs/draw_screen.h"

class QTimer;

namespace vantrel {

// The random numbers of the fireworks; seeded for repeatable tests.
class TCreditsRandom {
public:
    explicit TCreditsRandom(uint32_t seed) : engine_(seed) {}
    // 0 <= result < range.
    int32_t Below(int32_t range) { return std::uniform_int_distribution<int32_t>(0, std::max(range, 1) - 1)(engine_); }
    // Any 32-bit value.
    uint32_t Bits() { return static_cast<uint32_t>(engine_()); }
    // 0 <= result < 1.
    double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};

// "Credits": the credits scroll up over fireworks, one frame every 40 ms.
class Tdlg_credits : public QDialog {
public:
    enum TParticleState : uint8_t { psDead, psLifting, psExploding };
    static constexpr int32_t kParticleCount = 10000;
    static constexpr int32_t kMaxBurst = 1000;
    static constexpr int32_t kRestartScroll = -400;

    explicit Tdlg_credits(uint32_t seed = std::random_device{}(), QWidget* parent = nullptr);
    ~Tdlg_credits() override;

    TDrawScreen& Surface() { return *surface_; }
    int32_t ScrollY() const { return scrollY_; }
    QTimer& Timer() { return *timer1_; }

    // One frame: perhaps a new burst, then the particles, the blur and the credits.
    void Timer1Timer();
    void LaunchBurst(int32_t x, int32_t y);
    void StepParticles();
    // Darkens and spreads every inner pixel; the border rows and columns stay as they are.
    void BlurScreen();
    // Scrolls the credits one row up, draws them into the surface and repaints.
    void DrawCredits();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepLifting(size_t slot);
    void StepExploding(size_t slot);
    bool Inside(int32_t col, int32_t row) const;

    TCreditsRandom random_;
    QWidget* paintBox1_ = nullptr;
    QTimer* timer1_ = nullptr;
    std::unique_ptr<TDrawScreen> surface_;
    int32_t scrollY_ = 0;
    std::vector<TParticleState> states_;
    std::vector<int32_t> lives_, startX_, rocketY_;
    std::vector<uint32_t> colours_;
    std::vector<double> posX_, posY_, velX_, velY_;
};

}  // namespace vantrel
