#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/string_list.h"

namespace vantrel {

// Names of the video sample layouts a capture device offers.
inline constexpr std::array<std::string_view, 36> kIEDirectShowSubtypeNames = {
    "CLPL", "YUYV", "IYUV", "YVU9", "Y411", "Y41P", "YUY2", "YVYU", "UYVY", "Y211", "YV12", "CLJR",
    "IF09", "CPLA", "MJPG", "TVMJ", "WAKE", "CFCC", "IJPG", "Plum", "DVCS", "DVSD", "MDVF", "RGB1",
    "RGB4", "RGB8", "RGB565", "RGB555", "RGB24", "RGB32", "ARGB1555", "ARGB4444", "ARGB32", "AYUV", "AI44", "IA44"};

// Names of the analog video standards.
inline constexpr std::array<std::string_view, 20> kIEDirectShowVideoStandardNames = {
    "None",    "NTSC_M",  "NTSC_M_J", "NTSC_433", "PAL_B",   "PAL_D",    "PAL_H",   "PAL_I",    "PAL_M",  "PAL_N",
    "PAL_60",  "SECAM_B", "SECAM_D",  "SECAM_G",  "SECAM_H", "SECAM_K",  "SECAM_K1", "SECAM_L", "SECAM_L1", "PAL_N_COMBO"};

// The window messages a component asks for: a new frame and a capture graph event.
inline constexpr uint32_t kIEDirectShowNewFrameMessage = 8025;
inline constexpr uint32_t kIEDirectShowEventMessage = 8026;

// A video capture set-up. No capture graph is ever built on this system: the device lists stay
// empty, the graph is never running and notification settings are only stored.
class TIEDirectShow {
public:
    TIEDirectShow() = default;
    ~TIEDirectShow();
    TIEDirectShow(const TIEDirectShow&) = delete;
    TIEDirectShow& operator=(const TIEDirectShow&) = delete;

    // Stops the graph when it runs and releases it.
    void Disconnect();
    void ClearItems();
    bool IsGraphBuilt() const { return false; }
    // 0 stopped (no graph).
    uint8_t GetGraphState() const { return 0; }
    void SetNotifyWindow(uintptr_t window, uint32_t newFrameMessage, uint32_t eventMessage);

    TStringList VideoInputs;
    TStringList AudioInputs;
    TStringList VideoFormats;
    TStringList VideoInputSources;
    TStringList Items;
    TStringList Tuners;
    std::string VideoInput;
    std::string AudioInput;
    bool Running = false;
    uintptr_t NotifyWindow = 0;
    uint32_t NewFrameMessage = 0;
    uint32_t EventMessage = 0;
};

}  // namespace vantrel
