/*
 * Signals and drains an eventfd. Only the signal retries after an interrupt; draining stops at the
 * first read that fails.
 */
#include "controls/shell/event_descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace vantrel {

void SignalEventFd(int eventFd) {
    const uint64_t one = 1;
    while (::write(eventFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void DrainEventFd(int eventFd) {
    uint64_t count = 0;
    while (::read(eventFd, &count, sizeof count) > 0) {
    }
}

}  // namespace vantrel
