#pragma once
// Tells any number of shell controls when file systems are mounted or unmounted.
#include <QObject>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "controls/shell/mount_table.h"

namespace vantrel {

// The message the handler posts to itself, and the device events it carries in WParam.
inline constexpr int WM_RZDEVICECHANGE = 0x464;
inline constexpr intptr_t kDeviceArrival = 0x8000;
inline constexpr intptr_t kDeviceRemoveComplete = 0x8004;

struct TDeviceChangeMessage {
    int Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

class TQsDeviceChangeHandler;

// A control that wants device notices.
class TDeviceChangeSubscriber {
public:
    virtual ~TDeviceChangeSubscriber() = default;
    virtual void DeviceChanged(TQsDeviceChangeHandler& sender, TDeviceChangeMessage& message) = 0;
};

// A thread polls /proc/self/mountinfo; when the browsable mount points change it posts
// WM_RZDEVICECHANGE with kDeviceArrival or kDeviceRemoveComplete (one per mount point) to the
// handler, which calls its subscribers on the GUI thread.
class TQsDeviceChangeHandler : public QObject {
public:
    // Reads the mount table (ReadMountTable) as it stands and starts watching it.
    TQsDeviceChangeHandler();
    ~TQsDeviceChangeHandler() override;

    // Appends a subscriber; the same one may be added more than once.
    void Add(TDeviceChangeSubscriber* subscriber);
    // Removes the first entry of that subscriber; nothing when there is none.
    void Remove(TDeviceChangeSubscriber* subscriber);
    // When Active, calls the subscribers present at the start in order. A subscriber raising the
    // program's Error is shown as an error and the next one still runs; other exceptions pass.
    void Notify(TDeviceChangeMessage& message);
    // Makes the thread read the mount table again now (after a test installs another table).
    void Rescan();

    bool Active = true;

protected:
    bool event(QEvent* event) override;

private:
    void Execute();
    void CompareMounts();

    std::vector<TDeviceChangeSubscriber*> subscribers_;
    std::vector<std::string> mountPoints_;
    int wakeEvent_ = -1;
    int mountInfo_ = -1;
    std::atomic<bool> ending_{false};
    std::thread thread_;
};

// The process's one handler, made on first use (on the GUI thread).
TQsDeviceChangeHandler& DeviceChangeHandler();

}  // namespace vantrel
