#include "coding/ccitt_1d_decoder.h"

#include <algorithm>

#include "coding/ccitt_run_codes.h"

namespace vantrel {

namespace {

using TCodeErrors = TFaxRowRules::TCodeErrors;

// How a run of one colour ended.
enum class TRunEnd { Terminated, EndOfLine, BadCode, EndOfData };

// A run: the pixels of its make-up and terminating codes, and what ended it.
struct TRun {
    int64_t pixels = 0;
    TRunEnd end = TRunEnd::Terminated;
};

// A run whose codes must lie whole inside the data; the code that ends it is read.
TRun ReadStrictRun(TFaxBitReader& bits, bool black) {
    TRun run;
    for (;;) {
        const TRunCode code = MatchRunCode(bits.Peek(), black);
        const int64_t left = bits.BitsLeft();
        if (code.length > left) {
            bits.Skip(left);
            run.end = TRunEnd::EndOfData;
            return run;
        }
        bits.Skip(code.length);
        switch (code.kind) {
            case TRunCodeKind::MakeUp: run.pixels += code.run; continue;
            case TRunCodeKind::Terminating: run.pixels += code.run; return run;
            case TRunCodeKind::EndOfLine: run.end = TRunEnd::EndOfLine; return run;
            default: run.end = TRunEnd::BadCode; return run;
        }
    }
}

// A run that passes over what is no run code; see TCodeErrors::SkipBits. leadsRow: the run is
// the first of its row, so end-of-line codes before its first code are passed over.
TRun ReadSkippingRun(TFaxBitReader& bits, bool black, bool leadsRow) {
    TRun run;
    bool codeRead = false;
    while (!bits.AtEnd()) {
        const TRunCode code = MatchRunCodeWithFill(bits.Peek(), black);
        switch (code.kind) {
            case TRunCodeKind::None: bits.Skip(1); continue;
            case TRunCodeKind::EndOfLine:
                if (!leadsRow || codeRead) {
                    run.end = TRunEnd::EndOfLine;
                    return run;
                }
                bits.Skip(code.length);
                continue;
            case TRunCodeKind::Terminating:
                bits.Skip(code.length);
                run.pixels += code.run;
                return run;
            default:  // make-up codes, and short zeros as empty ones
                bits.Skip(code.length);
                run.pixels += code.run;
                codeRead = true;
                continue;
        }
    }
    run.end = TRunEnd::EndOfData;
    return run;
}

// Paints count pixels from x black, inside the width and the row's bytes.
void PaintBlack(std::span<uint8_t> row, int64_t x, int64_t count, int32_t width, bool blackIsOne) {
    const int64_t end = std::min({x + count, int64_t{width}, static_cast<int64_t>(row.size()) * 8});
    const auto paintPixel = [&](int64_t at) {
        uint8_t& byte = row[static_cast<size_t>(at >> 3)];
        const auto bit = static_cast<uint8_t>(0x80u >> (at & 7));
        byte = blackIsOne ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    };
    for (; x < end && (x & 7) != 0; ++x) paintPixel(x);
    for (; x + 8 <= end; x += 8) row[static_cast<size_t>(x >> 3)] = blackIsOne ? 0xFF : 0x00;
    for (; x < end; ++x) paintPixel(x);
}

TFaxRowEnd RowEndOf(TRunEnd end) {
    switch (end) {
        case TRunEnd::EndOfLine: return TFaxRowEnd::EndOfLine;
        case TRunEnd::BadCode: return TFaxRowEnd::BadCode;
        case TRunEnd::EndOfData: return TFaxRowEnd::EndOfData;
        case TRunEnd::Terminated: break;
    }
    return TFaxRowEnd::Complete;
}

}  // namespace

TFaxRow DecodeFaxRow1D(TFaxBitReader& bits, std::span<uint8_t> row, int32_t width, const TFaxRowRules& rules) {
    const int64_t rowBytes = std::clamp<int64_t>((int64_t{width} + 7) / 8, 0, static_cast<int64_t>(row.size()));
    std::fill_n(row.begin(), rowBytes, rules.blackIsOne ? 0x00 : 0xFF);
    if (width < 1) return {};
    int64_t x = 0;
    bool black = false;
    for (bool leadsRow = true;; leadsRow = false) {
        const TRun run = rules.codeErrors == TCodeErrors::SkipBits ? ReadSkippingRun(bits, black, leadsRow)
                                                                   : ReadStrictRun(bits, black);
        if (black) PaintBlack(row, x, run.pixels, width, rules.blackIsOne);
        x += run.pixels;
        const bool switchesColour = run.end == TRunEnd::Terminated ||
                                    (run.end != TRunEnd::EndOfData && rules.codeErrors == TCodeErrors::SwitchColour);
        if (run.end == TRunEnd::Terminated && x >= width) return {TFaxRowEnd::Complete, width};
        if (!switchesColour) {
            if (black && rules.restTakesRunColour) PaintBlack(row, x, width - x, width, rules.blackIsOne);
            return {RowEndOf(run.end), std::min<int64_t>(x, width)};
        }
        black = !black;
    }
}

void SkipPastEndOfLine(TFaxBitReader& bits) {
    int zeros = 0;
    while (zeros < 11 && !bits.AtEnd()) zeros = bits.ReadBit() ? 0 : zeros + 1;
    while (!bits.AtEnd() && !bits.ReadBit()) {
    }
}

}  // namespace vantrel
