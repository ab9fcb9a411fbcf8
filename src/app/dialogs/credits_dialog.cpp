/*
 * Animates the credits dialog: a 40 ms timer builds each frame in an off-screen TDrawScreen and
 * the paint box copies it to the screen on paint. Each tick may launch a firework burst, then
 * moves the particles, blurs the whole surface, and draws the credits one pixel higher. Particles
 * live in parallel vectors indexed by slot, and each slot goes from dead to lifting to exploding
 * and back to dead. All randomness comes from random_, seeded in the constructor.
 */
#include "app/dialogs/credits_dialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

constexpr QSize kClientSize(311, 222);
// The paint box is 2 pixels wider than the client area and starts 4 pixels above it, so its edge
// rows and columns fall partly outside the visible area.
constexpr QRect kPaintBoxPlace(0, -4, 313, 237);
constexpr int kFrameMilliseconds = 40;
constexpr uint32_t kSparkColor = 0xD9B973;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Offset is the distance in pixels of the line's top below scrollY_.
struct CreditLine {
    int Offset;
    int PointSize;
    bool Bold;
    const char* Text;
};

// The credits, by their distance below the scroll position.
constexpr CreditLine kCredits[] = {
    {0, 22, true, "Vantrel"},
    {100, 12, false, "Design and programming"},
    {120, 12, false, "Image formats and filters"},
    {140, 12, false, "Scripts, batches and export tools"},
    {220, 12, true, "We thank the following people:"},
    {260, 12, false, "Mira Osterholt"},
    {280, 12, false, "Tobin Faraday"},
    {300, 12, false, "Ilse Varnakova"},
    {320, 12, false, "Quentin Abernathy"},
    {340, 12, false, "Sunniva Okoro"},
    {360, 12, false, "Rafael Dumitrescu"},
    {380, 12, false, "Henrike Salo"},
    {400, 12, false, "and all the beta testers!"},
};

}  // namespace

Tdlg_credits::Tdlg_credits(uint32_t seed, QWidget* parent) : QDialog(parent), random_(seed) {
    setObjectName("dlg_credits");
    setWindowTitle("Credits");
    setFixedSize(kClientSize);
    paintBox1_ = new QWidget(this);
    paintBox1_->setObjectName("PaintBox1");
    paintBox1_->setGeometry(kPaintBoxPlace);
    paintBox1_->installEventFilter(this);
    // Starting at the paint box height (237) puts the first credit just below the visible area.
    scrollY_ = paintBox1_->height();
    states_.assign(kParticleCount, psDead);
    lives_.assign(kParticleCount, 0);
    colours_.assign(kParticleCount, 0);
    startX_.assign(kParticleCount, 0);
    rocketY_.assign(kParticleCount, 0);
    posX_.assign(kParticleCount, 0.0);
    posY_.assign(kParticleCount, 0.0);
    velX_.assign(kParticleCount, 0.0);
    velY_.assign(kParticleCount, 0.0);
    // The surface matches the paint box size, so the blur and the bounds checks cover exactly the
    // painted area.
    surface_ = std::make_unique<TDrawScreen>(paintBox1_->width(), paintBox1_->height());
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(kFrameMilliseconds);
    connect(timer1_, &QTimer::timeout, this, Guarded([this](auto&&...) { Timer1Timer(); }));
    timer1_->start();
}

Tdlg_credits::~Tdlg_credits() = default;

// The one-pixel border is excluded, so SetPixel never touches the edges that the blur leaves
// alone. With a width of 313, valid columns are 1 to 311.
bool Tdlg_credits::Inside(int32_t col, int32_t row) const {
    return col > 0 && col < surface_->Width() - 1 && row > 0 && row < surface_->Height() - 1;
}

void Tdlg_credits::Timer1Timer() {
    // A burst is launched only when Below(20) returns 1. Text is drawn after the blur, so it is
    // sharp in this frame and smears in later ones.
    if (random_.Below(20) == 1) LaunchBurst(random_.Below(surface_->Width()), random_.Below(surface_->Height()));
    StepParticles();
    BlurScreen();
    DrawCredits();
}

// Dead slots are filled in order. Because the test is launched <= kMaxBurst, a burst can take
// kMaxBurst + 1 slots, all sharing one colour.
void Tdlg_credits::LaunchBurst(int32_t x, int32_t y) {
    const uint32_t colour = random_.Bits();
    int32_t launched = 0;
    for (size_t slot = 0; slot < states_.size() && launched <= kMaxBurst; ++slot) {
        if (states_[slot] != psDead) continue;
        startX_[slot] = x;
        rocketY_[slot] = surface_->Height() - 5;
        posX_[slot] = x;
        posY_[slot] = y;
        // Angles cover about a full turn, and the starting speed is Unit() pixels per tick.
        const double angle = random_.Unit() * 6.28;
        const double speed = random_.Unit();
        velX_[slot] = std::cos(angle) * speed;
        velY_[slot] = std::sin(angle) * speed;
        states_[slot] = psLifting;
        lives_[slot] = random_.Below(100);
        colours_[slot] = colour;
        ++launched;
    }
}

// The rocket rises 5 pixels per tick from 5 above the bottom. With a height of 237 and a target of
// 100, it starts at 232 and explodes on tick 27, when it reaches 97.
void Tdlg_credits::StepLifting(size_t slot) {
    rocketY_[slot] -= 5;
    if (rocketY_[slot] < posY_[slot]) {
        states_[slot] = psExploding;
        return;
    }
    if (random_.Below(50) != 1) return;
    const auto col = static_cast<int32_t>(startX_[slot] + std::lround(random_.Unit() * 2));
    const auto row = static_cast<int32_t>(rocketY_[slot] + std::lround(random_.Unit() * 5));
    if (Inside(col, row)) surface_->SetPixel(col, row, kSparkColor);
}

// Each tick adds Unit()/20 to the downward speed, pulling sparks down. A spark dies when its life
// runs out or when it leaves the interior.
void Tdlg_credits::StepExploding(size_t slot) {
    --lives_[slot];
    velY_[slot] += random_.Unit() / 20;
    posX_[slot] += velX_[slot];
    posY_[slot] += velY_[slot];
    const auto col = static_cast<int32_t>(std::lround(posX_[slot]));
    const auto row = static_cast<int32_t>(std::lround(posY_[slot]));
    if (lives_[slot] <= 0 || !Inside(col, row)) {
        states_[slot] = psDead;
        return;
    }
    surface_->SetPixel(col, row, random_.Below(50) == 1 ? kWhite : colours_[slot]);
}

void Tdlg_credits::StepParticles() {
    for (size_t slot = 0; slot < states_.size(); ++slot) {
        if (states_[slot] == psLifting) {
            StepLifting(slot);
        } else if (states_[slot] == psExploding) {
            StepExploding(slot);
        }
    }
}

// The blur works in place, so the left and upper neighbours have already been blurred in this
// pass. Seven samples divided by nine darken each frame. For example, a lone 255 channel becomes
// 28 where the pixel is one of the samples. Only the low three bytes are kept.
void Tdlg_credits::BlurScreen() {
    TDrawScreen& surface = *surface_;
    for (int32_t col = 1; col < surface.Width() - 1; ++col) {
        for (int32_t row = 1; row < surface.Height() - 1; ++row) {
            // Seven of the nine neighbours (not the upper-left and upper-middle) over nine.
            const uint32_t pixels[7] = {surface.GetPixel(col + 1, row - 1), surface.GetPixel(col - 1, row),
                                        surface.GetPixel(col, row),         surface.GetPixel(col + 1, row),
                                        surface.GetPixel(col - 1, row + 1), surface.GetPixel(col, row + 1),
                                        surface.GetPixel(col + 1, row + 1)};
            uint32_t blurred = 0;
            for (const int shift : {0, 8, 16}) {
                uint32_t sum = 0;
                for (const uint32_t pixel : pixels) sum += (pixel >> shift) & 0xFF;
                blurred |= (sum / 9) << shift;
            }
            surface.SetPixel(col, row, blurred);
        }
    }
}

void Tdlg_credits::DrawCredits() {
    // The credits rise one pixel per frame and start again from the bottom once scrollY_ reaches
    // kRestartScroll.
    if (--scrollY_ <= kRestartScroll) scrollY_ = paintBox1_->height();
    QPainter painter(&surface_->Bitmap());
    painter.setPen(Qt::white);
    for (const CreditLine& line : kCredits) {
        QFont font("Arial", line.PointSize, line.Bold ? QFont::Bold : QFont::Normal);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // Each line is centred on the paint box width using its own font's advance.
        const int x = (kPaintBoxPlace.width() - metrics.horizontalAdvance(line.Text)) / 2;
        painter.drawText(x, scrollY_ + line.Offset + metrics.ascent(), line.Text);
    }
    painter.end();
    paintBox1_->update();
}

bool Tdlg_credits::eventFilter(QObject* watched, QEvent* event) {
    if (watched == paintBox1_ && event->type() == QEvent::Paint) {
        QPainter painter(paintBox1_);
        painter.drawImage(0, 0, surface_->Bitmap());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
