#pragma once
#include <QString>

namespace vantrel {

// Starts an executable file on its own, without waiting for it and without a child process left
// to reap. Answers why it could not start (the system's reason), empty when it started.
QString StartDetachedProgram(const QString& program);

}  // namespace vantrel
