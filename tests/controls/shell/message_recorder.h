#pragma once
#include <QObject>
#include <utility>
#include <vector>

#include "controls/shell/shell_message_event.h"

namespace vantrel::testing {

// Records the shell messages posted to it: (message number, WParam).
class MessageRecorder : public QObject {
public:
    std::vector<std::pair<int, intptr_t>> messages;

protected:
    bool event(QEvent* event) override {
        if (const auto* message = dynamic_cast<TShellMessageEvent*>(event)) {
            messages.emplace_back(static_cast<int>(message->type()), message->WParam);
            return true;
        }
        return QObject::event(event);
    }
};

}  // namespace vantrel::testing
