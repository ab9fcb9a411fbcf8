#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// One PDF object. Each writes its own syntax, without terminators, and first remembers where
// it starts. Containers share their items, so an object may sit in a document list and in a
// dictionary at once.
class TIEPDFObject {
public:
    virtual ~TIEPDFObject() = default;
    void WriteToStream(TStream& stream);

    int32_t ObjectNumber = 0;  // 0 for direct objects
    int32_t Offset = 0;        // where the object was last written

protected:
    virtual void WriteSyntax(TStream& stream) = 0;
};

using TIEPDFObjectPtr = std::shared_ptr<TIEPDFObject>;

class TIEPDFRefObject : public TIEPDFObject {
public:
    TIEPDFRefObject(int32_t number, int32_t generation) : Number(number), Generation(generation) {}
    int32_t Number;
    int32_t Generation;

protected:
    void WriteSyntax(TStream& stream) override;
};

class TIEPDFBooleanObject : public TIEPDFObject {
public:
    explicit TIEPDFBooleanObject(bool value) : Value(value) {}
    bool Value;

protected:
    void WriteSyntax(TStream& stream) override;
};

class TIEPDFNumericObject : public TIEPDFObject {
public:
    explicit TIEPDFNumericObject(double value) : Value(value) {}
    double Value;

protected:
    void WriteSyntax(TStream& stream) override;
};

// A literal string: the text in parentheses, the control characters, parentheses and
// backslash escaped.
class TIEPDFStringObject : public TIEPDFObject {
public:
    explicit TIEPDFStringObject(std::string text) : Text(std::move(text)) {}
    std::string Text;

protected:
    void WriteSyntax(TStream& stream) override;
};

// A name: "/" and the name, bytes outside "!".."~" as "#" and two hexadecimal digits.
class TIEPDFNameObject : public TIEPDFObject {
public:
    explicit TIEPDFNameObject(std::string name) : Name(std::move(name)) {}
    std::string Name;

protected:
    void WriteSyntax(TStream& stream) override;
};

class TIEPDFArrayObject : public TIEPDFObject {
public:
    std::vector<TIEPDFObjectPtr> Items;

protected:
    void WriteSyntax(TStream& stream) override;
};

// Entries keep their insertion order.
class TIEPDFDictionaryObject : public TIEPDFObject {
public:
    using TEntry = std::pair<std::string, TIEPDFObjectPtr>;

    // Replaces the value of an existing key, else appends the entry.
    void Set(const std::string& key, TIEPDFObjectPtr value);
    void Insert(size_t index, const std::string& key, TIEPDFObjectPtr value);
    TIEPDFObjectPtr Find(const std::string& key) const;

    std::vector<TEntry> Entries;

protected:
    void WriteSyntax(TStream& stream) override;
};

// A stream: its dictionary (holding "Length" from the start, updated to the data size on
// writing), then the data between "stream" and "endstream".
class TIEPDFStreamObject : public TIEPDFObject {
public:
    TIEPDFStreamObject();
    explicit TIEPDFStreamObject(std::vector<uint8_t> data);

    std::vector<uint8_t> Data;
    std::shared_ptr<TIEPDFDictionaryObject> Dictionary;

protected:
    void WriteSyntax(TStream& stream) override;
};

// Shorthands for building dictionaries.
TIEPDFObjectPtr IEPDFName(const std::string& name);
TIEPDFObjectPtr IEPDFNumber(double value);
TIEPDFObjectPtr IEPDFRef(int32_t number);

}  // namespace vantrel
