/*
 * Builds the default text of three ini files in memory and writes each over whatever the program
 * folder holds. Text and writing are separate: the Default...Text functions touch no file, and
 * each Make... function passes one result to writeWhole. The program folder must be set before a
 * Make... function runs, since it decides where the file goes and, for winamp.ini, part of the
 * content. Lines end in CR LF in all three files.
 */
#include "core/defaultfiles.h"

#include <initializer_list>
#include <utility>

#include "core/app.h"
#include "platform/profile/ProfileFile.h"

namespace core {

namespace {

// One ini section as a table row. It owns nothing: the name and the pairs are plain pointers, and
// `keys` refers to an array that lives only as long as the Section it was brace-initialised in.
// Use rows inside the function that declares them; a copy that outlives them would point at dead
// storage.
struct Section {
    const char* name;
    std::initializer_list<std::pair<const char*, const char*>> keys;
};

// The one way out to disk for the three writers. The content is complete before this is called, so
// an error while building the text leaves the old file as it was. Nothing is merged: values
// changed in the old file are lost.
void writeWhole(const std::string& path, const std::string& content) {
    profile::replaceFileAtomically(path, content);
}

}  // namespace

std::string DefaultSettingsText() {
    // Kept in a named string because the table stores its c_str(); a temporary would be gone
    // before the text is built.
    const std::string version = versionText();
    // Built anew on each call. It must not become static while it holds the version pointer, which
    // is dead once the function returns. Values are text and go out exactly as spelled, so "true"
    // and "True" both appear in the file. Sections and keys keep the order given here.
    const Section sections[] = {
        {"main",
         {{"Version", version.c_str()},
          {"CurrentForm", "drivolantix"},
          {"MediaDir", ""},
          {"PlayListDir", ""},
          {"CDDriveLetter", "NONE"},
          {"MovShowBar", "true"},
          {"HighQBlit", "False"},
          {"UseBrowseHistory", "True"},
          {"ListSpacing", "3"},
          {"AdjMainVol", "true"},
          {"UseSplitVolume", "false"},
          {"LoadtoMP3", "false"},
          {"ShowClock", "true"},
          {"safevolume", "false"},
          {"safevol_value", "36"},
          {"manualdb", "false"},
          {"hidemouse", "false"},
          {"mutespeed", "50"},
          {"ShowSelBar", "true"},
          {"SortByFilename", "false"},
          {"UseDelay", "true"},
          {"bTSModeEnabled", "true"},
          {"UseAnimation", "true"},
          {"alwaysontop", "true"},
          {"CurrentDTSkin", "Zoveze.skn"},
          {"CurrentNTSkin", "Zoveze.skn"},
          {"AutoPlayByte", "-1"},
          {"DoResume", "True"},
          {"Time1", "8:00:00 AM"},
          {"Time2", "9:00:00 PM"},
          {"AutoDimScreen", "True"},
          {"MouseFunction", "0"},
          {"MouseIncrement", "1"},
          {"TSRepeatVal", "4"},
          {"AppSize", "0"},
          {"AppSizeCustomX", ""},
          {"AppSizeCustomY", ""},
          {"VisWindowName", "Random Intelligent Visualization"},
          {"SearchesToSave", "5"},
          {"TopNewCount", "30"}}},
        {"audio_player",
         {{"AudioExtensions", "MP3:MP2:MP1:CDA:WAV:VOC:AU:SND:AIF:AIFF:FLAC:OGG"},
          {"shuffle", "false"},
          {"ShowElapsedTime", "false"},
          {"currenttrack", "1"},
          {"currentplaylist", ""},
          {"volumeserial", "-1"},
          {"numberedList", "true"}}},
        {"video_player",
         {{"VideoExtensions", "MPG:AVI:MPEG:DIVX"}, {"SelectedMovie", ""}, {"volumeserial", "-1"}}},
        {"dlink_tuner",
         {{"enabled", "false"},
          {"currentfreq", "96.5"},
          {"minfreq", "87.70"},
          {"maxfreq", "107.90"},
          {"frequencyincr", "0.2"},
          {"audio_input", "1"}}},
        {"xmpcr_tuner", {{"enabled", "false"}, {"port", ""}, {"showXMTime", "false"}, {"audio_input", "1"}}},
        {"remote",
         {{"status", "false"},
          {"comport", "1"},
          {"speed", "171"},
          {"type", "IRMAN"},
          {"delay", "700"},
          {"learn", ""}}},
        {"AccControl", {{"accSensePort", "0"}, {"accOffDelay", "0"}}},
        {"GPS", {{"GPSModule", "0"}, {"Use3DMaps", "1"}}},
        {"PowerOptions", {{"ShutDownMode", "0"}}},
    };
    // The result begins "[main]", "Version=2.3.6", "CurrentForm=drivolantix", one to a line, with
    // no blanks around "=".
    std::string text;
    for (const Section& s : sections) {
        text += "[";
        text += s.name;
        text += "]\r\n";
        // A key with an empty value still gets its line, such as "MediaDir=", so the file shows
        // that the key exists. Nothing is escaped, so a value added to the table must not contain
        // a line break.
        for (const auto& [key, value] : s.keys) {
            text += key;
            text += "=";
            text += value;
            text += "\r\n";
        }
        // An empty line closes each section, the last one included, so the text ends with two line
        // ends.
        text += "\r\n";
    }
    return text;
}

// Unlike the settings, these are ready-made lines, so a new key is added as a whole "name=value"
// string.
std::string DefaultKBText() {
    // Can be static because it holds string literals only. The lines are copied as they stand:
    // "kbPageUp = 33" keeps its blanks, and "startvis=" and "kbSearch =" go out with no value.
    static const char* const lines[] = {
        "[keyboard]", "up=38",         "down=40",         "back=37",    "forward=39", "ok=13",
        "quit=27",    "vup=85",        "vdown=68",        "mute=77",    "kbSWMP=80",  "shuffle=76",
        "startvis=",  "kbPageUp = 33", "kbPageDown = 34", "kbSearch =",
    };
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Takes the folder as an argument rather than asking AppPath, so the text depends on nothing but
// its input.
std::string DefaultWinampText(const std::string& programFolder) {
    // Must outlive the table below, which keeps a pointer to its characters. For the folder
    // "/opt/dx" the line reads "cwd=/opt/dx"; the folder is put in as given, without quotes or an
    // added slash. Because of this pointer the table is not static, unlike the keyboard one.
    const std::string cwd = "cwd=" + programFolder;
    // Lines of the player's own preferences; the ones the front end relies
    // on are the output and visualisation plug-ins, the title format, the
    // closed windows, no splash, no version check, volume 200, the working
    // folder, play-list advance, the equaliser data and the file types.
    const char* const lines[] = {
        "[winamp]",
        "mw_open = 1",
        "outname = out_ds.dll",
        "proxyonly80 = 0",
        "Proxy=",
        "inet_mode = 2",
        "defext = MP3",
        "titlefmt=[%artist% - ]$if2(%title%,$filepart(%filename%))",
        "visplugin_name=vis_nsfs.dll",
        "dspplugin_name=",
        "check_ft_startup = 0",
        "visplugin_num = 0",
        "pe_fontsize = 10",
        "visplugin_priority = 2",
        "visplugin_autoexec = 0",
        "dspplugin_num = 0",
        "sticon = 0",
        "splash = 0",
        "taskbar = 0",
        "ascb_new = 0",
        "ttips = 1",
        "riol = 0",
        "minst = 1",
        "whichicon = 1",
        "whichicon2 = 1",
        "addtolist = 0",
        "snap = 1",
        "snaplen = 10",
        "Parent = 0",
        "hilite = 1",
        "disvis = 1",
        "rofiob = 1",
        "shownumsinpl = 1",
        "keeponscreen = 1",
        "eqdsize = 0",
        "usecursors = 1",
        "fixtitles = 1",
        "priority = 1",
        "shuffle_morph_rate = 50",
        "useexttitles = 1",
        "bifont = 0",
        "ospb = 0",
        "embedwnd_freesize = 0",
        "no_visseh = 0",
        "newverchk = 0",
        "newverchk2 = 0",
        "last_shortdesc=",
        "last_shorturl=",
        "prefs_last_page = 0",
        "autoload_eq = 0",
        "use_eq = 0",
        "eq_ws = 0",
        "wx = 0",
        "wy = 0",
        "minimized = 0",
        "aot = 0",
        "Shuffle = 0",
        "Repeat = 0",
        "Volume = 200",
        "pan = 0",
        "easymove = 1",
        "dsize = 0",
        "timeleftmode = 0",
        "autoscrollname = 1",
        "sa = 1",
        "safire = 2",
        "saref = 2",
        "safalloff = 2",
        "sa_peaks = 1",
        "sa_peak_falloff = 1",
        "eq_wx = 0",
        "eq_wy = 116",
        "eq_open = 0",
        "pe_wx = 0",
        "pe_wy = 232",
        "pe_open = 0",
        "pe_width = 275",
        "pe_height = 116",
        "pe_height_ws = 0",
        "mb_wx = 275",
        "mb_wy = 0",
        "mb_open = 0",
        "mb_width = 275",
        "mb_height = 348",
        "video_wx = 275",
        "video_wy = 0",
        "video_open = 0",
        "video_width = 275",
        "video_height = 232",
        "video_ratio1 = 4",
        "video_ratio2 = 3",
        "video_useratio = 0",
        "windowshade = 0",
        "preamp = 31",
        "pilp = 0",
        "randskin = 0",
        cwd.c_str(),
        "skin=",
        "pladv = 1",
        "eq_data=4,31,31,31,31,31,31,31,31,31",
        "video_vsync = 0",
        "video_aspectadj = 1",
        "video_overlays = 1",
        "video_ddraw = 1",
        "video_updsize = 1",
        "video_autoopen = 1",
        "video_autoclose = 1",
        "video_noss = 1",
        "video_osd = 1",
        "video_yv12 = 1",
        "video_stopclose = 1",
        "video_remove_fs_on_stop = 1",
        "wav_do_header = 1",
        "wav_convert = 0",
        "wav_ext = wav",
        "playlist_custom_font = 0",
        "custom_plfont = Arial",
        "config_extlist = CDA: MP3: MP2: MP1: AAC: WAV: VOC: AU: SND: AIF: AIFF: m3u: pls",
        "[IN_WAVE]",
        "cfg_vocsil = 0",
        "cfg_priority = 2",
        "cfg_raw_sr = 44100",
        "cfg_ext_mask = 65535",
        "cfg_8216 = 0",
        "cfg_downcvt = 0",
        "cfg_mono = 0",
        "cfg_fdest = 0",
        "cfg_extra_exts=",
        "[out_ds]",
        "cfg_total_time=19060000000000001F",
    };
    // Section headers are ordinary lines here, so a key belongs to the last "[...]" line above it.
    // Moving a line past a header such as "[IN_WAVE]" moves the key to another section.
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void MakeSettingsFile() {
    // settingsFile resolves letter case, so an existing "Settings.INI" is replaced under its own
    // name instead of gaining a second file beside it.
    writeWhole(settingsFile(), DefaultSettingsText());
}

void MakeKBFile() {
    writeWhole(appFile("kb.ini"), DefaultKBText());
}

void MakeWinampFile() {
    // The target file and the "cwd=" line both come from the program folder in force at this call.
    // The folder is stored as text, so a file written for one folder still names it after the
    // program folder changes; call this again to bring it up to date.
    writeWhole(appFile("winamp.ini"), DefaultWinampText(AppPath().string()));
}

}  // namespace core
