#pragma once
#include <QObject>
#include <functional>

namespace vantrel {

// Drops, with a beep, the typed characters the rule refuses; control keys pass. Installed on an
// edit (or an editable combo's line edit) as an event filter, owned by it.
class TNumericKeyFilter : public QObject {
    Q_OBJECT
public:
    TNumericKeyFilter(QObject& edit, std::function<bool(char key)> accepts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(char key)> accepts_;
};

// Digits only.
bool IsDigitKey(char key);

}  // namespace vantrel
