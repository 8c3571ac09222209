/*
 * Fills the shared settings store from the settings file, one value per statement. LoadSettings
 * builds small readers on top of ReadINI, and each assignment and each correction goes through
 * step, so one that throws costs a single value and not the rest of the load. A correction is a
 * statement of its own after the read it belongs to; it therefore also runs when that read failed,
 * and then judges whatever the variable held before. The order within such a pair matters, while
 * most other reads do not depend on each other.
 */
#include "core/settingsloader.h"

#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"

namespace core {

namespace {

// Each statement runs on its own: an error skips it and the next one runs.
template <typename Statement>
void step(Statement&& statement) {
    // attempt hands back the error, if there was one; step drops it, so LoadSettings neither stops
    // nor tells its caller that a key failed.
    attempt(std::forward<Statement>(statement));
}

// Replaces a name that is empty or is the bare extension with nothing before it. Any other text is
// kept as it is, without a check that such a skin exists.
void defaultSkin(std::string& skin) {
    if (skin.empty() || skin == ".skn") {
        skin = "Zoveze.skn";
    }
}

}  // namespace

void LoadSettings() {
    // A reference into the store, not a copy: each statement below takes effect at once, and a
    // load that skips some keys still leaves the others set.
    Settings& s = settings();
    const std::string file = settingsFile();
    // The folder keys name the file as the settings screens do.
    const std::string folderFile = appFile("Settings.ini");
    // `type` only chooses how ReadINI reads the value; the conversion to the field's own type
    // follows at the call, and either part may throw inside its step.
    auto read = [&](const char* section, const char* key, int32_t type) {
        return ReadINI(file, section, key, type);
    };
    auto flag = [&](const char* section, const char* key) {
        return read(section, key, iniBoolean).toBoolean();
    };
    auto text = [&](const char* section, const char* key) { return read(section, key, iniText).toString(); };

    // The right side is evaluated before the assignment, so an error while reading or converting
    // leaves the field untouched. The same holds for the other reads below.
    step([&] { s.UseScaling = flag("main", "UseScaling"); });
    step([&] { s.EXTGPSexeName = text("GPS", "EXTGPSexeName"); });
    step([&] { s.hideGPSTitleBar = flag("GPS", "hideGPSTitleBar"); });
    step([&] { s.GPSModule = read("GPS", "GPSModule", iniLong).toInteger(); });
    step([&] {
        // Modules 0 to 3 are accepted; 4 or -1 falls back to 0.
        if (s.GPSModule > 3 || s.GPSModule < 0) {
            s.GPSModule = 0;
        }
    });
    // Stored as the Variant that was read, without a conversion to a number, which is why the
    // check below has to convert it itself.
    step([&] { s.SearchesToSave = read("main", "SearchesToSave", iniLong); });
    step([&] {
        if (s.SearchesToSave.toDouble() <= 0) {
            s.SearchesToSave = runtime::Variant(int16_t{5});
        }
    });
    step([&] { s.Use3Dmaps = flag("GPS", "Use3Dmaps"); });
    step([&] { s.CleanMenu = flag("main", "CleanMenu"); });
    step([&] { s.MouseFunction = read("main", "MouseFunction", iniLong).toLong(); });
    step([&] { s.MouseIncrement = read("main", "MouseIncrement", iniLong).toLong(); });
    step([&] { s.RemoteStatus = flag("remote", "status"); });
    step([&] { s.ShutDownMode = read("PowerOptions", "ShutDownMode", iniLong).toLong(); });
    step([&] { s.DoResume = flag("main", "DoResume"); });
    step([&] { s.ShowSelBar = flag("main", "ShowSelBar"); });
    step([&] { s.UseDelay = flag("main", "UseDelay"); });
    step([&] { s.bTSModeEnabled = flag("main", "bTSModeEnabled"); });
    step([&] { s.HighQBlit = flag("main", "HighQBlit"); });
    step([&] { s.alwaysontop = flag("main", "alwaysontop"); });
    step([&] { s.UseAnimation = flag("main", "UseAnimation"); });
    step([&] { s.hidemouse = flag("main", "hidemouse"); });
    step([&] { s.MovShowBar = flag("main", "MovShowBar"); });
    // Read as an integer but kept as text, so the field holds the number's string form.
    step([&] { s.ListSpacing = read("main", "ListSpacing", iniInteger).toString(); });
    step([&] { s.AdjMainVol = flag("main", "AdjMainVol"); });
    step([&] { s.LoadtoMP3 = flag("main", "LoadtoMP3"); });
    step([&] { s.UseBrowseHistory = flag("main", "UseBrowseHistory"); });
    step([&] { s.AudioExtensions = text("audio_player", "AudioExtensions"); });
    step([&] { s.ShowElapsedTime = flag("audio_player", "ShowElapsedTime"); });
    step([&] { s.VideoExtensions = text("video_player", "VideoExtensions"); });
    step([&] { s.RemoteComPort = read("remote", "comport", iniInteger).toInteger(); });
    step([&] { s.RemoteSpeed = read("remote", "speed", iniInteger).toLong(); });
    step([&] { s.RemoteDelay = read("remote", "delay", iniInteger).toLong(); });
    // The flag is wrapped in a Variant to get the runtime's text for a Boolean: this field is a
    // string, unlike the other flags.
    step([&] { s.UseCIMR = runtime::Variant(flag("remote", "creative")).toString(); });
    // ReadINI is called directly here and for the next key because `read` is bound to the other
    // path.
    step([&] { s.MediaDir = ReadINI(folderFile, "main", "MediaDir", iniText).toString(); });
    step([&] { s.PlayListDir = ReadINI(folderFile, "main", "PlaylistDir", iniText).toString(); });
    step([&] { s.currentplaylist = text("audio_player", "currentplaylist"); });
    step([&] { s.ShowClock = flag("main", "ShowClock"); });
    step([&] { s.safevolume = flag("main", "safevolume"); });
    step([&] { s.safevol_value = read("main", "safevol_value", iniInteger).toInteger(); });
    step([&] {
        // Only an exact 0 is replaced; any other number is kept.
        if (s.safevol_value == 0) {
            s.safevol_value = 36;
        }
    });
    step([&] { s.AutoDimScreen = flag("main", "AutoDimScreen"); });
    step([&] { s.CurrentSkin = text("main", "CurrentSkin"); });
    // Has to come after the read of the same field, which would otherwise overwrite the default.
    // The same goes for CurrentNTSkin.
    step([&] { defaultSkin(s.CurrentSkin); });
    step([&] { s.CurrentNTSkin = text("main", "CurrentNTSkin"); });
    step([&] { defaultSkin(s.CurrentNTSkin); });
    step([&] { s.Time1 = text("main", "Time1"); });
    step([&] { s.Time2 = text("main", "Time2"); });
    step([&] { s.TopNewCount = read("main", "TopNewCount", iniInteger).toInteger(); });
    step([&] { s.CDDriveLetter = text("main", "CDDriveLetter"); });
    step([&] { s.SortByFilename = flag("main", "SortByFilename"); });
    step([&] { s.minfreq = read("dlink_tuner", "minfreq", iniDouble).toDouble(); });
    step([&] { s.frequencyincr = read("dlink_tuner", "frequencyincr", iniSingle).toSingle(); });
    step([&] {
        // Written as a negated range so that a NaN, which fails both comparisons, is replaced too.
        // 0.05 and 0.5 become 0.2, and 0.15 stays. The bounds are single-precision like the value
        // from toSingle: 0.2 as a single lies slightly above 0.2 as a double.
        if (!(s.frequencyincr >= 0.1f && s.frequencyincr <= 0.2f)) {
            s.frequencyincr = 0.2f;
        }
    });
    step([&] {
        // 0 and 87.5 are both raised to 87.7, while 88.1 stays.
        if (s.minfreq == 0 || s.minfreq < 87.7) {
            s.minfreq = 87.7;
        }
    });
    step([&] { s.maxfreq = read("dlink_tuner", "maxfreq", iniDouble).toDouble(); });
    step([&] {
        // Here the test for 0 is needed, since 0 is not above the limit: 0 and 108.1 both become
        // 107.9, while 98.5 stays.
        if (s.maxfreq == 0 || s.maxfreq > 107.9) {
            s.maxfreq = 107.9;
        }
    });
    step([&] { s.TSRepeatVal = read("main", "TSRepeatVal", iniLong).toInteger(); });
    step([&] { s.manualdb = flag("main", "manualdb"); });
    step([&] { s.AppSize = read("main", "AppSize", iniLong).toLong(); });
    step([&] { s.AppSizeCustomX = read("main", "AppSizeCustomX", iniLong).toLong(); });
    step([&] { s.AppSizeCustomY = read("main", "AppSizeCustomY", iniLong).toLong(); });
    step([&] { s.UseSplitVolume = flag("main", "UseSplitVolume"); });
    // Both tuners use the key names "audio_input" and "enabled"; only the section tells them
    // apart.
    step([&] { s.DlinkAudioInput = read("dlink_tuner", "audio_input", iniLong).toInteger(); });
    step([&] { s.XMAudioInput = read("xmpcr_tuner", "audio_input", iniLong).toInteger(); });
    step([&] { s.DlinkEnabled = flag("dlink_tuner", "enabled"); });
    step([&] { s.XMEnabled = flag("xmpcr_tuner", "enabled"); });
    step([&] { s.showXMTime = flag("xmpcr_tuner", "showXMTime"); });
    step([&] { s.XMDataLogging = flag("xmpcr_tuner", "XMDataLogging"); });
    step([&] { s.hideXMChanNo = flag("xmpcr_tuner", "hideXMChanNo"); });
    step([&] { s.mutespeed = read("main", "mutespeed", iniInteger).toLong(); });
    step([&] { s.numberedList = flag("audio_player", "numberedList"); });
    step([&] { s.hideDupeArtist = flag("audio_player", "hideDupeArtist"); });
    step([&] { s.accSensePort = read("AccControl", "accSensePort", iniInteger).toInteger(); });
    step([&] { s.accOffDelay = read("AccControl", "accOffDelay", iniLong).toLong(); });
    step([&] { s.ExtGPSexeParams = text("GPS", "ExtGPSexeParams"); });
}

}  // namespace core
