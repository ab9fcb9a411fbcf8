#pragma once
#include <QObject>

namespace vantrel {

// Drops, with a beep, every typed character of a numeric edit but digits, "." and control
// characters (no minus sign: these values are never negative).
class TNumericKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vantrel
