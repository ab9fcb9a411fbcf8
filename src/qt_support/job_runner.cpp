#include "qt_support/job_runner.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>
#include <future>
#include <stdexcept>
#include <utility>

#include "platform/picture_limits.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

// The runner whose job the calling thread works for, if any.
TJobRunner*& CurrentJob() {
    thread_local TJobRunner* job = nullptr;
    return job;
}

// The run in force where a job starts, its limits included, with the job's stop token.
TRunContext StartersRun(std::shared_ptr<TStopToken> stop) {
    TRunContext run = CurrentRun();
    run.Limits = CurrentPictureLimits();
    run.Stop = std::move(stop);
    return run;
}

bool OnGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Queues the call on the GUI thread through the job's runner, so that calls keep their order and
// a runner going away drops them. Only a job's worker has a way to the GUI thread.
bool Queue(std::function<void()> call) {
    TJobRunner* job = CurrentJob();
    if (job == nullptr) throw std::logic_error("Only a job's work reaches the GUI thread from another thread.");
    return job->Post(std::move(call));
}

}  // namespace

TJobRunner::TJobRunner(QObject* parent) : QObject(parent) {}

TJobRunner::~TJobRunner() {
    if (!worker_.joinable()) return;
    run_.Stop->RequestStop();
    {
        const std::lock_guard lock(postMutex_);
        closing_ = true;
    }
    // Dropping a waited-for call breaks its promise, which wakes the worker.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    worker_.join();
}

bool TJobRunner::Start(TRunContext run, std::function<void()> work, std::function<void()> done) {
    if (Running()) return false;
    run_ = std::move(run);
    done_ = std::move(done);
    worker_ = std::thread([this, work = std::move(work)] {
        const TRunScope scope(run_);
        Work(work);
    });
    return true;
}

bool TJobRunner::Start(std::function<void()> work, std::shared_ptr<TStopToken> stop) {
    return Start(StartersRun(std::move(stop)), std::move(work));
}

bool TJobRunner::Start(std::function<void()> work, std::function<void()> done, std::shared_ptr<TStopToken> stop) {
    return Start(StartersRun(std::move(stop)), std::move(work), std::move(done));
}

void TJobRunner::Stop() {
    if (Running()) run_.Stop->RequestStop();
}

bool TJobRunner::Post(std::function<void()> call) {
    const std::lock_guard lock(postMutex_);
    if (closing_) return false;
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    return true;
}

void TJobRunner::Work(const std::function<void()>& work) {
    CurrentJob() = this;
    QString failure;
    try {
        work();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("An unknown error occurred.");
    }
    CurrentJob() = nullptr;
    Post([this, failure] { End(failure); });
}

void TJobRunner::End(const QString& failure) {
    worker_.join();
    const std::function<void()> done = std::exchange(done_, {});
    emit Finished(failure);
    RunGuarded([&] {
        if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
        if (done) done();
    });
}

void PostToGuiThread(std::function<void()> call) {
    if (OnGuiThread()) return call();
    Queue([call = std::move(call)] { RunGuarded(call); });
}

void CallOnGuiThread(const std::function<void()>& call) {
    if (OnGuiThread()) return call();
    // The call's only owner is the queued call: dropped unrun, it breaks the promise, so the
    // worker never waits for a call that will not come.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> called = done->get_future();
    const bool queued = Queue([&call, done = std::move(done)] {
        try {
            call();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    if (!queued) throw std::future_error(std::future_errc::broken_promise);
    called.get();
}

bool AskOnGuiThread(const std::function<void()>& question) {
    const TJobRunner* job = CurrentJob();
    if (job == nullptr) {
        CallOnGuiThread(question);
        return true;
    }
    bool asked = false;
    CallOnGuiThread([&, stop = job->StopToken()] {
        if (stop->StopRequested()) return;
        question();
        asked = true;
    });
    return asked;
}

}  // namespace vantrel
