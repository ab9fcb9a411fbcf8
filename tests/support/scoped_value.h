#pragma once
#include <utility>

namespace vantrel::testing {

// Gives a program-wide setting or hook another value for the test's scope and puts the earlier
// one back when the scope ends, so no test leaves its change to the tests after it.
template <typename T>
class ScopedValue {
public:
    ScopedValue(T& place, T value) : place_(place), saved_(std::exchange(place, std::move(value))) {}
    ~ScopedValue() { place_ = std::move(saved_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& place_;
    T saved_;
};

}  // namespace vantrel::testing
