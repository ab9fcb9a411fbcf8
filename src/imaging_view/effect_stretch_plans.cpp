/*
 * Turns each stretch-effect code into the list of stretches for one frame. Codes 31 to 76 index a
 * table of lambdas over the progress g, where g.X and g.Y grow across g.W and g.H. PushPlan
 * computes codes 146 to 153. Into scales one rectangle into another, Copy maps a rectangle onto
 * itself, and Move marks the source as taken from the frame. StretchPlan dispatches on the same
 * bounds that IsStretchEffect checks.
 */
#include "imaging_view/effect_stretch_plans.h"

#include <algorithm>
#include <array>

#include "imaging_view/transition_math.h"

namespace vantrel {
namespace {

using TPlan = std::vector<TEffectStretch>;
using TPlanOf = TPlan (*)(const TEffectProgress&);

constexpr int kFirstExpand = 31;
constexpr int kLastQuarters = 76;
constexpr int kFirstPushOut = 146;
constexpr int kLastSqueeze = 153;

// Short aliases keep the table entries on one line.
constexpr auto h = Half;
constexpr auto h1 = HalfPlusOne;

TRect Whole(const TEffectProgress& g) { return Rect(0, 0, g.W, g.H); }
TEffectStretch Into(const TRect& source, const TRect& dest) { return {source, dest}; }
TEffectStretch Copy(const TRect& r) { return {r, r}; }
TEffectStretch Move(const TRect& source, const TRect& dest) { return {source, dest, true}; }

// Intersects the rectangle with the frame, because a mirrored source can reach past the frame
// edge.
TRect ClippedTo(const TRect& r, const TEffectProgress& g) {
    return Rect(std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, g.W), std::min(r.Bottom, g.H));
}

// The curl edge of the unrolling effects, ahead of the unrolled part.
int32_t CurlAhead(int32_t done, int32_t size) {
    // For size 100: done 10 is below 20, giving 10 + h(10). Done 50 gives 50 + 10 = 60. Done 90
    // meets 100 < 110, giving 90 + h(10). So the curl grows at first, holds at a tenth of the
    // size, and then closes toward the far end.
    if (done < size / 5) return done + h(done);
    if (size < done + size / 5) return done + h(size - done);
    return done + size / 10;
}

// The same curl measured from the far end, for the effects that unroll from the right or bottom.
// For size 100 and done 50, left is 50 and the result is 50 - 10 = 40.
int32_t CurlBehind(int32_t done, int32_t size) {
    const int32_t left = size - done;
    if (done < size / 5) return left - h(done);
    if (left < size / 5) return left - h(left);
    return left - size / 10;
}

TEffectStretch Mirrored(const TRect& source, const TRect& dest, bool horizontally, const TEffectProgress& g) {
    // The flag picks one mirroring axis; the other is set to its opposite.
    return {ClippedTo(source, g), dest, false, horizontally, !horizontally};
}

// Codes 31 to 76, entry code - 31.
constexpr std::array<TPlanOf, kLastQuarters - kFirstExpand + 1> kExpandPlans = {
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(0, 0, g.X, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(g.W - g.X, 0, g.W, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(0, 0, g.W, g.Y))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(0, g.H - g.Y, g.W, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(0, 0, g.X, g.Y))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(g.W - g.X, 0, g.W, g.Y))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(0, g.H - g.Y, g.X, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(g.W - g.X, g.H - g.Y, g.W, g.H))}; },
    // 39: expand in from the sides and edges
    [](const TEffectProgress& g) -> TPlan { return {Into(Rect(g.W - g.X, 0, g.W, g.H), Rect(g.X - g.W, 0, g.W, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Rect(0, 0, g.X, g.H), Rect(0, 0, 2 * g.W - g.X, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Rect(0, g.H - g.Y, g.W, g.H), Rect(0, g.Y - g.H, g.W, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Rect(0, 0, g.W, g.Y), Rect(0, 0, g.W, 2 * g.H - g.Y))}; },
    [](const TEffectProgress& g) -> TPlan {
        // The source is a centred band that widens with X, and the destination overshoots the
        // frame on both sides. For W 100 and X 100 the destination is 0..100, so the whole target
        // fits exactly.
        return {Into(Rect(h(g.W - g.X), 0, h(g.W + g.X), g.H), Rect(g.X - g.W, 0, 2 * g.W - g.X, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan {
        return {Into(Rect(0, h(g.H - g.Y), g.W, h(g.H + g.Y)), Rect(0, g.Y - g.H, g.W, 2 * g.H - g.Y))};
    },
    [](const TEffectProgress& g) -> TPlan {
        // Each half of the target is squeezed into a strip that grows from its own side, so the
        // two strips meet in the middle when X reaches W.
        return {Into(Rect(0, 0, h1(g.W), g.H), Rect(0, 0, h1(g.X), g.H)),
                Into(Rect(h(g.W), 0, g.W, g.H), Rect(g.W - h(g.X) - 1, 0, g.W, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan {
        return {Into(Rect(0, 0, g.W, h1(g.H)), Rect(0, 0, g.W, h1(g.Y))),
                Into(Rect(0, h(g.H), g.W, g.H), Rect(0, g.H - h(g.Y) - 1, g.W, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(0, h(g.H - g.Y), g.W, h(g.H + g.Y)))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(h(g.W - g.X), 0, h(g.W + g.X), g.H))}; },
    // 49: wipes
    [](const TEffectProgress& g) -> TPlan { return {Copy(Rect(0, 0, g.X, g.Y))}; },
    [](const TEffectProgress& g) -> TPlan { return {Copy(Rect(g.W - g.X, 0, g.W, g.Y))}; },
    [](const TEffectProgress& g) -> TPlan { return {Copy(Rect(0, g.H - g.Y, g.X, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Copy(Rect(g.W - g.X, g.H - g.Y, g.W, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Copy(Rect(0, h(g.H - g.Y), g.W, h(g.H + g.Y)))}; },
    [](const TEffectProgress& g) -> TPlan {
        return {Copy(Rect(0, 0, h1(g.X), g.H)), Copy(Rect(g.W - h(g.X) - 1, 0, g.W, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan { return {Copy(Rect(h(g.W - g.X), 0, h(g.W + g.X), g.H))}; },
    // 56: build up
    [](const TEffectProgress& g) -> TPlan {
        const int32_t edge = g.W - g.X;
        // The part of the target already in place is copied. The next W / U slice of the target,
        // clamped at 0, is stretched over everything before the edge. For W 100, U 4 and X 30:
        // edge 70, copy 70..100, and source 45..70 is stretched into 0..70.
        return {Copy(Rect(edge, 0, g.W, g.H)), Into(Rect(std::max(edge - g.W / g.U, 0), 0, edge, g.H), Rect(0, 0, edge, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan {
        return {Copy(Rect(0, 0, g.X, g.H)), Into(Rect(g.X, 0, std::min(g.W / g.U + g.X, g.W), g.H), Rect(g.X, 0, g.W, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan {
        const int32_t edge = g.H - g.Y;
        return {Copy(Rect(0, edge, g.W, g.H)), Into(Rect(0, std::max(edge - g.H / g.U, 0), g.W, edge), Rect(0, 0, g.W, edge))};
    },
    [](const TEffectProgress& g) -> TPlan {
        return {Copy(Rect(0, 0, g.W, g.Y)), Into(Rect(0, g.Y, g.W, std::min(g.H / g.U + g.Y, g.H)), Rect(0, g.Y, g.W, g.H))};
    },
    // 60: unroll
    [](const TEffectProgress& g) -> TPlan {
        const int32_t e = CurlAhead(g.X, g.W);
        // The mirrored band just past the curl edge is folded back over the band between the
        // unrolled part and the curl. The unrolled part is then copied on top. For W 100 and X 50:
        // e 60, and source 60..70 is mirrored into 50..60. Near the end, ClippedTo trims a source
        // past W.
        return {Mirrored(Rect(e, 0, 2 * e - g.X, g.H), Rect(g.X, 0, e, g.H), true, g), Copy(Rect(0, 0, g.X, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan {
        const int32_t l = g.W - g.X, e = CurlBehind(g.X, g.W);
        // The rightward mirror of the previous entry: l is the left edge of the unrolled part, and
        // the fold lies between e and l.
        return {Mirrored(Rect(2 * e - l, 0, e, g.H), Rect(e, 0, l, g.H), true, g), Copy(Rect(l, 0, g.W, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan {
        const int32_t e = CurlAhead(g.Y, g.H);
        return {Mirrored(Rect(0, e, g.W, 2 * e - g.Y), Rect(0, g.Y, g.W, e), false, g), Copy(Rect(0, 0, g.W, g.Y))};
    },
    [](const TEffectProgress& g) -> TPlan {
        const int32_t l = g.H - g.Y, e = CurlBehind(g.Y, g.H);
        return {Mirrored(Rect(0, 2 * e - l, g.W, e), Rect(0, e, g.W, l), false, g), Copy(Rect(0, l, g.W, g.H))};
    },
    // 64: slide in
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(g.X - g.W, 0, g.X, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(g.W - g.X, 0, 2 * g.W - g.X, g.H))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(0, g.Y - g.H, g.W, g.Y))}; },
    [](const TEffectProgress& g) -> TPlan { return {Into(Whole(g), Rect(0, g.H - g.Y, g.W, 2 * g.H - g.Y))}; },
    [](const TEffectProgress& g) -> TPlan {
        // Two copies grow from the top and bottom edges and meet in the middle.
        return {Copy(Rect(0, 0, g.W, h1(g.Y))), Copy(Rect(0, g.H - h(g.Y) - 1, g.W, g.H))};
    },
    // 69: shrink
    [](const TEffectProgress& g) -> TPlan {
        // The source grows from the top-left corner, and the destination shrinks onto the frame.
        // For W 100 and X 40, source 0..40 is stretched into 0..160; at X = W both are the whole
        // frame.
        return {Into(Rect(0, 0, g.X, g.Y), Rect(0, 0, 2 * g.W - g.X, 2 * g.H - g.Y))};
    },
    [](const TEffectProgress& g) -> TPlan {
        return {Into(Rect(g.W - g.X, 0, g.W, g.Y), Rect(g.X - g.W, 0, g.W, 2 * g.H - g.Y))};
    },
    [](const TEffectProgress& g) -> TPlan {
        return {Into(Rect(0, g.H - g.Y, g.X, g.H), Rect(0, g.Y - g.H, 2 * g.W - g.X, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan {
        return {Into(Rect(g.W - g.X, g.H - g.Y, g.W, g.H), Rect(g.X - g.W, g.Y - g.H, g.W, g.H))};
    },
    [](const TEffectProgress& g) -> TPlan {
        // Centred shrink: the source grows from the centre, and the destination overshoots on
        // every side until X and Y reach W and H.
        return {Into(Rect(h(g.W - g.X), h(g.H - g.Y), h(g.W + g.X), h(g.H + g.Y)),
                     Rect(g.X - g.W, g.Y - g.H, 2 * g.W - g.X, 2 * g.H - g.Y))};
    },
    // 74: quarters
    [](const TEffectProgress& g) -> TPlan {
        const int32_t right = g.W - h(g.X) - 1, bottom = g.H - h(g.Y) - 1;
        // Four target corners grow by copying, each from its own corner of the frame.
        return {Copy(Rect(0, 0, h1(g.X), h1(g.Y))), Copy(Rect(0, bottom, h1(g.X), g.H)),
                Copy(Rect(right, bottom, g.W, g.H)), Copy(Rect(right, 0, g.W, h1(g.Y)))};
    },
    [](const TEffectProgress& g) -> TPlan {
        const int32_t w1 = h1(g.W), hh1 = h1(g.H), right = g.W - h(g.X), bottom = g.H - h(g.Y);
        // Each quarter of the target is squeezed whole into a corner rectangle that grows with X
        // and Y.
        return {Into(Rect(0, 0, w1, hh1), Rect(0, 0, h1(g.X), h1(g.Y))),
                Into(Rect(0, hh1, w1, g.H), Rect(0, bottom, h1(g.X), g.H)),
                Into(Rect(w1, hh1, g.W, g.H), Rect(right, bottom, g.W, g.H)),
                Into(Rect(w1, 0, g.W, hh1), Rect(right, 0, g.W, h1(g.Y)))};
    },
    [](const TEffectProgress& g) -> TPlan {
        const int32_t w1 = h1(g.W), hh1 = h1(g.H);
        // Each quarter of the target is stretched into a rectangle that starts partly outside the
        // frame and moves in as X and Y grow.
        return {Into(Rect(0, 0, w1, hh1), Rect(h(g.X - g.W), 0, h1(g.X), hh1)),
                Into(Rect(h(g.W) - 1, 0, g.W, hh1), Rect(h(g.W) - 1, h(g.Y - g.H), g.W, h1(g.Y))),
                Into(Rect(w1, h(g.H) - 1, g.W, g.H), Rect(g.W - h(g.X), h(g.H) - 1, h(g.W - g.X) + g.W, g.H)),
                Into(Rect(0, hh1, w1, g.H), Rect(0, g.H - h(g.Y), w1, h(g.H - g.Y) + g.H))};
    },
};

// The strip a push moves in along side 0 (left), 1 (right), 2 (top) or 3 (bottom), and the
// rest of the frame beside it.
TRect Strip(int side, const TEffectProgress& g) {
    switch (side) {
        case 0: return Rect(0, 0, g.X, g.H);
        case 1: return Rect(g.W - g.X, 0, g.W, g.H);
        case 2: return Rect(0, 0, g.W, g.Y);
        default: return Rect(0, g.H - g.Y, g.W, g.H);
    }
}

TRect Rest(int side, const TEffectProgress& g) {
    switch (side) {
        case 0: return Rect(0, 0, g.W - g.X, g.H);
        case 1: return Rect(g.X, 0, g.W, g.H);
        case 2: return Rect(0, 0, g.W, g.H - g.Y);
        default: return Rect(0, g.Y, g.W, g.H);
    }
}

// Codes 146 to 153: the frame's content moves towards a side (pushed along, or squeezed whole
// into the rest), then the target fills the freed strip on the opposite side.
TPlan PushPlan(int code, const TEffectProgress& g) {
    // Codes 146 to 149 push and 150 to 153 squeeze. side ^ 1 is the opposite side, so 0 pairs with
    // 1 and 2 with 3. For code 147 (side 1, push), the frame's 0..W-X is moved to X..W, and the
    // target strip W-X..W fills 0..X.
    const int side = (code - kFirstPushOut) % 4;
    const bool squeeze = code - kFirstPushOut >= 4;
    // A push moves only the part that will still show; a squeeze moves the whole frame into a
    // smaller rectangle.
    const TRect moved = squeeze ? Whole(g) : Rest(side ^ 1, g);
    return {Move(moved, Rest(side, g)), Into(Strip(side, g), Strip(side ^ 1, g))};
}

}  // namespace

bool IsStretchEffect(int code) {
    return (code >= kFirstExpand && code <= kLastQuarters) || (code >= kFirstPushOut && code <= kLastSqueeze);
}

std::vector<TEffectStretch> StretchPlan(int code, const TEffectProgress& g) {
    // code - 31 falls in 0..45, exactly the table's 46 entries.
    if (code >= kFirstExpand && code <= kLastQuarters) return kExpandPlans[static_cast<size_t>(code - kFirstExpand)](g);
    if (code >= kFirstPushOut && code <= kLastSqueeze) return PushPlan(code, g);
    // Any other code gives an empty plan.
    return {};
}

}  // namespace vantrel
