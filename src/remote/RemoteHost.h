#pragma once
// What the remote asks of the start-up form that holds it.
#include <cstdint>
#include <string>

namespace controls {
class MSComm;
}

namespace remote {

class RemoteHost {
public:
    // Opens the navigation screen (0 from the menu and the library, 1 from
    // the audio player).
    virtual void LoadGPS(int32_t Mode) = 0;
    // Unloads the start-up form, which closes the receivers and saves the
    // learnt time; the program then ends.
    virtual void UnloadStartUp() = 0;
    // The carrier-detect line of the receiver's port, which is also the
    // accessory port, moved.
    virtual void AccLineChanged(controls::MSComm& port) = 0;
    // The receiver is about to open `port`: the accessory watch lets go of it.
    virtual void ReleaseAccPort(int16_t port) = 0;
    // The receiver's port is closed again: the accessory line is watched as
    // the settings say.
    virtual void WatchAccLine() = 0;
    // A USB-UIRT code, from the driver's thread: posted to the loop.
    virtual void PostUSBUIRTCode(std::string code) = 0;

protected:
    ~RemoteHost() = default;
};

}  // namespace remote
