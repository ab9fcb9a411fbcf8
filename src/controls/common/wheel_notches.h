#pragma once
// Counts whole wheel notches out of angle deltas: a mouse wheel sends 120 a notch, a touchpad
// sends smaller deltas that only together make a notch; the rest is kept for the next event.
namespace vantrel {

class TWheelNotches {
public:
    static constexpr int kNotch = 120;

    // The whole notches completed by this delta; positive up (away from the user).
    int Add(int angleDelta) {
        rest_ += angleDelta;
        const int notches = rest_ / kNotch;
        rest_ %= kNotch;
        return notches;
    }

private:
    int rest_ = 0;
};

}  // namespace vantrel
