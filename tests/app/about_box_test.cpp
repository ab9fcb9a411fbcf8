/*
 * Tests the about box's hidden word and its picture, and the credits dialog's particle, blur and
 * scroll steps. The AboutBox fixture clears the static TypedKeys buffer before each test and
 * counts calls of the ShowCredits hook instead of letting it open the credits. AboutBoxCredits
 * stops the dialog's timer, so the surface and the scroll position change only through the steps
 * each test calls by hand.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "support/build_tree.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/credits_dialog.h"
#include "desktop_fixture.h"

namespace vantrel::testing {
namespace {

class AboutBox : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // The buffer is static, so letters from an earlier test's box would otherwise still be in
        // it.
        TAboutBox::TypedKeys().clear();
        box_ = std::make_unique<TAboutBox>();
        // Replaces the credits window with a counter, so a match can be seen without opening
        // another window.
        box_->ShowCredits = [this] { ++creditsShown_; };
    }
    // Raw events, as a keyboard sends them: QTest would press the modifiers again for every key.
    void Send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(box_.get(), &event);
    }
    // Presses Ctrl and then Alt, then presses and releases each letter with both held, and lets go
    // of Alt before Ctrl. Each event carries the modifiers held at that moment: the Alt press
    // carries both, and the final Ctrl release carries none.
    void TypeHeld(const char* letters) {
        const Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::AltModifier;
        Send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        Send(QEvent::KeyPress, Qt::Key_Alt, held);
        for (const char* letter = letters; *letter != 0; ++letter) {
            Send(QEvent::KeyPress, *letter, held);
            Send(QEvent::KeyRelease, *letter, held);
        }
        Send(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier);
        Send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    }
    std::unique_ptr<TAboutBox> box_;
    int creditsShown_ = 0;
};

TEST_F(AboutBox, TheHiddenWordNeedsCtrlAndAlt) {
    // Typing the word with no modifiers held must not count.
    QTest::keyClicks(box_.get(), "WUPZOL");
    EXPECT_EQ(creditsShown_, 0);
    TypeHeld("WUPZOL");
    EXPECT_EQ(creditsShown_, 1);
}

TEST_F(AboutBox, ASeventhCharacterEmptiesTheBuffer) {
    // The leading X means these six characters do not form the word.
    TypeHeld("XWUPZO");
    EXPECT_EQ(TAboutBox::TypedKeys().size(), 6u) << TAboutBox::TypedKeys();
    // Holding Ctrl and Alt again with a started buffer types their codes too: the seventh
    // character empties it.
    TypeHeld("");
    EXPECT_TRUE(TAboutBox::TypedKeys().empty());
    // Once the buffer is empty, the full word typed with Ctrl and Alt held opens the credits once.
    TypeHeld("WUPZOL");
    EXPECT_EQ(creditsShown_, 1);
}

TEST_F(AboutBox, ThePictureIsTheProgramIcon) {
    const auto* image = box_->findChild<QLabel*>("Image1");
    ASSERT_NE(image, nullptr);
    const QImage shipped(QString::fromStdString(
        (vantrel::testing::SourceTree() / "resources/icons/hicolor/48x48/apps/vantrel.png").string()));
    ASSERT_FALSE(shipped.isNull());
    // Both images are brought to one format, so the pixels are compared whatever format each was
    // loaded in.
    EXPECT_EQ(image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

class AboutBoxCredits : public DesktopTest {
protected:
    Tdlg_credits credits_{1234};
    void SetUp() override {
        DesktopTest::SetUp();
        // The frames then advance only when the test calls a step.
        credits_.Timer().stop();
    }
    // True when every pixel of the outermost rows and columns is 0.
    bool BorderIsBlack() {
        TDrawScreen& surface = credits_.Surface();
        for (int col = 0; col < surface.Width(); ++col) {
            if (surface.GetPixel(col, 0) != 0 || surface.GetPixel(col, surface.Height() - 1) != 0) return false;
        }
        for (int row = 0; row < surface.Height(); ++row) {
            if (surface.GetPixel(0, row) != 0 || surface.GetPixel(surface.Width() - 1, row) != 0) return false;
        }
        return true;
    }
};

TEST_F(AboutBoxCredits, BurstsAtTheEdgesPlotOnlyInsideTheSurface) {
    TDrawScreen& surface = credits_.Surface();
    // Two opposite corners and a point one pixel in from the left edge, where particles could land
    // outside the surface.
    for (const QPoint& at : {QPoint(0, 0), QPoint(surface.Width() - 1, surface.Height() - 1), QPoint(1, 120)}) {
        credits_.LaunchBurst(at.x(), at.y());
    }
    // 150 steps let the particles spread across the surface.
    for (int frame = 0; frame < 150; ++frame) credits_.StepParticles();
    EXPECT_TRUE(BorderIsBlack());
    bool plotted = false;
    // Both loops stop at the first non-zero inner pixel, which shows that the bursts drew inside
    // the surface.
    for (int row = 1; row < surface.Height() - 1 && !plotted; ++row) {
        for (int col = 1; col < surface.Width() - 1 && !plotted; ++col) plotted = surface.GetPixel(col, row) != 0;
    }
    EXPECT_TRUE(plotted);
}

TEST_F(AboutBoxCredits, BlurLeavesTheBorderAndDarkens) {
    TDrawScreen& surface = credits_.Surface();
    for (int row = 0; row < surface.Height(); ++row) {
        // The XOR with col*7+row makes neighbouring pixels differ, so the blur has different
        // values to mix.
        for (int col = 0; col < surface.Width(); ++col) surface.SetPixel(col, row, 0x00FF8040u ^ static_cast<uint32_t>(col * 7 + row));
    }
    // Copied because Bitmap returns the surface's image, which the blur changes in place.
    const QImage before = surface.Bitmap().copy();
    credits_.BlurScreen();
    const QImage& after = surface.Bitmap();
    for (int col = 0; col < surface.Width(); ++col) {
        EXPECT_EQ(after.pixel(col, 0), before.pixel(col, 0));
        EXPECT_EQ(after.pixel(col, surface.Height() - 1), before.pixel(col, surface.Height() - 1));
    }
    for (int row = 0; row < surface.Height(); ++row) {
        EXPECT_EQ(after.pixel(0, row), before.pixel(0, row));
        EXPECT_EQ(after.pixel(surface.Width() - 1, row), before.pixel(surface.Width() - 1, row));
    }
    EXPECT_LT(qRed(after.pixel(10, 10)), qRed(before.pixel(10, 10)));
}

TEST_F(AboutBoxCredits, ScrollRestartsAtThePaintBoxHeightAfterMinus400) {
    // Each DrawCredits lowers ScrollY by one: 237 - (237+399) = -399. The next frame, which would
    // reach -400, starts again at 237.
    const int height = credits_.ScrollY();
    EXPECT_EQ(height, 237);
    for (int frame = 0; frame < height + 399; ++frame) credits_.DrawCredits();
    EXPECT_EQ(credits_.ScrollY(), -399);
    credits_.DrawCredits();
    EXPECT_EQ(credits_.ScrollY(), height);
}

}  // namespace
}  // namespace vantrel::testing
