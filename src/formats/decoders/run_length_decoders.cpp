/*
 * Adapts the run-length formats to the decoder interface: Targa, PackBits and PCX hand their spans
 * to shared coders, while SGI, Dr. Halo, Paint Shop Pro and RLA loop over headers with PackedBytes
 * and UnpackedBytes, whose Take, Copy and Fill cut every run at the end of the input or output.
 */
#include "formats/decoders/run_length_decoders.h"

#include <algorithm>
#include <vector>

#include "coding/pcx_run_length.h"
#include "coding/tga_run_length.h"
#include "coding/tiff_packbits.h"
#include "formats/decoders/bounded_bytes.h"

namespace vantrel {

namespace {

// 15 and 16 bits both take two bytes per pixel; 0 marks a depth Decode does not handle.
int TargaPixelBytes(uint32_t colorDepth) {
    switch (colorDepth) {
        case 8: return 1;
        case 15:
        case 16: return 2;
        case 24: return 3;
        case 32: return 4;
        default: return 0;
    }
}

}  // namespace

void TTargaRLEDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    const int pixelBytes = TargaPixelBytes(colorDepth_);
    if (pixelBytes == 0) return;
    TTgaPixelReader pixels(std::span(source, static_cast<size_t>(std::max(packedSize, 0))), pixelBytes, true);
    pixels.Read(dest, static_cast<size_t>(std::max(unpackedSize, 0)));
    // The reader reports how far it read, so source ends past the last byte used.
    source += pixels.Position();
}

void TTargaRLEDecoder::Encode(const uint8_t* source, uint8_t* dest, uint32_t count, uint32_t& bytesStored) {
    std::vector<uint8_t> packets;
    // Pixel bytes are (depth + 1) / 8: 15 and 16 give 2, 24 gives 3, 8 gives 1.
    EncodeTgaRow(source, static_cast<int>(count), static_cast<int>((colorDepth_ + 1) / 8), packets);
    std::copy(packets.begin(), packets.end(), dest);
    bytesStored = static_cast<uint32_t>(packets.size());
}

void TPackbitsRLEDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    dest += PackBitsDecode(std::span(source, static_cast<size_t>(std::max(packedSize, 0))),
                           std::span(dest, static_cast<size_t>(std::max(unpackedSize, 0))));
}

void TPCXRLEDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    TPcxRowDecoder rows(std::span(source, static_cast<size_t>(std::max(packedSize, 0))), true);
    rows.DecodeAvailable(dest, std::max(unpackedSize, 0));
}

void TSGIRLEDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    const size_t sampleBytes = sampleSize_ == 8 ? 1 : 2;
    PackedBytes in(source, packedSize);
    UnpackedBytes out(dest, unpackedSize);
    while (!out.Full()) {
        const std::span<const uint8_t> header = in.Take(sampleBytes);
        // A header cut short by the end of the input ends decoding.
        if (header.size() < sampleBytes) break;
        const uint8_t flags = header.back();  // the low byte of a big-endian header word
        const size_t count = flags & 127u;
        if (count == 0) break;
        if ((flags & 128) != 0) {
            // count counts samples: a 16-bit header 0x00 0x83 copies 3 samples, 6 bytes.
            out.Copy(in.Take(count * sampleBytes));
        } else {
            const std::span<const uint8_t> sample = in.Take(sampleBytes);
            if (sample.size() < sampleBytes) break;
            out.Repeat(sample, count);
        }
    }
}

void TCUTRLEDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    PackedBytes in(source, packedSize);
    UnpackedBytes out(dest, unpackedSize);
    in.Take(2);  // the row's length
    // The loop goes on after the output is full, reading and dropping runs, so source still ends
    // past the zero header.
    while (!in.Empty()) {
        const uint8_t header = in.Next();
        if (header == 0) break;
        const size_t count = header & 127u;
        if ((header & 128) == 0) {
            out.Copy(in.Take(count));
        } else if (!in.Empty()) {
            // A repeat header at the very end of the input writes nothing.
            out.Fill(in.Next(), count);
        }
    }
    source = in.Position();
}

void TPSPRLEDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    PackedBytes in(source, packedSize);
    UnpackedBytes out(dest, unpackedSize);
    while (!in.Empty() && !out.Full()) {
        const uint8_t header = in.Next();
        if (header < 128) {
            out.Copy(in.Take(header));
        } else if (!in.Empty()) {
            // Header 130 repeats the next byte twice; 128 consumes a byte and writes nothing.
            out.Fill(in.Next(), header - 128u);
        }
    }
}

void TRLADecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    PackedBytes in(source, packedSize);
    UnpackedBytes out(dest, unpackedSize);
    while (!in.Empty() && !out.Full()) {
        const auto header = static_cast<int8_t>(in.Next());
        if (header < 0) {
            out.Copy(in.Take(static_cast<size_t>(-header)));
        } else if (!in.Empty()) {
            // Header 0 repeats once and 127 repeats 128 times; -128 copies 128 bytes.
            out.Fill(in.Next(), static_cast<size_t>(header) + 1);
        }
    }
}

}  // namespace vantrel
