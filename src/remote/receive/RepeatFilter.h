#pragma once
// Decides for each frame of the serial and USB-UIRT receivers whether it is
// a new press, an auto-repeat of a held button to accept, or a repeat to drop.
#include <string>

namespace remote {

struct RemoteFields;

class RepeatFilter {
public:
    // Runs on code text C at `now` (seconds): an accepted code goes into
    // RemoteBuffer. A drop may shorten the learnt frame interval.
    void Run(const std::string& C, double now, RemoteFields& f);

    // The end of every receive event.
    void EndEvent() { RemoteFastRepeat = false; }

private:
    std::string LastRemoteCode;
    bool RemoteRepeating = false;
    bool RemoteFastRepeat = false;
};

}  // namespace remote
