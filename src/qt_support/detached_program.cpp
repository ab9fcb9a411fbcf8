#include "qt_support/detached_program.h"

#include <QProcess>

namespace vantrel {

QString StartDetachedProgram(const QString& program) {
    QProcess process;
    process.setProgram(program);
    return process.startDetached() ? QString() : process.errorString();
}

}  // namespace vantrel
