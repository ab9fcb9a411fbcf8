#include "qt_support/newest_job.h"

#include <utility>

namespace vantrel {

TNewestJob::TNewestJob(QObject* parent) : QObject(parent) {
    connect(&job_, &TJobRunner::Finished, this, [this](const QString& failure) {
        if (!failure.isEmpty()) End();
    });
}

void TNewestJob::Start(std::function<void()> work, std::function<void()> done) {
    waitingWork_ = std::move(work);
    waitingDone_ = std::move(done);
    busy_ = true;
    // The running work ends early and hands over to this one.
    if (job_.Running()) return job_.Stop();
    StartWaiting();
}

void TNewestJob::StartWaiting() {
    job_.Start(std::exchange(waitingWork_, {}), [this, done = std::exchange(waitingDone_, {})] {
        if (!waitingWork_) done();
        End();
    });
}

void TNewestJob::End() {
    if (waitingWork_) return StartWaiting();
    if (job_.Running()) return;  // done asked for a new work
    busy_ = false;
    emit Ended();
}

}  // namespace vantrel
