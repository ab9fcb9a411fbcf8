#include "controls/common/run_without_freezing.h"

#include <exception>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

namespace vantrel {

void RunWithoutFreezing(const QWidget& window, const std::function<void()>& work) {
    if (!window.isVisible() || QThread::currentThread() != QCoreApplication::instance()->thread()) return work();
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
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
