#pragma once
#include <array>
#include <cstdint>
#include <utility>

namespace vantrel {

// Where an LZW encoder's codes go: packed into bytes in the codec's bit order and written in
// runs of at most 254 bytes.
class LzwCodeSink {
public:
    virtual ~LzwCodeSink() = default;
    virtual void PutCode(int code, int width) = 0;
    // Writes the last partial byte (zero bits after the code) and whatever is buffered.
    virtual void Flush() = 0;

protected:
    static constexpr int kRunBytes = 254;

    void PutByte(uint8_t byte) {
        run_[runLength_++] = byte;
        if (runLength_ == kRunBytes) FlushRun();
    }
    // The run is emptied before it is written, so that a write that raises leaves room for the
    // next byte.
    void FlushRun() {
        const int length = std::exchange(runLength_, 0);
        if (length > 0) WriteRun(run_.data(), length);
    }
    virtual void WriteRun(const uint8_t* bytes, int length) = 0;

private:
    std::array<uint8_t, kRunBytes> run_{};
    int runLength_ = 0;
};

// How the GIF and TIFF flavours of LZW differ.
struct LzwEncoderRules {
    int initialWidth;        // bits of the first codes; the Clear code is 2^(initialWidth - 1)
    int lastAssignableCode;  // the table is cleared instead of assigning a code above this
    bool earlyChange;        // the code width grows one code early (TIFF)
};

constexpr LzwEncoderRules kTiffLzwRules{9, 4093, true};
inline LzwEncoderRules GifLzwRules(int codeSize) { return LzwEncoderRules{codeSize + 1, 4095, false}; }

// LZW compression with an open-addressed string table of 5003 slots (a prime) and a
// secondary probe. The first byte writes the Clear code; Finish writes the pending code, the
// end code and flushes the sink.
class HashedLzwEncoder {
public:
    HashedLzwEncoder(const LzwEncoderRules& rules, LzwCodeSink& sink);

    void Add(uint8_t byte);
    void Finish();

private:
    static constexpr int kSlots = 5003;
    static constexpr int kMaxWidth = 12;

    void ClearTable();
    void Emit(int code);
    void AdjustWidth();
    // The slot holding the key, or the free slot where it belongs; found tells which.
    int Probe(int32_t key, int slot, bool& found) const;

    LzwEncoderRules rules_;
    LzwCodeSink& sink_;
    int clear_;
    int end_;
    int width_;
    int largest_;
    int nextFree_;
    bool clearPending_ = false;
    int prefix_ = -1;
    std::array<int32_t, kSlots> keys_;
    std::array<uint16_t, kSlots> codes_{};
};

}  // namespace vantrel
