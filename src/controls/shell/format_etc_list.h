#pragma once
// The list of formats a shell data object offers, and its enumerator, with the platform's result
// codes.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vantrel {

// Result codes.
inline constexpr int32_t kResultOk = 0;
inline constexpr int32_t kResultFalse = 1;
inline constexpr int32_t kResultNotImplemented = static_cast<int32_t>(0x80004001);
inline constexpr int32_t kResultOutOfMemory = static_cast<int32_t>(0x8007000E);
inline constexpr int32_t kResultInvalidFormat = static_cast<int32_t>(0x80040064);
inline constexpr int32_t kResultInvalidMedium = static_cast<int32_t>(0x80040069);
inline constexpr int32_t kResultAdviseNotSupported = static_cast<int32_t>(0x80040003);

// Aspect and medium values.
inline constexpr uint32_t kAspectContent = 1;
inline constexpr uint32_t kMediumGlobalMemory = 1;

// A format descriptor: clipboard format, target device (empty for none), aspect, index, media.
struct TFormatEtc {
    uint16_t cfFormat = 0;
    std::vector<uint8_t> targetDevice;
    uint32_t dwAspect = kAspectContent;
    int32_t lindex = -1;
    uint32_t tymed = kMediumGlobalMemory;
    friend bool operator==(const TFormatEtc&, const TFormatEtc&) = default;
};

class TQsFormatEtcList_IEnumFormatEtc;

class TQsFormatEtcList : public std::enable_shared_from_this<TQsFormatEtcList> {
public:
    // Appends one entry per format: no target device, content aspect, index -1, global memory.
    void Add(std::span<const uint16_t> formats);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const TFormatEtc& Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    // kResultOk when an entry has the format and shares a medium with the request;
    // kResultInvalidMedium for the format without a shared medium; kResultInvalidFormat for another
    // aspect or an unknown format.
    int32_t QueryFormat(const TFormatEtc& format) const;
    // An enumerator at the start of this list (which must be held by a shared_ptr).
    std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc> CreateEnumerator() const;

private:
    std::vector<TFormatEtc> items_;
};

class TQsFormatEtcList_IEnumFormatEtc {
public:
    TQsFormatEtcList_IEnumFormatEtc(std::shared_ptr<const TQsFormatEtcList> list, int cursor)
        : list_(std::move(list)), cursor_(cursor) {}

    // Appends up to Count entries from the cursor to Items and moves on; Fetched (when given)
    // gets how many. kResultOk when Count entries came, else kResultFalse.
    int32_t Next(int count, std::vector<TFormatEtc>& items, int* fetched);
    // kResultOk after moving N entries on; kResultFalse with the cursor at the end when fewer remain.
    int32_t Skip(int count);
    int32_t Reset();
    // A new enumerator over the same list at the same place.
    std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc> Clone() const;

private:
    std::shared_ptr<const TQsFormatEtcList> list_;
    int cursor_;
};

}  // namespace vantrel
