#pragma once
#include <QObject>
#include <functional>

#include "qt_support/job_runner.h"

namespace vantrel {

// Runs on a job runner the newest of the works asked for, as a preview needs: a work asked for
// while another runs raises that one's stop token and drops its completion, and starts once it
// has ended. The works run in the run in force on the GUI thread.
class TNewestJob : public QObject {
    Q_OBJECT
public:
    explicit TNewestJob(QObject* parent = nullptr);

    // Starts the work on a worker, at once or when the running one has ended; done runs on the
    // GUI thread once the work has returned, unless a newer work was asked for meanwhile.
    void Start(std::function<void()> work, std::function<void()> done);
    // Raises the running work's stop token.
    void Stop() { job_.Stop(); }
    // Drops what the works asked for would show: an empty work overtakes them.
    void Cancel() {
        if (busy_) Start([] {}, [] {});
    }
    // For the work on the worker: its stop token.
    const TStopToken& StopToken() const { return *job_.StopToken(); }
    // From Start until the newest work has ended.
    bool Busy() const { return busy_; }

signals:
    // The newest work has ended: after its done, or (when it failed) before its error is shown.
    void Ended();

private:
    void StartWaiting();
    void End();

    std::function<void()> waitingWork_;
    std::function<void()> waitingDone_;
    bool busy_ = false;
    TJobRunner job_;
};

}  // namespace vantrel
