/*
 * Builds Windows metafiles and enhanced metafiles in memory as little-endian bytes for the tests.
 * Callers chain Record or Raw calls, which append to a private record buffer while keeping the
 * largest record size (Windows) or the record count (enhanced). Plain, Placeable and File are
 * const: they wrap that buffer in headers and an end record, so one builder can be written more
 * than once. EmfBuilder reuses WmfBuilder's Put16 and Put32.
 */
#pragma once
// Windows and enhanced metafiles spelled out record by record, for the tests.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/gdi/platform_color.h"

namespace vantrel::test {

class WmfBuilder {
public:
    // A record of 16-bit parameters, in the order they are stored.
    WmfBuilder& Record(uint16_t function, std::initializer_list<int> words) {
        return Raw(function, Words(words));
    }
    WmfBuilder& Raw(uint16_t function, const std::vector<uint8_t>& parameters) {
        // Size in 16-bit words: 3 for the 32-bit size and the function, plus the parameters
        // rounded up; 5 bytes give 3 + 3 = 6.
        const auto words = static_cast<uint32_t>(3 + (parameters.size() + 1) / 2);
        largestRecord_ = std::max(largestRecord_, words);
        Put32(records_, words);
        Put16(records_, function);
        records_.insert(records_.end(), parameters.begin(), parameters.end());
        // Pads odd parameter bytes so every record stays word-aligned, which Plain's halving of
        // the buffer size depends on.
        if (parameters.size() % 2 != 0) records_.push_back(0);
        return *this;
    }
    static std::vector<uint8_t> Words(std::initializer_list<int> words) {
        std::vector<uint8_t> bytes;
        for (const int word : words) Put16(bytes, static_cast<uint16_t>(word));
        return bytes;
    }
    static int Low(PlatformColor color) { return static_cast<int>(color & 0xFFFF); }
    static int High(PlatformColor color) { return static_cast<int>(color >> 16); }

    WmfBuilder& Pen(int style, int width, PlatformColor color) {
        return Record(0x02FA, {style, width, 0, Low(color), High(color)});
    }
    WmfBuilder& Brush(int style, PlatformColor color) { return Record(0x02FC, {style, Low(color), High(color), 0}); }
    WmfBuilder& Select(int index) { return Record(0x012D, {index}); }
    WmfBuilder& Rectangle(int left, int top, int right, int bottom) {
        // The format stores a rectangle's parameters in reverse order.
        return Record(0x041B, {bottom, right, top, left});
    }
    // A MoveTo record followed by a LineTo record, each storing y before x.
    WmfBuilder& Line(int x1, int y1, int x2, int y2) { return Record(0x0214, {y1, x1}).Record(0x0213, {y2, x2}); }

    // With a placeable header of these bounds and units per inch.
    std::vector<uint8_t> Placeable(TRect bounds, int unitsPerInch) const {
        std::vector<uint8_t> out;
        uint16_t checksum = 0;
        // Key as two words, handle 0, bounds, units per inch, and a 32-bit reserved zero; the
        // checksum is the XOR of these ten words.
        for (const int word : {0xCDD7, 0x9AC6, 0, bounds.Left, bounds.Top, bounds.Right, bounds.Bottom, unitsPerInch,
                               0, 0}) {
            Put16(out, static_cast<uint16_t>(word));
            checksum ^= static_cast<uint16_t>(word);
        }
        Put16(out, checksum);
        const std::vector<uint8_t> plain = Plain();
        out.insert(out.end(), plain.begin(), plain.end());
        return out;
    }
    std::vector<uint8_t> Plain() const {
        std::vector<uint8_t> out;
        for (const int word : {1, 9, 0x0300}) Put16(out, static_cast<uint16_t>(word));
        // File size in words: the 9-word header, the records, and the 3-word end record.
        Put32(out, static_cast<uint32_t>(9 + records_.size() / 2 + 3));
        Put16(out, 16);  // objects
        // Starts at 3, the size of the end record, which every file contains.
        Put32(out, largestRecord_);
        Put16(out, 0);
        out.insert(out.end(), records_.begin(), records_.end());
        // End record: 3 words, function 0.
        Put32(out, 3);
        Put16(out, 0);
        return out;
    }

    static void Put16(std::vector<uint8_t>& out, uint16_t value) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t value) {
        Put16(out, static_cast<uint16_t>(value));
        Put16(out, static_cast<uint16_t>(value >> 16));
    }

private:
    std::vector<uint8_t> records_;
    uint32_t largestRecord_ = 3;
};

class EmfBuilder {
public:
    // A record of 32-bit parameters.
    EmfBuilder& Record(uint32_t type, std::initializer_list<int64_t> values) {
        std::vector<uint8_t> bytes;
        for (const int64_t value : values) WmfBuilder::Put32(bytes, static_cast<uint32_t>(value));
        return Raw(type, bytes);
    }
    EmfBuilder& Raw(uint32_t type, const std::vector<uint8_t>& parameters) {
        WmfBuilder::Put32(records_, type);
        // Size in bytes: 8 for type and size, plus the parameters rounded up to 4.
        WmfBuilder::Put32(records_, static_cast<uint32_t>(8 + (parameters.size() + 3) / 4 * 4));
        records_.insert(records_.end(), parameters.begin(), parameters.end());
        // Zero-pads the buffer to the 4-byte boundary the size above counted.
        records_.resize((records_.size() + 3) / 4 * 4);
        ++count_;
        return *this;
    }

    // A picture of width x height pixels on a device of 10 pixels per millimetre.
    std::vector<uint8_t> File(int width, int height) const {
        std::vector<uint8_t> out;
        // Type, size, bounds (inclusive pixels), frame (hundredths of millimetres), signature,
        // version, bytes (patched below), records.
        for (const int64_t value : {int64_t{1}, int64_t{88}, int64_t{0}, int64_t{0}, int64_t{width - 1},
                                    int64_t{height - 1}, int64_t{0}, int64_t{0}, int64_t{width} * 10,
                                    int64_t{height} * 10, int64_t{0x464D4520}, int64_t{0x10000}, int64_t{0},
                                    count_ + 2}) {
            WmfBuilder::Put32(out, static_cast<uint32_t>(value));
        }
        WmfBuilder::Put16(out, 1);  // handles
        WmfBuilder::Put16(out, 0);
        for (int i = 0; i < 3; ++i) WmfBuilder::Put32(out, 0);  // description, palette
        // The device is 1000 x 1000 pixels on 100 x 100 mm, 10 pixels per mm; a width of 20 gives
        // a frame of 200 hundredths, which is 2 mm or 20 pixels.
        for (const int value : {1000, 1000, 100, 100}) WmfBuilder::Put32(out, static_cast<uint32_t>(value));
        out.insert(out.end(), records_.begin(), records_.end());
        // End record: type 14, size 20, no palette entries, palette offset 16, and the size
        // repeated last.
        for (const uint32_t value : {14u, 20u, 0u, 16u, 20u}) WmfBuilder::Put32(out, value);
        const uint32_t size = static_cast<uint32_t>(out.size());
        // The total byte count sits at offset 48, after type, size, bounds, frame, signature and
        // version, so it can only be written once everything is appended.
        for (int i = 0; i < 4; ++i) out[48 + i] = static_cast<uint8_t>(size >> (8 * i));
        return out;
    }

private:
    std::vector<uint8_t> records_;
    int64_t count_ = 0;
};

}  // namespace vantrel::test
