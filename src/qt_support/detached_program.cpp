#include "qt_support/detached_program.h"

#include <QProcess>

namespace vantrel {

QString StartDetachedProgram(const QString& program) {
    QProcess process;
    process.setProgram(program);
    // The program keeps nothing of ours open: a caller reading our output is not held up by it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached() ? QString() : process.errorString();
}

}  // namespace vantrel
