#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/Process.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Picture.h"

namespace core {

// One XM channel of the channel table.
struct XMChannel {
    std::string ChanName;
    std::string ChanArtist;
    std::string ChanTitle;
    std::string ChanCategory;
    bool ChanValid = false;
    runtime::Date LastUpdate;
};

// One program started from the launcher, or one window found.
struct ExtAppInfo {
    int32_t ProcessID = 0;
    int32_t MainWnd = 0;
    std::vector<int32_t> WindowHandles;
    bool Maximize = false;
    std::string CommandLine;
    std::string WindowTitle;
    int32_t BarCorner = 0;
    // The started process as it was (its id is reused once it ends, this is
    // not); nullopt for a window found.
    std::optional<process::Identity> Program;
};

// The settings store: the program-wide variables that every screen reads and
// writes directly. Mirrors of settings.ini are filled by LoadSettings, the
// key codes by the key-map loaders, the skin values by the skin loader; the
// run-time state is kept by its owners and never saved.
struct Settings {
    // --- Mirrors of settings.ini, in the loader's order ---
    bool UseScaling = false;
    std::string EXTGPSexeName;
    bool hideGPSTitleBar = false;
    int16_t GPSModule = 0;
    runtime::Variant SearchesToSave;
    bool Use3Dmaps = false;
    bool CleanMenu = false;
    int32_t MouseFunction = 0;
    int32_t MouseIncrement = 0;
    bool RemoteStatus = false;
    int32_t ShutDownMode = 0;
    bool DoResume = false;
    bool ShowSelBar = false;
    bool UseDelay = false;  // the start-up form's field
    bool bTSModeEnabled = false;
    bool HighQBlit = false;
    bool alwaysontop = false;
    bool UseAnimation = false;
    bool hidemouse = false;
    bool MovShowBar = false;
    std::string ListSpacing;
    bool AdjMainVol = false;
    bool LoadtoMP3 = false;
    bool UseBrowseHistory = false;
    std::string AudioExtensions;
    bool ShowElapsedTime = false;
    std::string VideoExtensions;
    int16_t RemoteComPort = 0;
    int32_t RemoteSpeed = 0;
    int32_t RemoteDelay = 0;
    std::string UseCIMR;  // the remote settings page's field: "True" or "False"
    std::string MediaDir;
    std::string PlayListDir;
    std::string currentplaylist;
    bool ShowClock = false;
    bool safevolume = false;
    int16_t safevol_value = 0;
    bool AutoDimScreen = false;
    std::string CurrentSkin;
    std::string CurrentNTSkin;
    std::string Time1;
    std::string Time2;
    int16_t TopNewCount = 0;
    std::string CDDriveLetter;
    bool SortByFilename = false;
    double minfreq = 0;
    float frequencyincr = 0;
    double maxfreq = 0;
    int16_t TSRepeatVal = 0;
    bool manualdb = false;
    int32_t AppSize = 0;
    int32_t AppSizeCustomX = 0;
    int32_t AppSizeCustomY = 0;
    bool UseSplitVolume = false;
    int16_t DlinkAudioInput = 0;
    int16_t XMAudioInput = 0;
    bool DlinkEnabled = false;
    bool XMEnabled = false;
    bool showXMTime = false;
    bool XMDataLogging = false;
    bool hideXMChanNo = false;
    int32_t mutespeed = 0;
    bool numberedList = false;
    bool hideDupeArtist = false;
    int16_t accSensePort = 0;
    int32_t accOffDelay = 0;
    std::string ExtGPSexeParams;

    // --- Settings values set elsewhere ---
    bool Setup = false;
    int32_t FirstRadioType = 0;
    std::vector<std::string> AudioExt;
    std::vector<std::string> VideoExt;
    std::vector<std::string> CDDrives;
    bool CDDriveValid = false;
    std::string ActiveSkin;
    std::string DecimalSeparator;
    bool IsWinNT = false;

    // --- Key codes of kb.ini ---
    std::string kbOk, kbQuit, kbVup, kbVdown, kbUp, kbDown, kbForward, kbBack, kbMute, kbSWMP, kbShuffle,
        kbStartvis, kbpageup, kbpagedown, kbPlay, kbPause, kbFF, kbREW, kbSearch, kbAddfav, kbMP3toRadio,
        kbGps, kbPower;
    // --- Key codes of keys.ini ---
    std::string irOk, irQuit, irVup, irVdown, irUp, irDown, irForward, irBack, irMute, irSWMP, irShuffle,
        irStartvis, irpageup, irpagedown, irPlay, irPause, irFF, irREW, IRSearch, irAddFav, irMP3toRadio,
        irShowGPS, irPOWER;

    // --- Run-time state ---
    std::string CurrentForm;
    bool IsBusy = false;
    int16_t DBStatus = 0;
    bool UpdateDBRequested = false;
    bool AppReady = false;
    bool IsSuspending = false;
    bool SafeVolumeApplied = false;
    bool VideoSafeVolumeApplied = false;
    std::string CurrentBrowseDir;
    int16_t SwappedFrom = 0;
    bool CDReady = false;
    bool FMRadioOn = false;
    int32_t VolumeStep = 0;
    int32_t LastVolume = 0;
    std::string RemoteBuffer;
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    int32_t ScreenWidthTwips = 0;
    int32_t ScreenHeightTwips = 0;
    runtime::Variant TwipsPerPixelX;
    runtime::Variant TwipsPerPixelY;
    int32_t hKeyboardHook = 0;
    std::vector<ExtAppInfo> LaunchedApps;
    std::vector<XMChannel> XMChannels;

    // --- Skin values ---
    std::string BGmainmenu, BGplaylist, BGplaymp3, BGFM, BGGPSSTD, BGGPSMUSIC;
    int32_t ClockForegroundClr = 0, ClockBackgroundClr = 0, HeadingBarForegroundClr = 0,
            HeadingBarBackgroundClr = 0, ListForegroundClr = 0, ListSelectedBackgroundClr = 0,
            OutlineBoxClr = 0, PlayListFolderClr = 0, ListTextSelectedClr = 0, currentsongclr = 0,
            LineClr = 0, OSKTextClr = 0, OSKBGClr = 0, OSKSelBoxClr = 0, OSKSearchTextClr = 0,
            ListTitleClr = 0, ListTitleSelectedClr = 0;
    std::string clockfontname, headingbarfontname, Listtextfontname, Titlefontname, artistfontname;
    bool clockfontbold = false, headingbarfontbold = false, Listtextfontbold = false, Titlefontbold = false,
         artistfontbold = false;
    bool clockfontitalic = false, headingbarfontitalic = false, Listtextfontitalic = false,
         Titlefontitalic = false, artistfontitalic = false;
    int32_t clockfontsize = 0, headingbarfontsize = 0, Listtextfontsize = 0, Titlefontsize = 0,
            artistfontsize = 0;
    float ScaleFactorX = 0;
    float ScaleFactorY = 0;
    // The touch lists' paging arrows of the skin, loaded by the main menu's
    // layout; none until then.
    ui::Picture ArrowUpPic;
    ui::Picture ArrowDownPic;
};

// The program's one settings store.
Settings& settings();

// Back to the values at program start (for tests).
void resetSettings();

}  // namespace core
