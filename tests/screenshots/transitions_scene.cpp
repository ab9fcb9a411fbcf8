// Frames of some transition effects at 0, 25, 50, 75 and 100 per cent, side by side, between
// two sample photos. The engine runs on a clock the scene moves, with the decelerating curve,
// which reaches the end position before the duration is over.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/transition_effect_names.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {
namespace {

constexpr int kFrameWidth = 96;
constexpr int kFrameHeight = 72;
constexpr int kGap = 4;
constexpr int kCaptionHeight = 16;
// 16 + 72 + 4 = 92 pixels per row: caption, frame and gap.
constexpr int kRowHeight = kCaptionHeight + kFrameHeight + kGap;
// Five frames of 96 plus 4 each, plus two gaps: 5 * 100 + 8 = 508 pixels.
constexpr int kBlockWidth = 5 * (kFrameWidth + kGap) + 2 * kGap;
constexpr int kRows = 7;
// Fourteen effects fill two columns of seven rows.
constexpr std::array<int, 2 * kRows> kEffects = {1, 17, 26, 29, 60, 77, 89, 103, 115, 116, 131, 137, 141, kPanZoomEffect};
// Positions on a scale to 1024: 0, 25, 50, 75 and 100 per cent.
constexpr std::array<int, 5> kShownPositions = {0, 256, 512, 768, 1024};

QImage Sample(const char* name) {
    const QImage picture(SourcePath("resources/samples/") + QString::fromLatin1(name));
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read the sample %s\n", name);
        std::exit(1);
    }
    // Every frame source is stretched to 96 by 72, ignoring the aspect ratio.
    return picture.scaled(kFrameWidth, kFrameHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Runs the effect tick by tick, one millisecond apart, keeping the first frame drawn at or past
// each of the shown positions.
std::vector<QImage> Frames(TZozozUdView& view, int effect, const QImage& from, const QImage& to, TIEBitmap& panZoom) {
    TIETransitionEffects& engine = view.Transition();
    uint32_t now = 0;
    // The engine reads time only from now, which the loop advances by one per step.
    engine.Clock = [&now] { return now; };
    TIETransitionSettings settings;
    settings.Effect = effect;
    settings.StepCurve = 2;
    settings.PanZoomSource = &panZoom;
    settings.PanZoomStart = Rect(0, 0, panZoom.GetWidth(), panZoom.GetHeight());
    // For a 800 by 600 picture the end rectangle gets 400, 200, 700, 400.
    settings.PanZoomEnd = Rect(panZoom.GetWidth() / 2, panZoom.GetHeight() / 3, panZoom.GetWidth() * 7 / 8,
                               panZoom.GetHeight() * 2 / 3);
    // A transition that fails to start ends the program with status 1.
    if (!engine.Start(from, to, settings)) std::exit(1);
    std::vector<QImage> frames;
    // The loop stops when the effect ends or five frames are kept, so an effect that ends early
    // gives fewer than five frames.
    while (engine.Running && frames.size() < kShownPositions.size()) {
        const int32_t drawn = engine.Position;
        engine.TimerStep();
        // The position read before the step is compared with the next target; the bitmap is copied
        // because the engine draws every step into the same one.
        if (drawn >= kShownPositions[frames.size()]) frames.push_back(engine.FrameBitmap.copy());
        ++now;
    }
    engine.Stop();
    return frames;
}

void DrawRow(QPainter& painter, const QPoint& origin, int effect, const std::vector<QImage>& frames) {
    const char* name = TransitionEffectName(effect);
    painter.drawText(QRect(origin, QSize(kBlockWidth, kCaptionHeight)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1  %2").arg(effect).arg(name ? QString::fromLatin1(name) : QStringLiteral("Pan and zoom")));
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frame i sits i * 100 pixels right of the origin, below the caption.
        painter.drawImage(origin + QPoint(static_cast<int>(i) * (kFrameWidth + kGap), kCaptionHeight), frames[i]);
    }
}

QImage Sheet() {
    // One view, and so one engine, serves every effect in turn.
    TZozozUdView view;
    const QImage from = Sample("photo.bmp"), to = Sample("sunset.jpg");
    const auto panZoom = IEBitmapFromQImage(QImage(SourcePath("resources/samples/sunset.jpg")));
    // 1016 by 648 pixels: two blocks wide, seven 92-pixel rows plus a gap high.
    QImage sheet(2 * kBlockWidth, kRows * kRowHeight + kGap, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (size_t i = 0; i < kEffects.size(); ++i) {
        // i / 7 picks the column and i % 7 the row; for i = 9 the origin is (4 + 508, 4 + 2 * 92)
        // = (512, 188).
        const QPoint origin(kGap + static_cast<int>(i / kRows) * kBlockWidth, kGap + static_cast<int>(i % kRows) * kRowHeight);
        DrawRow(painter, origin, kEffects[i], Frames(view, kEffects[i], from, to, *panZoom));
    }
    return sheet;
}

}  // namespace
}  // namespace vantrel

void ShowScreenshotScene() {
    auto* window = new QWidget;
    window->setObjectName("TransitionsWindow");
    window->setWindowTitle("Transitions");
    auto* layout = new QVBoxLayout(window);
    // The window's margins match the gap used between frames.
    layout->setContentsMargins(vantrel::kGap, vantrel::kGap, vantrel::kGap, vantrel::kGap);
    auto* sheet = new QLabel(window);
    sheet->setPixmap(QPixmap::fromImage(vantrel::Sheet()));
    layout->addWidget(sheet);
    window->move(0, 0);
    window->show();
    vantrel::screenshots::CheckShownWhole(*window);
}
