#pragma once
// A set of a shell control's options, bit n for the n-th option of the enumeration.
#include <cstdint>

namespace vantrel {

template <typename TOption, uint16_t DefaultBits>
class TQsShellOptionSet {
public:
    static constexpr uint16_t kDefault = DefaultBits;
    constexpr explicit TQsShellOptionSet(uint16_t bits = kDefault) : bits_(bits) {}
    constexpr bool Contains(TOption option) const { return (bits_ & Bit(option)) != 0; }
    constexpr TQsShellOptionSet With(TOption option, bool on) const {
        return TQsShellOptionSet(static_cast<uint16_t>(on ? bits_ | Bit(option) : bits_ & ~Bit(option)));
    }
    constexpr uint16_t Bits() const { return bits_; }
    constexpr bool operator==(const TQsShellOptionSet&) const = default;
    // Whether the two sets differ in that option.
    constexpr bool Changed(const TQsShellOptionSet& other, TOption option) const {
        return Contains(option) != other.Contains(option);
    }

private:
    static constexpr uint16_t Bit(TOption option) { return static_cast<uint16_t>(1u << static_cast<unsigned>(option)); }
    uint16_t bits_;
};

}  // namespace vantrel
