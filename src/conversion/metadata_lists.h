#pragma once
#include <cstdint>
#include <vector>

#include "platform/stream.h"

// The conversion core's own metadata holders for the codecs. The imaging library has classes of
// the same names with other behaviour; these live in vantrel::conversion to keep the two apart.
namespace vantrel::conversion {

// Marker codes kept by TIEMarkerList.
constexpr uint8_t kMarkerApp0 = 224;  // APP0..APP15 are 224..239
constexpr uint8_t kMarkerCom = 254;

// The APPn and COM markers of a JPEG file: each a code and a copy of its payload.
class TIEMarkerList {
public:
    int GetCount() const { return static_cast<int>(types_.size()); }
    // Index must lie in 0..GetCount()-1 (std::out_of_range otherwise).
    const uint8_t* GetMarkerData(int index) const;
    uint8_t GetMarkerType(int index) const;
    int GetMarkerLength(int index) const;
    // First marker with the code, -1 when none.
    int IndexOf(uint8_t markerType) const;
    // Appends a copy of length bytes; the length is taken modulo 65536 as a marker holds at most
    // that much.
    void AddMarker(uint8_t markerType, const uint8_t* data, int length);
    void SetMarker(int index, uint8_t markerType, const uint8_t* data, int length);
    void Clear();

private:
    std::vector<std::vector<uint8_t>> payloads_;
    std::vector<uint8_t> types_;
};

// One IPTC data set: record and data-set numbers with a copy of its bytes.
struct TIPTCItem {
    int32_t RecordNo = 0;
    int32_t DataSetNo = 0;
    std::vector<uint8_t> Data;
};

// The IPTC records of an APP13 block.
class TIEIPTCInfoList {
public:
    int GetCount() const { return static_cast<int>(items_.size()); }
    const TIPTCItem& GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
    bool Changed() const { return changed_; }

    // Appends a copy of the data; returns the new index.
    int AddItem(int32_t recordNo, int32_t dataSetNo, const uint8_t* data, int length);
    void Clear();
    // Parses IPTC-IIM records from the first 0x1C byte on; a record that does not fit the buffer
    // ends the parse, keeping the records before it.
    void LoadFromBuffer(const uint8_t* data, int length);

private:
    std::vector<TIPTCItem> items_;
    bool changed_ = false;
};

// One 12-byte entry of a TIFF-style tag directory.
struct TTagEntry {
    uint16_t Tag = 0;
    uint16_t Type = 0;
    uint32_t Count = 0;
    uint32_t ValueOrOffset = 0;
};

// A TIFF-style tag directory (the Exif maker note) held in its own little-endian stream.
class TIETagsHandler {
public:
    TMemoryStream& Stream() { return stream_; }
    const TMemoryStream& Stream() const { return stream_; }
    bool LittleEndian() const { return true; }
    int32_t BasePosition() const { return 0; }
    int GetEntryCount() const { return static_cast<int>(entries_.size()); }
    const TTagEntry& GetEntry(int index) const { return entries_.at(static_cast<size_t>(index)); }

    // Loads the directory from the start of the stream: a 16-bit count, then the entries. Only
    // the entries the stream holds are loaded; an empty stream gives no entries.
    void ReadTags();

private:
    TMemoryStream stream_;
    std::vector<TTagEntry> entries_;
};

}  // namespace vantrel::conversion
