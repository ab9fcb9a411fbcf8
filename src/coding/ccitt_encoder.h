#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantrel {

// The fax codings a TIFF strip can carry.
enum class TCcittCoding {
    ModifiedHuffman,  // each row one-dimensional, finished to a whole byte
    Group3OneD,       // each row an end-of-line code and a one-dimensional row
    Group3TwoD,       // each row an end-of-line code, a tag bit and a one- (first) or two-dimensional row
    Group4,           // each row two-dimensional against the previous one (the first against white)
};

// Codes 1-bit rows (most significant bit first, 1 = black) with the codes of ITU-T T.4 and T.6.
// Unfinished bits carry over from row to row; TakeBytes hands out the whole bytes made so far.
class TCcittEncoder {
public:
    TCcittEncoder(TCcittCoding coding, int32_t width);

    void EncodeRow(const uint8_t* row);
    // Writes the closing codes of the coding and fills the last byte with zero bits.
    void Finish();
    // The whole bytes coded since the last call.
    std::vector<uint8_t> TakeBytes();

private:
    void PutBit(bool bit);
    void PutCode(std::string_view bits);
    void PutRun(int32_t length, bool black);
    void PutEndOfLine();
    void FinishByte();
    void EncodeOneDimensional(const uint8_t* row);
    void EncodeTwoDimensional(const uint8_t* row, const uint8_t* reference);

    TCcittCoding coding_;
    int32_t width_;
    bool firstRow_ = true;
    std::vector<uint8_t> reference_;  // the previous row, for the two-dimensional codings
    std::vector<uint8_t> bytes_;
    uint8_t pendingBits_ = 0;
    int pendingCount_ = 0;
};

}  // namespace vantrel
