#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

namespace event {
class EventLoop;
}

namespace core {

// The Winamp controller: the front end's only client of the audio player
// program dxamp, which stands in the program folder where winamp.exe stood
// and owns the window of class "Winamp v1.x". Every request is one
// synchronous window message to `hWndWinAMP`; a window that does not answer
// within the message layer's bound (2 s) answers 0, as a gone one does.
class cWinamp {
public:
    // `loop` is the front end's loop, pumped while the track length is polled.
    explicit cWinamp(event::EventLoop& loop);
    // Empties the play list, stops and closes the player.
    ~cWinamp();
    cWinamp(const cWinamp&) = delete;
    cWinamp& operator=(const cWinamp&) = delete;

    // The window requests go to; 0 until a search has found one.
    int32_t hWndWinAMP = 0;

    void WinAMP_FF();
    std::string WinAmp_GetBitRate();
    void WinAMP_RW();
    void WinAMP_SetEQValue(int32_t EQ_Index, int32_t EQ_Value);
    void WinAMP_SetPreAmpValue(int32_t PreAmp_Value);
    void WinAMP_ClearPlaylist();
    bool WinAMP_FindWindow();
    int32_t WinAMP_GetHwnd();
    std::string WinAMP_GetStatus();
    int32_t WinAMP_GetTrackPosition();
    int32_t WinAMP_GetEQValue(int32_t EQ_Index);
    int32_t WinAMP_GetPreAmpValue();
    void WinAMP_SeekToPosition(int32_t PositionInSec);
    void WinAMP_SetVolume(int32_t VolumeValue);
    void WinAMP_SetBalance(int32_t BalanceValue);
    // Polls while the player opens the track: at most 101 requests in 5 s,
    // none after one that went unanswered.
    int32_t WinAMP_GetTrackLength();
    std::string WinAMP_GetVersion();
    void WinAMP_SCM(int32_t CommandMessage);
    void WinAMP_loadtracknum(int32_t Track);
    int32_t WinAMP_gettracknum();
    bool WinAMP_Start();
    bool WinAMP_OpenFile(const std::string& strFileName);
    runtime::Variant WinAMP_setvol(int32_t Volume);

private:
    // One request (WM_USER, data, id) to hWndWinAMP.
    int32_t request(int32_t data, int32_t id);

    event::EventLoop& loop_;
};

// The player program in the program folder.
inline constexpr const char* kPlayerProgram = "dxamp";

}  // namespace core
