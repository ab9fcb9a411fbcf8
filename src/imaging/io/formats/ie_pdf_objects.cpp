/*
 * Writes PDF objects in their text syntax. WriteToStream records each object's starting position
 * in Offset and then calls the subclass's WriteSyntax. Containers call WriteToStream on their
 * items, so nested objects get offsets too. Dictionaries keep their entries in a vector, and a
 * stream object brings its Length entry in line with its data on each write.
 */
#include "imaging/io/formats/ie_pdf_objects.h"

#include <algorithm>
#include <charconv>

#include "imaging/model/ie_stream_text.h"

namespace vantrel {

void TIEPDFObject::WriteToStream(TStream& stream) {
    // The position is narrowed to int32_t and taken before any syntax, so it marks the object's
    // first byte.
    Offset = static_cast<int32_t>(stream.Position());
    WriteSyntax(stream);
}

void TIEPDFRefObject::WriteSyntax(TStream& stream) {
    // Indirect reference syntax: object 7, generation 0 gives "7 0 R".
    IEWriteTextToStream(stream, std::to_string(Number) + " " + std::to_string(Generation) + " R");
}

void TIEPDFBooleanObject::WriteSyntax(TStream& stream) {
    IEWriteTextToStream(stream, Value ? "true" : "false");
}

void TIEPDFNumericObject::WriteSyntax(TStream& stream) {
    char text[32];
    // std::to_chars gives the shortest text that reads back as the same double: 612.0 prints as
    // 612 and 0.5 as 0.5.
    const auto result = std::to_chars(text, text + sizeof text, Value);
    IEWriteTextToStream(stream, std::string_view(text, static_cast<size_t>(result.ptr - text)));
}

void TIEPDFStringObject::WriteSyntax(TStream& stream) {
    std::string out = "(";
    for (const char c : Text) {
        switch (c) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '(': out += "\\("; break;
            case ')': out += "\\)"; break;
            case '\\': out += "\\\\"; break;
            // Other bytes, non-ASCII included, pass through unchanged.
            default: out += c;
        }
    }
    out += ')';
    IEWriteTextToStream(stream, out);
}

void TIEPDFNameObject::WriteSyntax(TStream& stream) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "/";
    for (const char c : Name) {
        const auto byte = static_cast<uint8_t>(c);
        // Printable ASCII stays as is; a space (0x20) becomes #20 and byte 0xE9 becomes #E9.
        if (byte >= '!' && byte <= '~') {
            out += c;
        } else {
            out += '#';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    IEWriteTextToStream(stream, out);
}

void TIEPDFArrayObject::WriteSyntax(TStream& stream) {
    IEWriteTextToStream(stream, "[");
    for (const auto& item : Items) {
        item->WriteToStream(stream);
        // Each item is followed by a space, so items 1 and 2 are written as "[1 2 ]".
        IEWriteTextToStream(stream, " ");
    }
    IEWriteTextToStream(stream, "]");
}

void TIEPDFDictionaryObject::Set(const std::string& key, TIEPDFObjectPtr value) {
    // Linear search by key; a match is replaced in place, so its position in the output is kept.
    const auto entry = std::find_if(Entries.begin(), Entries.end(), [&](const TEntry& e) { return e.first == key; });
    if (entry != Entries.end()) {
        entry->second = std::move(value);
    } else {
        Entries.emplace_back(key, std::move(value));
    }
}

void TIEPDFDictionaryObject::Insert(size_t index, const std::string& key, TIEPDFObjectPtr value) {
    // An index past the end appends; existing keys are not looked up, so Insert can add a second
    // entry with the same key.
    Entries.emplace(Entries.begin() + static_cast<std::ptrdiff_t>(std::min(index, Entries.size())), key,
                    std::move(value));
}

TIEPDFObjectPtr TIEPDFDictionaryObject::Find(const std::string& key) const {
    for (const auto& [name, value] : Entries) {
        // Returns the first entry with the key, or nullptr when there is none.
        if (name == key) return value;
    }
    return nullptr;
}

void TIEPDFDictionaryObject::WriteSyntax(TStream& stream) {
    IEWriteTextToStream(stream, "<< ");
    for (const auto& [key, value] : Entries) {
        // Keys are written as they are after a slash; each entry ends with a newline.
        IEWriteTextToStream(stream, "/" + key + " ");
        value->WriteToStream(stream);
        IEWriteTextToStream(stream, "\n");
    }
    IEWriteTextToStream(stream, ">>");
}

TIEPDFStreamObject::TIEPDFStreamObject() : TIEPDFStreamObject(std::vector<uint8_t>{}) {}

TIEPDFStreamObject::TIEPDFStreamObject(std::vector<uint8_t> data)
    : Data(std::move(data)), Dictionary(std::make_shared<TIEPDFDictionaryObject>()) {
    // Adding Length now puts it first in insertion order, and later Set calls replace it in place.
    Dictionary->Set("Length", IEPDFNumber(0));
}

void TIEPDFStreamObject::WriteSyntax(TStream& stream) {
    // Refreshed from the data just before writing, e.g. 1024 bytes give /Length 1024.
    Dictionary->Set("Length", IEPDFNumber(static_cast<double>(Data.size())));
    Dictionary->WriteToStream(stream);
    IEWriteTextToStream(stream, "\nstream\n");
    // The data goes out as raw bytes between the keywords.
    stream.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
    IEWriteTextToStream(stream, "\nendstream");
}

TIEPDFObjectPtr IEPDFName(const std::string& name) { return std::make_shared<TIEPDFNameObject>(name); }

TIEPDFObjectPtr IEPDFNumber(double value) { return std::make_shared<TIEPDFNumericObject>(value); }

// The generation is always 0.
TIEPDFObjectPtr IEPDFRef(int32_t number) { return std::make_shared<TIEPDFRefObject>(number, 0); }

}  // namespace vantrel
