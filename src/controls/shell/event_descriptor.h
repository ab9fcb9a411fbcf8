#pragma once
// Signalling between threads through a non-blocking eventfd.

namespace vantrel {

// Adds one to the eventfd's count, waking a thread that polls it.
void SignalEventFd(int eventFd);
// Reads the eventfd's count back to zero.
void DrainEventFd(int eventFd);

}  // namespace vantrel
