/*
 * Tests TJobRunner, which runs one job at a time on a worker thread and emits Finished with an
 * error text that is empty on success. The worker sees the starter's picture limits, or the run it
 * is given, and reaches the GUI thread through PostToGuiThread, CallOnGuiThread and
 * AskOnGuiThread, whose calls run there in order once the GUI thread handles events. The tests
 * hand the GUI thread its events through QTest::qWaitFor, which handles events while it waits.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gui_support/event_wait.h"
#include "gui_support/scoped_message_boxes.h"
#include "conversion/run_context.h"
#include "platform/picture_limits.h"
#include "qt_support/job_runner.h"

namespace vantrel {
namespace {

// Handles events for up to kEventWaitMs so that queued GUI calls and Finished get delivered; true
// once Finished has been emitted.
bool WaitForEnd(QSignalSpy& finished) {
    return QTest::qWaitFor([&] { return !finished.isEmpty(); }, testing::kEventWaitMs);
}

QThread* GuiThread() { return QCoreApplication::instance()->thread(); }

TEST(JobRunner, WorksOnAWorkerUnderTheStartersLimitsOneJobAtATime) {
    TJobRunner runner;
    QSignalSpy finished(&runner, &TJobRunner::Finished);
    PictureLimits limits;
    limits.maxPixels = 1234;
    // The runner takes the limits in force on the starting thread, and the worker sees 1234.
    const TPictureLimitsScope scope(limits);
    std::atomic<bool> release = false;
    QThread* workThread = nullptr;
    int64_t seenLimit = 0;
    ASSERT_TRUE(runner.Start([&] {
        workThread = QThread::currentThread();
        seenLimit = CurrentPictureLimits().maxPixels;
        while (!release) std::this_thread::yield();
    }));
    EXPECT_TRUE(runner.Running());
    // Start answers false while a job runs, and the refused work never runs.
    EXPECT_FALSE(runner.Start([] { ADD_FAILURE() << "a second job started"; }));
    release = true;
    ASSERT_TRUE(WaitForEnd(finished));
    EXPECT_FALSE(runner.Running());
    // Finished carries an empty string when the work returns normally.
    EXPECT_EQ(finished.takeFirst().at(0).toString(), "");
    EXPECT_NE(workThread, GuiThread());
    EXPECT_EQ(seenLimit, 1234);
    ASSERT_TRUE(runner.Start([] {})) << "a new job once the last has ended";
    ASSERT_TRUE(WaitForEnd(finished));
}

TEST(JobRunner, WorksInTheRunItIsGivenWithThatRunsStopToken) {
    TJobRunner runner;
    QSignalSpy finished(&runner, &TJobRunner::Finished);
    // The worker's CurrentRun is this run: its limits and a Batch of true.
    const TRunContext run{PictureLimits{.maxPixels = 4321}, true};
    std::atomic<bool> release = false;
    TRunContext seen;
    int64_t seenLimit = 0;
    bool done = false;
    ASSERT_TRUE(runner.Start(
        run,
        [&] {
            seen = CurrentRun();
            seenLimit = CurrentPictureLimits().maxPixels;
            while (!release) std::this_thread::yield();
        },
        [&] { done = true; }));
    // The runner's stop token is the run's own, so Stop shows up through run.Stop.
    EXPECT_EQ(runner.StopToken(), run.Stop);
    runner.Stop();
    EXPECT_TRUE(run.Stop->StopRequested());
    release = true;
    ASSERT_TRUE(WaitForEnd(finished));
    EXPECT_TRUE(done);
    EXPECT_TRUE(seen.Batch);
    EXPECT_EQ(seen.Stop, run.Stop);
    EXPECT_EQ(seen.Limits.maxPixels, 4321);
    EXPECT_EQ(seenLimit, 4321);
    // CurrentRun is per thread, so the worker's run does not show on the GUI thread.
    EXPECT_FALSE(CurrentRun().Batch) << "the GUI thread's run is untouched";
}

TEST(JobRunner, CallsOfTheWorkRunOnTheGuiThreadInTheirOrder) {
    TJobRunner runner;
    QSignalSpy finished(&runner, &TJobRunner::Finished);
    std::vector<int> calls;
    std::vector<QThread*> threads;
    int shownValue = 0;
    bool raisedOnWorker = false;
    std::vector<int> callsWhenDone;
    ASSERT_TRUE(runner.Start([&] {
        for (int call = 1; call <= 3; ++call) {
            // Posted calls do not wait; they queue on the GUI thread in the order they were
            // posted.
            PostToGuiThread([&, call] {
                calls.push_back(call);
                threads.push_back(QThread::currentThread());
            });
        }
        // A waited-for call comes after those queued before it.
        CallOnGuiThread([&] { shownValue = static_cast<int>(calls.size()); });
        try {
            // An exception thrown by the call on the GUI thread is thrown again in the worker.
            CallOnGuiThread([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error&) {
            raisedOnWorker = true;
        }
    }, [&] { callsWhenDone = calls; }));
    ASSERT_TRUE(WaitForEnd(finished));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(callsWhenDone, calls) << "the completion comes after the work's calls";
    EXPECT_EQ(threads, (std::vector<QThread*>(3, GuiThread())));
    EXPECT_EQ(shownValue, 3);
    EXPECT_TRUE(raisedOnWorker);
}

TEST(JobRunner, AStopHoldsTheNextQuestionAndAFailureEndsTheJobShownInsteadOfTheCompletion) {
    testing::ScopedMessageBoxes boxes;
    TJobRunner runner;
    QSignalSpy finished(&runner, &TJobRunner::Finished);
    auto stop = std::make_shared<TStopToken>();
    std::vector<bool> asked;
    int questionsShown = 0;
    ASSERT_TRUE(runner.Start(
        [&] {
            // The first question is shown once and answers true.
            asked.push_back(AskOnGuiThread([&] { ++questionsShown; }));
            while (!stop->StopRequested()) std::this_thread::yield();
            // Once a stop has been requested, AskOnGuiThread answers false without showing the
            // question.
            asked.push_back(AskOnGuiThread([&] { ++questionsShown; }));
            // The failure's text reaches Finished and a message box, and the completion is
            // skipped.
            throw std::runtime_error("the work failed");
        },
        [] { ADD_FAILURE() << "completed after a failure"; }, stop));
    ASSERT_TRUE(QTest::qWaitFor([&] { return questionsShown == 1; }, testing::kEventWaitMs));
    runner.Stop();
    ASSERT_TRUE(WaitForEnd(finished));
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    EXPECT_EQ(questionsShown, 1);
    EXPECT_EQ(finished.takeFirst().at(0).toString(), "the work failed");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "the work failed");
}

TEST(JobRunner, GoingAwayStopsTheJobAndWakesAWorkerWaitingForTheGuiThread) {
    auto stop = std::make_shared<TStopToken>();
    std::promise<void> waiting;
    std::atomic<bool> woken = false;
    bool finishedEmitted = false;
    {
        // Leaving this scope destroys the runner while its worker is waiting inside
        // CallOnGuiThread.
        TJobRunner runner;
        QObject::connect(&runner, &TJobRunner::Finished, [&] { finishedEmitted = true; });
        ASSERT_TRUE(runner.Start(
            [&] {
                waiting.set_value();
                try {
                    // The GUI thread serves no events before the runner goes: this call never runs.
                    CallOnGuiThread([] {});
                } catch (const std::future_error&) {
                    woken = true;
                }
            },
            stop));
        // Waits until the worker is inside its job before the runner goes.
        waiting.get_future().wait();
    }
    // The destructor requested a stop, the waiting call failed with future_error, and the worker
    // had finished by the time the destructor returned.
    EXPECT_TRUE(woken);
    EXPECT_TRUE(stop->StopRequested());
    // Events already queued are handled, yet Finished was not emitted for a runner that has gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(finishedEmitted);
}

TEST(JobRunner, AThreadThatWorksForNoJobCannotReachTheGuiThread) {
    bool reached = false;
    int refused = 0;
    // A thread the runner did not start: each of the two calls throws logic_error and nothing
    // reaches the GUI thread.
    std::thread stranger([&] {
        for (const auto& call : {std::function<void()>([&] { PostToGuiThread([&] { reached = true; }); }),
                                 std::function<void()>([&] { CallOnGuiThread([&] { reached = true; }); })}) {
            try {
                call();
            } catch (const std::logic_error&) {
                ++refused;
            }
        }
    });
    stranger.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(refused, 2);
    EXPECT_FALSE(reached);
}

}  // namespace
}  // namespace vantrel
