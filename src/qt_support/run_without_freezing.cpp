#include "qt_support/run_without_freezing.h"

#include <exception>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

#include "platform/picture_limits.h"

namespace vantrel {

void RunWithoutFreezing(const QWidget& window, const std::function<void()>& work) {
    if (!window.isVisible() || QThread::currentThread() != QCoreApplication::instance()->thread()) return work();
    QEventLoop loop;
    std::exception_ptr failure;
    // The limits in force are the calling thread's; the worker works under them too.
    const PictureLimits limits = CurrentPictureLimits();
    std::thread worker([&] {
        try {
            const TPictureLimitsScope scope(limits);
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: reaches the loop even when the work ends before the loop starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vantrel
