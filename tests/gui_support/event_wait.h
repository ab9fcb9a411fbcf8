#pragma once
// How long a widget test waits for an event (a timer firing, a thread finishing, a paint)
// before it fails. The wait ends as soon as the event comes, so a long limit costs nothing on
// a passing run and keeps a loaded machine from failing a sound test.
namespace vantrel::testing {

inline constexpr int kEventWaitMs = 60'000;

}  // namespace vantrel::testing
