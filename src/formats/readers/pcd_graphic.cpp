/*
 * Reads the 768 x 512 base image of a Photo-CD image or overview pack into a 24-bit bitmap.
 * AcceptsStream probes the pack's mark. ReadImageInfo reads the first two sectors for the pack
 * type, rotation code and image count. LoadFromStream calls ReadImageInfo with the base step and
 * then reads the interleaved planes from a fixed sector. The half-size chroma planes are stored
 * with the luma stride, so UpsamplePCDPlane can double them in place; each row then goes from
 * PhotoYCC to BGR and, for an odd rotation code, is written as a bitmap column.
 */
#include "formats/readers/pcd_graphic.h"

#include <algorithm>
#include <cstring>

#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "formats/readers/big_endian.h"
#include "formats/readers/stream_bounds.h"

namespace vantrel {

namespace {

constexpr std::string_view kPcdLabel = "PCD";
constexpr int64_t kSector = 2048;
// 2048 + 3 bytes, enough to reach an image pack's three-letter mark at the start of the second
// sector.
constexpr int64_t kProbeSize = 2051;
// ReadImageInfo's size for step s is 192 << s by 128 << s, so kBaseStep 2 gives these 768 x 512.
constexpr uint32_t kBaseWidth = 768;
constexpr uint32_t kBaseHeight = 512;
constexpr uint32_t kBaseStep = 2;  // the base image's resolution step

bool IsOverview(const uint8_t* bytes) { return std::memcmp(bytes, "PCD_OPA", 7) == 0; }
bool IsImagePack(const uint8_t* bytes) { return std::memcmp(bytes + kSector, "PCD", 3) == 0; }

}  // namespace

// The buffer must span 2 x rows rows of stride bytes, with stride at least 2 x columns; the input
// fills the start of the first rows rows, and every output row is then written.
void UpsamplePCDPlane(uint32_t columns, uint32_t rows, uint32_t stride, uint8_t* plane) {
    if (columns == 0 || rows == 0) return;
    // Horizontally, from the last row up and from the right, so no sample is overwritten unread.
    for (uint32_t r = rows; r-- > 0;) {
        const uint8_t* source = plane + size_t{r} * stride;
        uint8_t* target = plane + size_t{2 * r} * stride;
        for (uint32_t j = columns; j-- > 0;) {
            const uint8_t sample = source[j];
            // The last column has no right neighbour, so its new sample repeats it. The average is
            // rounded: samples 10 and 13 give (10 + 13 + 1) / 2 = 12.
            const uint8_t next = j + 1 < columns ? source[j + 1] : sample;
            target[2 * j + 1] = static_cast<uint8_t>((sample + next + 1) / 2);
            target[2 * j] = sample;
        }
    }
    // Each odd row between even rows 2k and 2k + 2 gets, in even columns, the rounded mean of the
    // samples above and below, and in odd columns the rounded mean of the four diagonal
    // neighbours.
    const uint32_t width = 2 * columns;
    for (uint32_t k = 0; k + 1 < rows; ++k) {
        const uint8_t* a = plane + size_t{2 * k} * stride;
        const uint8_t* b = plane + size_t{2 * k + 2} * stride;
        uint8_t* middle = plane + size_t{2 * k + 1} * stride;
        for (uint32_t x = 0; x + 2 < width; x += 2) {
            middle[x] = static_cast<uint8_t>((a[x] + b[x] + 1) / 2);
            middle[x + 1] = static_cast<uint8_t>((a[x] + a[x + 2] + b[x] + b[x + 2] + 2) / 4);
        }
        // The loop stops before the last pair of columns, which has no column to its right, so
        // these two are set from the rows above and below alone.
        middle[width - 2] = static_cast<uint8_t>((a[width - 2] + b[width - 2] + 1) / 2);
        middle[width - 1] = static_cast<uint8_t>((a[width - 1] + b[width - 2] + 1) / 2);
    }
    // The last row has no row below it, so it repeats the one before: for 256 input rows, row 511
    // copies row 510.
    std::copy_n(plane + size_t{2 * rows - 2} * stride, width, plane + size_t{2 * rows - 1} * stride);
}

bool TPCDGraphic::AcceptsStream(TStream& stream) {
    // More than three sectors must remain after the position before the header is probed.
    if (BytesLeft(stream) <= 3 * kSector) return false;
    uint8_t bytes[kProbeSize];
    return PeekHeader(stream, bytes, kProbeSize) && (IsOverview(bytes) || IsImagePack(bytes));
}

bool TPCDGraphic::ReadImageInfo(TStream& stream, uint32_t imageIndex) {
    TGraphicQxGraphic::ReadImageInfo(stream, imageIndex);
    uint8_t bytes[2 * kSector];
    if (stream.Read(bytes, sizeof bytes) != int64_t{sizeof bytes}) return false;
    if (!IsOverview(bytes) && !IsImagePack(bytes)) return false;
    TImageProperties& properties = imageProperties_;
    properties.Overview = IsOverview(bytes);
    uint8_t rotation = 0;
    if (!properties.Overview) {
        // The read left the stream 4096 bytes past where it began; going back 510 lands on byte
        // 3586, whose low two bits are kept as the rotation code.
        stream.Seek(3586 - 2 * kSector, SeekOrigin::Current);
        if (stream.Read(&rotation, 1) != 1) return false;
    }
    properties.Rotation = rotation & 3;
    // Overviews are always step 0; other packs take the requested index capped at 5. Step 0 is 192
    // x 128, step 5 is 6144 x 4096, and steps 3 and up are Huffman-coded.
    const uint32_t step = properties.Overview ? 0 : std::min<uint32_t>(imageIndex, 5);
    properties.Width = 192u << step;
    properties.Height = 128u << step;
    if (properties.Rotation % 2 == 1) std::swap(properties.Width, properties.Height);
    properties.Scheme = schPhotoYCC;
    properties.BitsPerSample = 8;
    properties.SamplesPerPixel = 3;
    properties.BitsPerPixel = 24;
    properties.Compression = step < 3 ? ckNone : ckPhotoCDHuffman;
    properties.ImageCount = GetBE16(bytes + 10);
    return true;
}

void TPCDGraphic::LoadFromStream(TStream& stream) {
    BeginLoad(stream);
    if (!ReadImageInfo(stream, kBaseStep)) RaiseInvalidGraphicFmt(kInvalidImageFormat, {kPcdLabel});
    TImageProperties& properties = imageProperties_;
    // Always the base image, read unrotated.
    properties.Width = kBaseWidth;
    properties.Height = kBaseHeight;
    // The base image starts at sector 5 of an overview and at sector 96 of an image pack. Its 768
    // x 512 luma plane plus two 384 x 256 chroma planes take 589824 bytes, which must lie in the
    // stream.
    const int64_t imageStart = (properties.Overview ? 5 : 96) * kSector;
    const uint64_t imageSize = uint64_t{kBaseWidth} * kBaseHeight * 3 / 2;
    RequireInStream(stream, streamBase_, static_cast<uint64_t>(imageStart), imageSize, kPcdLabel);
    stream.SetPosition(streamBase_ + imageStart);
    const size_t planeSize = size_t{kBaseWidth} * kBaseHeight;
    std::vector<uint8_t> luma(planeSize), chroma1(planeSize), chroma2(planeSize);
    {
        LoadProgress loading(*this, kLoadingData);
        // The data interleaves by pairs of rows: two full luma rows (1536 bytes), then one
        // 384-byte row of each chroma plane, stored at row pair with the full 768 stride so the
        // upsampling can widen it in place.
        for (uint32_t pair = 0; pair < kBaseHeight / 2; ++pair) {
            stream.ReadBuffer(luma.data() + size_t{2 * pair} * kBaseWidth, 2 * kBaseWidth);
            stream.ReadBuffer(chroma1.data() + size_t{pair} * kBaseWidth, kBaseWidth / 2);
            stream.ReadBuffer(chroma2.data() + size_t{pair} * kBaseWidth, kBaseWidth / 2);
            loading.RowDone(pair, kBaseHeight / 2);
        }
    }
    {
        LoadProgress upsampling(*this, kUpsampling);
        // Each 384 x 256 chroma plane becomes 768 x 512 and then matches the luma plane sample for
        // sample.
        UpsamplePCDPlane(kBaseWidth / 2, kBaseHeight / 2, kBaseWidth, chroma1.data());
        UpsamplePCDPlane(kBaseWidth / 2, kBaseHeight / 2, kBaseWidth, chroma2.data());
    }
    TColorManager& colors = ColorManager();
    colors.SetSourceScheme(schPhotoYCC);
    colors.SetTargetScheme(schBGR);
    colors.SetSourceSamples(3);
    colors.SetTargetSamples(3);
    colors.SetSourceBits(8);
    colors.SetTargetBits(8);
    const float coefficients[] = {0.2125f, 0.7154f, 0.0721f};
    colors.SetYCbCrParameters(coefficients, 2, 2);
    // Codes 1 and 3 are quarter turns, so the bitmap is 512 wide and 768 high; for codes 0 and 2
    // the rows go straight into scan lines.
    const bool turned = properties.Rotation % 2 == 1;
    SizeForTarget(turned ? kBaseHeight : kBaseWidth, turned ? kBaseWidth : kBaseHeight);
    LoadProgress progress(*this, kTransfering);
    std::vector<uint8_t> row(3 * size_t{kBaseWidth});
    for (uint32_t y = 0; y < kBaseHeight; ++y) {
        const size_t at = size_t{y} * kBaseWidth;
        const uint8_t* planes[] = {luma.data() + at, chroma1.data() + at, chroma2.data() + at};
        // For a turn, the row is converted into a scratch buffer and then scattered down a column.
        uint8_t* target = turned ? row.data() : ScanLine(static_cast<int>(y));
        colors.ConvertRow(planes, target, kBaseWidth, 255);
        // A quarter turn: image row y becomes a bitmap column.
        for (uint32_t x = 0; turned && x < kBaseWidth; ++x) {
            // Code 1 puts pixel (x, y) at bitmap row 767 - x, column y; code 3 puts it at row x,
            // column 511 - y. For example, x = 0, y = 0 under code 1 lands in the last row's first
            // pixel.
            const uint32_t bitmapRow = properties.Rotation == 1 ? kBaseWidth - 1 - x : x;
            const uint32_t column = properties.Rotation == 1 ? y : kBaseHeight - 1 - y;
            std::copy_n(row.data() + 3 * size_t{x}, 3, ScanLine(static_cast<int>(bitmapRow)) + 3 * size_t{column});
        }
        progress.RowDone(y, kBaseHeight);
    }
    // The bitmap's own size is reported, so a turned image shows as 512 x 768.
    properties.Width = static_cast<uint32_t>(Width());
    properties.Height = static_cast<uint32_t>(Height());
}

}  // namespace vantrel
