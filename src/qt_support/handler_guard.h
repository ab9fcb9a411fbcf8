#pragma once
#include <functional>
#include <utility>

namespace vantrel {

// Runs an event handler, slot or click callback so that no exception leaves it into Qt's event
// loop: whatever it raises is shown as an error through the message-box service. Answers whether
// the handler finished without raising.
bool RunGuarded(const std::function<void()>& handler);

// A slot or event lambda wrapped in RunGuarded, for connect() and callbacks.
template <typename Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&... arguments) {
        RunGuarded([&] { handler(std::forward<decltype(arguments)>(arguments)...); });
    };
}

}  // namespace vantrel
