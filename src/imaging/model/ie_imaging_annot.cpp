/*
 * Reads and writes a block of annotation marks. The block is a stream of records, each an 8-byte
 * head (type and a size word) followed by a named data block or a fixed-size attribute record. The
 * parser gathers named blocks after each attribute record. At the next attribute record or the
 * end, it builds an object whose mark type decides which blocks become its picture, points or
 * text. Saving emits each object's attributes before its blocks, so parsing pairs them up again.
 */
#include "imaging/model/ie_imaging_annot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "coding/little_endian.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_dib_transfer.h"
#include "platform/errors.h"

namespace vantrel {

namespace {

enum TRecordType : uint32_t { rtDefaultBlock = 2, rtAttributes = 5, rtMarkBlock = 6 };

constexpr size_t kNameSize = 8;
constexpr size_t kDisplayInfoSize = 56;
constexpr size_t kTextHeaderSize = 16;
constexpr size_t kFontHeightOffset = 48;
constexpr int32_t kTextScaleBase = 72000;

using TBlocks = std::map<std::string, std::vector<uint8_t>>;

bool IsTextMark(int32_t type) { return type >= imtFirstText && type <= imtLastText; }
bool IsLineMark(int32_t type) { return type == imtStraightLine || type == imtFreehandLine; }

// Reads an annotation block with every read checked against its end.
class TAnnotationParser {
public:
    explicit TAnnotationParser(std::span<const uint8_t> buffer) : buffer_(buffer) {}

    void Parse(std::vector<std::unique_ptr<TIEImagingObject>>& objects) {
        if (buffer_.size() < 8) return;
        // A zero second header word marks the older layout, whose named blocks carry four more
        // head bytes; the writer stores 1 there.
        const bool older = GetLE32(&buffer_[4]) == 0;
        size_t position = 8;
        while (position + 8 <= buffer_.size()) {
            const uint32_t type = GetLE32(&buffer_[position]);
            // Skips the type and the size word, which is never used, so any other record type
            // advances only past these 8 bytes.
            position += 8;
            if (type == rtDefaultBlock || type == rtMarkBlock) {
                if (!ReadNamedBlock(position, older, type == rtDefaultBlock ? defaults_ : markBlocks_)) break;
            } else if (type == rtAttributes) {
                if (position + TIEImagingObject::kAttributesSize > buffer_.size()) break;
                // An attribute record starts a new mark, so the previous one is first finished
                // with the blocks read since its attributes.
                FinishMark(objects);
                std::copy_n(&buffer_[position], TIEImagingObject::kAttributesSize, attributes_.begin());
                position += TIEImagingObject::kAttributesSize;
            }
        }
        // Emits the last mark, whose blocks run to the end of the buffer.
        FinishMark(objects);
    }

private:
    bool ReadNamedBlock(size_t& position, bool older, TBlocks& blocks) {
        const size_t header = kNameSize + 4 + (older ? 4 : 0);
        if (position + header > buffer_.size()) return false;
        const auto* name = reinterpret_cast<const char*>(&buffer_[position]);
        // The name ends at its first zero byte or after 8 bytes; a later block with the same name
        // replaces the earlier one.
        const std::string key(name, std::find(name, name + kNameSize, '\0'));
        const uint32_t size = GetLE32(&buffer_[position + kNameSize]);
        const size_t start = position + header;
        // Compared with the remaining length rather than start + size, so a huge size cannot wrap;
        // the header check keeps start within the buffer.
        if (size > buffer_.size() - start) return false;
        blocks[key].assign(buffer_.begin() + static_cast<std::ptrdiff_t>(start),
                           buffer_.begin() + static_cast<std::ptrdiff_t>(start + size));
        position = start + size;
        return true;
    }

    void FinishMark(std::vector<std::unique_ptr<TIEImagingObject>>& objects) {
        auto object = std::make_unique<TIEImagingObject>();
        object->Attributes = attributes_;
        const int32_t type = object->MarkType();
        // Reset attributes read as type 0, so no object is made, yet the blocks are still cleared:
        // blocks that come before the first attribute record are dropped.
        if (type >= 1) {
            if (type == imtImage) TakeImage(*object);
            if (IsLineMark(type)) TakePoints(*object);
            if (IsTextMark(type)) TakeText(*object);
            objects.push_back(std::move(object));
        }
        markBlocks_.clear();
        attributes_ = {};
    }

    const std::vector<uint8_t>* MarkBlock(const std::string& name) const {
        const auto block = markBlocks_.find(name);
        return block == markBlocks_.end() ? nullptr : &block->second;
    }

    // A picture that cannot be decoded leaves the mark without one.
    void TakeImage(TIEImagingObject& object) const {
        const auto* dib = MarkBlock("OiDIB");
        if (dib == nullptr) return;
        auto image = std::make_unique<TIEBitmap>();
        try {
            IEDIBToBitmap(*dib, *image);
            object.Image = std::move(image);
        } catch (const Error&) {
        }
    }

    void TakePoints(TIEImagingObject& object) const {
        const auto* data = MarkBlock("OiAnoDat");
        if (data == nullptr || data->size() < 8) return;
        // The stated count is cut to what the block holds: a 24-byte block claiming 5 points
        // yields (24 - 8) / 8 = 2.
        const size_t count = std::min<size_t>(GetLE32(&(*data)[4]), (data->size() - 8) / 8);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* pair = &(*data)[8 + 8 * i];
            object.Points.push_back({static_cast<int32_t>(GetLE32(pair)), static_cast<int32_t>(GetLE32(pair + 4))});
        }
    }

    void TakeText(TIEImagingObject& object) const {
        const auto* data = MarkBlock("OiAnText");
        if (data == nullptr || data->size() < kTextHeaderSize) return;
        const auto* text = reinterpret_cast<const char*>(data->data() + kTextHeaderSize);
        // The text runs from byte 16 to its first zero byte, or to the block's end when there is
        // none.
        object.Text.assign(text, std::find(text, reinterpret_cast<const char*>(data->data() + data->size()), '\0'));
        const auto scale = static_cast<int32_t>(GetLE32(&(*data)[8]));
        if (scale != 0) {
            // Rescales the stored font height by the scale word. The writer stores kTextScaleBase
            // / kScreenDPI, which returns the height unchanged when that division is exact. A zero
            // scale keeps the height as stored.
            const double height = double{kTextScaleBase} / scale * object.FontHeight() / TIEImagingAnnot::kScreenDPI;
            object.SetFontHeight(static_cast<int32_t>(std::clamp(std::nearbyint(height), double{INT32_MIN}, double{INT32_MAX})));
        }
    }

    std::span<const uint8_t> buffer_;
    TBlocks defaults_;
    TBlocks markBlocks_;
    std::array<uint8_t, TIEImagingObject::kAttributesSize> attributes_{};
};

// Writes records; every named block has the record size 12 and its data size after the name.
class TAnnotationWriter {
public:
    // The nonzero second word tells the parser that named blocks use the newer, shorter head.
    TAnnotationWriter() {
        AppendLE32(bytes_, 0);
        AppendLE32(bytes_, 1);
    }

    void Block(uint32_t recordType, std::string_view name, std::span<const uint8_t> data) {
        AppendLE32(bytes_, recordType);
        // The size word is always 12 (name plus data size), whatever the data's length; the parser
        // skips it.
        AppendLE32(bytes_, kNameSize + 4);
        std::array<uint8_t, kNameSize> padded{};
        std::copy_n(name.begin(), std::min(name.size(), kNameSize), padded.begin());
        bytes_.insert(bytes_.end(), padded.begin(), padded.end());
        AppendLE32(bytes_, static_cast<uint32_t>(data.size()));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }

    void TextBlock(uint32_t recordType, std::string_view name, const std::string& text) {
        // The terminating zero is written too, so "0" becomes a 2-byte block.
        Block(recordType, name, std::span(reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1));
    }

    void Attributes(const TIEImagingObject& object) {
        AppendLE32(bytes_, rtAttributes);
        AppendLE32(bytes_, TIEImagingObject::kAttributesSize);
        bytes_.insert(bytes_.end(), object.Attributes.begin(), object.Attributes.end());
    }

    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> DisplayInfo() {
    std::vector<uint8_t> data;
    const int32_t dpi = TIEImagingAnnot::kScreenDPI;
    // Eight 32-bit values (32 bytes), padded with zeros to 56.
    for (const int32_t value : {1, 1000, dpi, dpi, dpi, dpi, 0, 0}) AppendLE32(data, static_cast<uint32_t>(value));
    data.resize(kDisplayInfoSize, 0);
    return data;
}

std::vector<uint8_t> PointData(const TIEImagingObject& object) {
    std::vector<uint8_t> data;
    // The count is written twice, and the parser reads the second copy at byte 4. Three points
    // give 8 + 24 = 32 bytes.
    AppendLE32(data, static_cast<uint32_t>(object.Points.size()));
    AppendLE32(data, static_cast<uint32_t>(object.Points.size()));
    for (const auto& point : object.Points) {
        AppendLE32(data, static_cast<uint32_t>(point.X));
        AppendLE32(data, static_cast<uint32_t>(point.Y));
    }
    return data;
}

std::vector<uint8_t> TextData(const TIEImagingObject& object) {
    std::vector<uint8_t> data;
    // A 16-byte head whose third word is the scale TakeText divides by and whose fourth is the
    // text length, then the text and a zero byte.
    for (const int32_t value : {0, 1000, kTextScaleBase / TIEImagingAnnot::kScreenDPI, static_cast<int32_t>(object.Text.size())}) {
        AppendLE32(data, static_cast<uint32_t>(value));
    }
    data.insert(data.end(), object.Text.begin(), object.Text.end());
    data.push_back(0);
    return data;
}

}  // namespace

TIEImagingObject::TIEImagingObject() = default;
TIEImagingObject::~TIEImagingObject() = default;

TIEImagingObject::TIEImagingObject(const TIEImagingObject& source)
    : Attributes(source.Attributes), Points(source.Points), Text(source.Text) {
    // The picture is duplicated with Assign, so each object owns its own.
    if (source.Image) {
        Image = std::make_unique<TIEBitmap>();
        Image->Assign(*source.Image);
    }
}

int32_t TIEImagingObject::MarkType() const { return static_cast<int32_t>(GetLE32(Attributes.data())); }

int32_t TIEImagingObject::FontHeight() const {
    // The font height is the little-endian word at byte 48 of the attributes.
    return static_cast<int32_t>(GetLE32(Attributes.data() + kFontHeightOffset));
}

void TIEImagingObject::SetFontHeight(int32_t height) {
    PutLE32(Attributes.data() + kFontHeightOffset, static_cast<uint32_t>(height));
}

void TIEImagingAnnot::Assign(const TIEImagingAnnot& source) {
    if (&source == this) return;
    Clear();
    for (const auto& object : source.Objects) Objects.push_back(std::make_unique<TIEImagingObject>(*object));
    Changed = source.Changed;
}

void TIEImagingAnnot::LoadFromBuffer(std::span<const uint8_t> buffer) {
    if (buffer.empty()) return;
    // Parsed marks are appended to Objects without clearing it; an empty buffer returns before
    // Changed is touched.
    TAnnotationParser(buffer).Parse(Objects);
    Changed = false;
}

std::vector<uint8_t> TIEImagingAnnot::SaveToBuffer() const {
    // No objects give an empty buffer rather than a bare header.
    if (Objects.empty()) return {};
    TAnnotationWriter writer;
    writer.TextBlock(rtDefaultBlock, "OiGroup", "0");
    writer.TextBlock(rtDefaultBlock, "OiIndex", "1");
    for (size_t index = 0; index < Objects.size(); ++index) {
        const TIEImagingObject& object = *Objects[index];
        writer.Attributes(object);
        const int32_t type = object.MarkType();
        if (type == imtImage) {
            // Picture marks store display settings, not points, under OiAnoDat.
            writer.Block(rtMarkBlock, "OiAnoDat", DisplayInfo());
            if (object.Image) writer.Block(rtMarkBlock, "OiDIB", IEBitmapToPackedDIB(*object.Image, 0, 0, 0, 0));
        }
        if (IsLineMark(type)) writer.Block(rtMarkBlock, "OiAnoDat", PointData(object));
        if (IsTextMark(type)) writer.Block(rtMarkBlock, "OiAnText", TextData(object));
        writer.TextBlock(rtMarkBlock, "OiGroup", "0");
        // Each mark ends with group 0 and its position in Objects as its index.
        writer.TextBlock(rtMarkBlock, "OiIndex", std::to_string(index));
    }
    return writer.Take();
}

}  // namespace vantrel
