/*
 * LZW-compresses bytes one at a time. Add extends the pending prefix while the (prefix, byte) pair
 * is in the hash table. Otherwise it emits the prefix and gives the pair a new code, or clears the
 * table once codes would pass the rule's last assignable code. Each code goes to the sink at the
 * current width. Finish must come last.
 */
#include "coding/lzw_hashed_encoder.h"

namespace vantrel {

HashedLzwEncoder::HashedLzwEncoder(const LzwEncoderRules& rules, LzwCodeSink& sink)
    : rules_(rules),
      sink_(sink),
      clear_(1 << (rules.initialWidth - 1)),
      end_(clear_ + 1),
      width_(rules.initialWidth),
      largest_((1 << rules.initialWidth) - 1),
      nextFree_(clear_ + 2) {
    keys_.fill(-1);
}

void HashedLzwEncoder::ClearTable() {
    keys_.fill(-1);
    nextFree_ = clear_ + 2;
    clearPending_ = true;
    Emit(clear_);
}

void HashedLzwEncoder::Add(uint8_t byte) {
    if (prefix_ < 0) {
        Emit(clear_);
        prefix_ = byte;
        return;
    }
    // prefix_ stays below 4096, so each pair has its own key; both hash terms fit in 12 bits, so
    // the first slot is below 4096 of 5003.
    const int32_t key = (static_cast<int32_t>(byte) << 12) + prefix_;
    bool found = false;
    const int slot = Probe(key, (byte << 4) ^ prefix_, found);
    if (found) {
        prefix_ = codes_[slot];
        return;
    }
    Emit(prefix_);
    prefix_ = byte;
    if (nextFree_ > rules_.lastAssignableCode) {
        ClearTable();
    } else {
        keys_[slot] = key;
        codes_[slot] = static_cast<uint16_t>(nextFree_++);
    }
}

int HashedLzwEncoder::Probe(int32_t key, int slot, bool& found) const {
    found = keys_[slot] == key;
    if (found || keys_[slot] < 0) return slot;
    // Step 1 for slot 0, since a step of 5003 would land on the same slot again.
    const int step = slot == 0 ? 1 : kSlots - slot;
    do {
        slot -= step;
        if (slot < 0) slot += kSlots;
        if (keys_[slot] == key) {
            found = true;
            return slot;
        }
    } while (keys_[slot] > 0);
    return slot;
}

void HashedLzwEncoder::Emit(int code) {
    sink_.PutCode(code, width_);
    AdjustWidth();
}

void HashedLzwEncoder::AdjustWidth() {
    if (clearPending_) {
        clearPending_ = false;
        width_ = rules_.initialWidth;
        largest_ = (1 << width_) - 1;
        return;
    }
    // With initial width 9, GIF widens when nextFree_ reaches 512, TIFF one code early at 511.
    const bool grow = rules_.earlyChange ? nextFree_ >= largest_ : nextFree_ > largest_;
    if (grow && width_ < kMaxWidth) {
        ++width_;
        largest_ = width_ == kMaxWidth && !rules_.earlyChange ? 1 << kMaxWidth : (1 << width_) - 1;
    }
}

void HashedLzwEncoder::Finish() {
    // With no bytes added this writes Clear, then End.
    Emit(prefix_ >= 0 ? prefix_ : clear_);
    Emit(end_);
    sink_.Flush();
}

}  // namespace vantrel
