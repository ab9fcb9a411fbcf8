#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "conversion/run_context.h"

namespace vantrel {

// Runs the desktop's long work (a batch, an export, a preview) on a worker thread, one job at a
// time, while the GUI thread goes on serving its windows. The worker works in the job's run
// (its picture limits, batch flag and stop token in force there); the stop token ends it early.
// Windows live on the GUI thread: what the work shows there reaches it as queued calls in the
// order made (PostToGuiThread), and what it must wait for (a question, a value a window holds)
// runs there while the worker waits (CallOnGuiThread, AskOnGuiThread). Finished comes on the
// GUI thread once the worker has ended.
class TJobRunner : public QObject {
    Q_OBJECT
public:
    explicit TJobRunner(QObject* parent = nullptr);
    // Stops a running job, drops the calls it still had waiting (a worker waiting for one goes on
    // with an error) and waits for the worker to end; Finished is not emitted then.
    ~TJobRunner() override;
    TJobRunner(const TJobRunner&) = delete;
    TJobRunner& operator=(const TJobRunner&) = delete;

    // Starts the work on a worker thread in the run; false, and nothing started, while a job
    // runs. An exception that ends the work is shown as an error once it has ended. Once the
    // work has returned, done (if any) runs on the GUI thread (after Finished), not when the
    // work failed.
    bool Start(TRunContext run, std::function<void()> work, std::function<void()> done = {});
    // As above, in the starter's run (the limits in force where the job starts) stopped by the
    // stop token.
    bool Start(std::function<void()> work, std::shared_ptr<TStopToken> stop = std::make_shared<TStopToken>());
    bool Start(std::function<void()> work, std::function<void()> done,
               std::shared_ptr<TStopToken> stop = std::make_shared<TStopToken>());
    // From Start until Finished has been emitted.
    bool Running() const { return worker_.joinable(); }
    // Raises the running job's stop token.
    void Stop();

    // For the worker's calls: queues the call to run on the GUI thread; false when the runner
    // is being destroyed and takes no calls any more.
    bool Post(std::function<void()> call);
    const std::shared_ptr<TStopToken>& StopToken() const { return run_.Stop; }

signals:
    // The job has ended: failure is what the exception that ended the work said, empty when the
    // work returned.
    void Finished(const QString& failure);

private:
    void Work(const std::function<void()>& work);
    void End(const QString& failure);

    std::thread worker_;
    TRunContext run_;
    std::function<void()> done_;
    std::mutex postMutex_;
    bool closing_ = false;
};

// For work on a job's worker: queues the call to run on the GUI thread after the job's earlier
// calls; an exception it raises there is shown as an error. On the GUI thread the call runs in
// place, as a plain call. These calls come from the GUI thread or a job's worker: from any
// other thread they raise std::logic_error.
void PostToGuiThread(std::function<void()> call);
// For work on a job's worker: runs the call on the GUI thread and waits until it has run; its
// exception is raised here. On the GUI thread the call runs in place.
void CallOnGuiThread(const std::function<void()>& call);
// As CallOnGuiThread for a question to the user: not asked, and false, once the job's stop token
// is raised, so that a Stop click holds whatever the job asks next; true when it was asked.
bool AskOnGuiThread(const std::function<void()>& question);

}  // namespace vantrel
