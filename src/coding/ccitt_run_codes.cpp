/*
 * Decodes one-dimensional fax codes by walking a binary tree per colour, built once from the T.4
 * code tables, one bit of a 32-bit window per step until a leaf. Extra zero codes make every bit
 * string reach a leaf, and MatchRunCodeWithFill reinterprets twelve or more zeros followed by a
 * one as an end-of-line code with fill bits.
 */
#include "coding/ccitt_run_codes.h"

#include <array>
#include <bit>
#include <string_view>
#include <vector>

#include "coding/ccitt_codes.h"

namespace vantrel {

namespace {

// A binary tree of the codes of one colour, walked bit by bit; node 0 is the root.
class RunCodeTree {
public:
    explicit RunCodeTree(bool black) : nodes_(1) {
        for (size_t run = 0; run < t4::kWhiteTerminating.size(); ++run) {
            Add(black ? t4::kBlackTerminating[run] : t4::kWhiteTerminating[run], TRunCodeKind::Terminating,
                static_cast<int32_t>(run));
        }
        for (int32_t run = 64; run <= t4::kLongestMakeUp; run += 64) Add(t4::MakeUpCode(run, black), TRunCodeKind::MakeUp, run);
        Add(t4::kEndOfLine, TRunCodeKind::EndOfLine, 0);
        // Eight to ten zeros and a one, and twelve zeros, have no T.4 meaning but close the tree
        // so Match always stops.
        for (std::string_view zeros : {"000000001", "0000000001", "00000000001"}) Add(zeros, TRunCodeKind::ShortZeros, 0);
        Add("000000000000", TRunCodeKind::LongZeros, 0);
    }

    TRunCode Match(uint32_t window) const {
        int32_t node = 0;
        for (int32_t length = 1; length <= 32; ++length) {
            // Bit 31 of the window is the first code bit, read at length 1.
            node = nodes_[static_cast<size_t>(node)].child[(window >> (32 - length)) & 1];
            const Node& reached = nodes_[static_cast<size_t>(node)];
            if (reached.leaf) return {reached.kind, reached.run, length};
        }
        return {};  // not reached: the codes cover every bit string
    }

private:
    struct Node {
        std::array<int32_t, 2> child{};  // 0: none
        bool leaf = false;
        TRunCodeKind kind = TRunCodeKind::None;
        int32_t run = 0;
    };

    void Add(std::string_view code, TRunCodeKind kind, int32_t run) {
        int32_t node = 0;
        for (char bit : code) {
            const size_t slot = bit == '1' ? 1 : 0;
            int32_t child = nodes_[static_cast<size_t>(node)].child[slot];
            if (child == 0) {
                child = static_cast<int32_t>(nodes_.size());
                nodes_[static_cast<size_t>(node)].child[slot] = child;
                nodes_.emplace_back();
            }
            node = child;
        }
        // Overwrites the reached node as a leaf carrying the code's kind and run.
        nodes_[static_cast<size_t>(node)] = Node{{}, true, kind, run};
    }

    std::vector<Node> nodes_;
};

}  // namespace

TRunCode MatchRunCode(uint32_t window, bool black) {
    // Built once on first use; function-local statics are initialised thread-safely.
    static const RunCodeTree white(false);
    static const RunCodeTree blackTree(true);
    return (black ? blackTree : white).Match(window);
}

TRunCode MatchRunCodeWithFill(uint32_t window, bool black) {
    const TRunCode code = MatchRunCode(window, black);
    if (code.kind != TRunCodeKind::LongZeros) return code;
    // E.g. a window starting with 14 zeros then a one gives an end-of-line code 15 bits long.
    const int32_t zeros = std::countl_zero(window);
    // All 32 bits zero: no one ends the fill inside the window, so it is no code and all 32 bits
    // are consumed.
    if (zeros == 32) return {TRunCodeKind::None, 0, 32};
    return {TRunCodeKind::EndOfLine, 0, zeros + 1};
}

}  // namespace vantrel
