#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class TIEBitmap;

// Image acquisition devices seen through the platform's acquisition service. There is none on
// this system: the device manager stays null, so no event is registered and no device listed.
class TIEWia {
public:
    TIEWia() = default;
    TIEWia(const TIEWia&) = delete;
    TIEWia& operator=(const TIEWia&) = delete;

    // Frees the device entries.
    void ClearDevices() { Devices.clear(); }

    bool HasDeviceManager() const { return false; }
    std::vector<std::string> Devices;
    std::function<void(TIEWia& sender)> OnItemsTreeUpdated;
    std::function<void(TIEWia& sender)> OnMultiItem;
    // Answers whether to go on.
    std::function<bool(TIEWia& sender, int percent)> OnProgress;
    TIEBitmap* ProcessingBitmap = nullptr;
    bool TakePicture = true;
    bool DeleteTakenPicture = false;
    std::string SaveTransferBufferAs;
    int32_t TransferFormat = 0;
    int32_t CurrentIndex = 0;
    // 1 item created, 2 item deleted, 3 tree updated; 0 before any event.
    uint8_t LastEvent = 0;
};

// The event callback of the acquisition service, holding its TIEWia.
class TWiaEventCallBack {
public:
    explicit TWiaEventCallBack(TIEWia* owner) : owner_(owner) {}
    // Records the event of a known identifier and fires the owner's OnItemsTreeUpdated; always
    // answers 0 (success).
    int32_t ImageEventCallback(std::string_view eventGuid);

private:
    TIEWia* owner_;
};

}  // namespace vantrel
