/*
 * Tests TDRWTrackBarEdit, an integer edit with a drop-down popup that holds a track bar. The
 * fixture places the edit in a shown window and counts two callbacks. OnAChange counts live
 * changes while typing or dragging. OnTrackChanged counts settled values after Return, a mouse
 * release or the end of a drag. Tests cover reading texts, the percent sign, key handling,
 * choosing a value on the popup's track, and keeping the popup on the screen. The popup deletes
 * itself on close, so tests flush deferred deletes before expecting Popup() to be null.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QScreen>
#include <QTest>

#include "controls/editors/track_bar_edit.h"
#include "gui_support/qt_printers.h"
#include "gui_support/scoped_beep_counter.h"

namespace vantrel {
namespace {

class TrackBarEdit : public ::testing::Test {
protected:
    TrackBarEdit() {
        window_.resize(200, 100);
        // window_ is the parent, so edit_ is deleted together with the fixture's window.
        edit_ = new TDRWTrackBarEdit(&window_);
        edit_->move(10, 10);
        edit_->OnAChange = [this](TDRWTrackBarEdit&) { ++liveChanges_; };
        edit_->OnTrackChanged = [this](TDRWTrackBarEdit&) { ++settledChanges_; };
        window_.show();
    }

    // Sends FocusOut straight to the edit, so its leave handling runs without a real focus change.
    void LeaveEdit() {
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit_, &leave);
    }

    QWidget window_;
    TDRWTrackBarEdit* edit_ = nullptr;
    int liveChanges_ = 0;
    int settledChanges_ = 0;
};

TEST_F(TrackBarEdit, TextsReadAsNumbersOrFallBackToTheMinimum) {
    edit_->SetMinValue(1);
    // An unreadable text is replaced by MinValue in both the value and the text.
    edit_->setText("abc");
    EXPECT_EQ(edit_->GetValue(), 1);
    EXPECT_EQ(edit_->text(), "1");
    // A trailing percent sign is accepted: 55% reads as 55.
    edit_->setText("55%");
    EXPECT_EQ(edit_->GetValue(), 55);
    edit_->SetMaxValue(0);  // below the minimum: ignored
    EXPECT_EQ(edit_->MaxValue(), 100);
    // SetValue clamps 300 to the maximum of 100 and selects the whole text.
    edit_->SetValue(300);
    EXPECT_EQ(edit_->text(), "100");
    EXPECT_EQ(edit_->selectedText(), "100");
    edit_->SetMinValue(100);
    edit_->SetValue(300);  // minimum = maximum: no clamping
    EXPECT_EQ(edit_->text(), "300");
}

TEST_F(TrackBarEdit, ShowPercentAddsTheSignWhenTheEditIsLeft) {
    // Turning ShowPercent on rewrites the current value at once as 0%. A plain 55 typed in gets
    // its sign only when the edit is left.
    edit_->SetShowPercent(true);
    EXPECT_EQ(edit_->text(), "0%");
    edit_->setText("55");
    LeaveEdit();
    EXPECT_EQ(edit_->text(), "55%");
    EXPECT_EQ(edit_->GetValue(), 55);
}

TEST_F(TrackBarEdit, TypedValuesCommitOnEnterAndArrowKeysStayQuiet) {
    testing::ScopedBeepCounter beeps;
    edit_->setFocus();
    QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit_, &enter);
    edit_->clear();
    // The x is refused with a beep, and the text becomes 42. Each released key counts as a live
    // change, the refused one too, so three in all.
    QTest::keyClicks(edit_, "4x2");
    EXPECT_EQ(edit_->text(), "42");
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(liveChanges_, 3);  // one per key released, the refused one too
    // Arrow keys only move the cursor and add no live change. Return commits 42 as LastValue and
    // fires one settled change.
    QTest::keyClick(edit_, Qt::Key_Left);
    QTest::keyClick(edit_, Qt::Key_Right);
    EXPECT_EQ(liveChanges_, 3);
    QTest::keyClick(edit_, Qt::Key_Return);
    EXPECT_EQ(settledChanges_, 1);
    EXPECT_EQ(edit_->LastValue(), 42);
}

TEST_F(TrackBarEdit, APressOnTheTrackChoosesByPosition) {
    edit_->SetValue(10);
    edit_->DropDown();
    TTrackBarDlg* popup = edit_->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), "TTrackBarDlg");
    EXPECT_EQ(popup->TrackBarPan().objectName(), "TrackBarPan");
    TQXTrackBar& track = popup->TrackBarPan().TrackBar();
    // A press at x 58 sets the value from the position alone, 50 from a start of 10, with one live
    // change; the release then settles it.
    QTest::mousePress(&track, Qt::LeftButton, {}, QPoint(58, 7));
    EXPECT_EQ(edit_->GetValue(), 50);
    EXPECT_EQ(liveChanges_, 1);
    QTest::mouseRelease(&track, Qt::LeftButton, {}, QPoint(58, 7));
    EXPECT_EQ(settledChanges_, 1);
    // Escape closes the popup, and flushing DeferredDelete events lets its deleteLater run, so
    // Popup() reads null.
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(edit_->Popup(), nullptr);  // deleted on close
}

TEST_F(TrackBarEdit, DraggingFromTheHeldArrowButtonSetsTheValueLive) {
    // Pressing the arrow button drops the popup at once. Later moves, given as offsets, set the
    // value live and keep the track in step with it.
    edit_->ButtonMouseDown(10);
    ASSERT_NE(edit_->Popup(), nullptr);
    ASSERT_TRUE(edit_->Dropped());
    edit_->ButtonMouseMove(-60);
    const int dragged = edit_->GetValue();
    EXPECT_EQ(edit_->Popup()->TrackBarPan().TrackBar().value(), dragged);
    EXPECT_EQ(liveChanges_, 1);
    // Moving from -60 to -20 raises the value. ButtonMouseUp then settles it once and closes the
    // popup.
    edit_->ButtonMouseMove(-20);
    EXPECT_GT(edit_->GetValue(), dragged);
    edit_->ButtonMouseUp(-20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(edit_->Dropped());
    EXPECT_EQ(settledChanges_, 1);
    EXPECT_EQ(edit_->Popup(), nullptr);
}

TEST_F(TrackBarEdit, EnterInThePopupTakesTheTracksValue) {
    edit_->DropDown();
    TTrackBarDlg* popup = edit_->Popup();
    // Return in the popup copies the track's 70 into the edit.
    popup->TrackBarPan().SetValue(70);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(edit_->GetValue(), 70);
}

TEST_F(TrackBarEdit, ThePopupStaysOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is placed so that the edit extends past the primary screen's bottom-right corner.
    window_.move(screen.right() + 1 - 60, screen.bottom() + 1 - 60);  // the edit reaches past the edge
    edit_->DropDown();
    const QRect popup = edit_->Popup()->geometry();
    // The popup is pushed left so that it ends at the screen's right edge, and it keeps
    // kPopupWidth. Its top is 46 pixels above the point 4 pixels up from the edit's bottom.
    EXPECT_EQ(popup.right(), screen.right());
    EXPECT_EQ(popup.width(), TDRWTrackBarEdit::kPopupWidth);
    EXPECT_EQ(popup.top(), edit_->mapToGlobal(QPoint(0, edit_->height() - 4)).y() - 46);
    edit_->Popup()->close();
}

}  // namespace
}  // namespace vantrel
