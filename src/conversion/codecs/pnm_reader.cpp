/*
 * Decodes the six portable anymap variants into a TBitmap. RequireHeader reads and checks the
 * header, then ReadPnm sizes the bitmap. The bitmap is 1-bit for kinds 1 and 4 and 24-bit
 * otherwise, and ReadPnm picks a row reader by the kind character. All row readers share one
 * TPnmTokenReader left just after the header. When one stops early, the rows read so far are kept
 * and NoteReadCutShort records the shortfall. ReadPnmStream runs the read inside GuardedRead.
 */
#include "conversion/codecs/black_and_white.h"
#include "conversion/codecs/pnm_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/codecs/bit_routines.h"
#include "coding/picture_data_worth.h"
#include "coding/pnm_token_reader.h"
#include "platform/errors.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"
#include "platform/read_warnings.h"

namespace vantrel {

namespace {

// Reads the samples of one row of a grey or colour map into 0..255 values.
class SampleSource {
public:
    // Keeps references to the reader and header, which must outlive it; raw_ is reused from row to
    // row.
    SampleSource(TPnmTokenReader& reader, const PnmHeader& header) : reader_(reader), header_(header) {}

    // Answers false at the end of the data (the row then stays as it is).
    bool ReadRow(std::vector<uint8_t>& samples) {
        if (!header_.Binary()) {
            for (auto& s : samples) {
                // A token that is no number, a comment included, counts as 0.
                const std::string token = reader_.NextToken();
                if (token.empty()) return false;
                s = PnmSampleTo8(PnmNumber(token), header_.maximum);
            }
            return true;
        }
        // A maximum above 255 means two bytes per sample, most significant first: bytes 0x01 0x00
        // give 256, which PnmSampleTo8 then scales against the maximum.
        const int bytesPerSample = header_.maximum > 255 ? 2 : 1;
        raw_.resize(samples.size() * bytesPerSample);
        // A short read leaves the whole row unconverted, and ReadMapRows then stops.
        if (reader_.ReadBytes(raw_.data(), static_cast<int64_t>(raw_.size())) != static_cast<int64_t>(raw_.size())) {
            return false;
        }
        for (size_t i = 0; i < samples.size(); ++i) {
            const int64_t value = bytesPerSample == 2 ? raw_[2 * i] << 8 | raw_[2 * i + 1] : raw_[i];
            samples[i] = PnmSampleTo8(value, header_.maximum);
        }
        return true;
    }

private:
    TPnmTokenReader& reader_;
    const PnmHeader& header_;
    std::vector<uint8_t> raw_;
};

// The row readers answer false when the data ends before the last row.
bool ReadMapRows(TPnmTokenReader& reader, const PnmHeader& header, TBitmap& bitmap) {
    SampleSource source(reader, header);
    // One row holds width times Samples() values; for example, width 4 in colour gives 12.
    std::vector<uint8_t> samples(static_cast<size_t>(header.width * header.Samples()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (!source.ReadRow(samples)) return false;
        uint8_t* row = bitmap.ScanLine(y);
        for (int64_t x = 0; x < header.width; ++x) {
            const uint8_t* s = samples.data() + x * header.Samples();
            const bool colour = header.Samples() == 3;
            // The file stores red, green, blue and the bitmap row blue, green, red, so s[2] goes
            // first; a grey sample fills all three bytes.
            row[x * 3] = colour ? s[2] : s[0];
            row[x * 3 + 1] = colour ? s[1] : s[0];
            row[x * 3 + 2] = s[0];
        }
    }
    return true;
}

bool ReadPackedBitmapRows(TPnmTokenReader& reader, TBitmap& bitmap) {
    // Rows are padded to whole bytes: width 10 gives 2 bytes, with the last 6 bits unused.
    const int64_t rowBytes = (bitmap.Width() + 7) / 8;
    for (int y = 0; y < bitmap.Height(); ++y) {
        uint8_t* row = bitmap.ScanLine(y);
        const int64_t got = reader.ReadBytes(row, rowBytes);
        // 1 is black in the file, white in the bitmap's palette.
        for (int64_t i = 0; i < got; ++i) row[i] = static_cast<uint8_t>(~row[i]);
        if (got < rowBytes) return false;
    }
    return true;
}

bool ReadAsciiBitmapRows(TPnmTokenReader& reader, TBitmap& bitmap) {
    int64_t x = 0;
    int y = 0;
    // Any byte other than '0' or '1' is skipped, so separators may fall anywhere. Reading stops
    // once every row is filled.
    for (int c = reader.NextByte(); c >= 0 && y < bitmap.Height(); c = reader.NextByte()) {
        if (c != '0' && c != '1') continue;
        // A set bit is white in this bitmap, so '0' sets it.
        SetBitInRow(bitmap.ScanLine(y), x, c == '0');
        if (++x == bitmap.Width()) {
            x = 0;
            ++y;
        }
    }
    return y == bitmap.Height();
}

// Reads the header, raising EInvalidGraphic, saying why, for one this reader does not read.
PnmHeader RequireHeader(TPnmTokenReader& reader) {
    PnmHeader header;
    // Kind 0 means no signature was found; any other failure is taken as a missing or non-positive
    // size.
    if (!ReadPnmHeader(reader, header)) {
        throw EInvalidGraphic(header.kind == 0 ? "not a portable anymap: no P1 to P6 signature"
                                               : "the header has no positive width and height");
    }
    if (header.maximum < 0) throw EInvalidGraphic("the header has no maximum sample value");
    if (!header.MaximumValid()) {
        throw EInvalidGraphic("the maximum sample value " + std::to_string(header.maximum) + " is outside 1 to " +
                              std::to_string(kPnmLargestMaximum));
    }
    return header;
}

bool ReadPnm(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    TPnmTokenReader reader(stream);
    const PnmHeader header = RequireHeader(reader);
    // Only the checked header is needed for info, so the bitmap is left as it was.
    if (infoOnly) return true;
    const TPixelFormat format = header.Bitmap() ? pf1bit : pf24bit;
    // The picture's byte size at 1 or 24 bits per pixel, checked against the picture limit.
    const int64_t pictureBytes = RequirePictureBytes(header.width, header.height, format == pf1bit ? 1 : 24);
    // Rejects data that falls too far short of what the header's rows need, before the bitmap is
    // given its full size.
    if (!DataWorthThePicture(reader.BytesLeft(), PnmLeastDataBytes(header), pictureBytes)) {
        throw EInvalidGraphic(PnmDataFarTooShortReason(reader.BytesLeft(), header));
    }
    bitmap.SetSize(1, 1);
    bitmap.SetPixelFormat(format);
    if (format == pf1bit) SetBlackAndWhiteColors(bitmap);
    bitmap.SetSize(static_cast<int>(header.width), static_cast<int>(header.height));
    bool whole = false;
    switch (header.kind) {
        case '1': whole = ReadAsciiBitmapRows(reader, bitmap); break;
        case '4': whole = ReadPackedBitmapRows(reader, bitmap); break;
        // Kinds 2, 3, 5 and 6 share the sample reader, which picks text or binary through
        // header.Binary().
        default: whole = ReadMapRows(reader, header, bitmap); break;
    }
    if (!whole) NoteReadCutShort();
    // A picture cut short still answers true; only the note records the shortfall.
    return true;
}

}  // namespace

void ReadPnmToken(TStream& stream, std::string& token) {
    TPnmTokenReader reader(stream);
    token = reader.NextToken();
    // The reader may have buffered past the token; Sync seeks back to the first byte it did not
    // consume.
    reader.Sync();
}

bool IsPnmStream(TStream& stream) {
    // The reader fills its buffer ahead of the header, so the starting position has to be restored
    // explicitly.
    const int64_t start = stream.Position();
    TPnmTokenReader reader(stream);
    PnmHeader header;
    const bool ok = ReadPnmHeader(reader, header);
    stream.SetPosition(start);
    return ok;
}

bool ReadPnmStream(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    return GuardedRead([&] { return ReadPnm(stream, bitmap, infoOnly); });
}

}  // namespace vantrel
