/*
 * Checks the files the program writes with default values. settings.ini and kb.ini are compared as
 * a whole, winamp.ini by its line count, chosen lines, key order and the blanks around the equals
 * sign. The tests have the code write into the program folder set up by the fixture and read the
 * result back from there; the last one points the program path at a folder that doesn't exist and
 * expects an error.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"

namespace {

// Splits at CR LF pairs only, so a lone CR or LF stays inside its line. Empty lines in the middle
// are kept, but a final CR LF adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        // Text after the last CR LF still counts as a line.
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

}  // namespace

TEST(DefaultFiles, SettingsFileByteForByte) {
    testsupport::ProgramFolder folder;
    core::MakeSettingsFile();
    // Letter case and final zeros matter here: both True and true occur, and minfreq is 87.70
    // while currentfreq is 96.5. Each section, the last one included, ends with an empty line.
    const char* expected =
        "[main]\r\nVersion=2.3.6\r\nCurrentForm=drivolantix\r\nMediaDir=\r\nPlayListDir=\r\nCDDriveLetter="
        "NONE\r\n"
        "MovShowBar=true\r\nHighQBlit=False\r\nUseBrowseHistory=True\r\nListSpacing=3\r\nAdjMainVol=true\r\n"
        "UseSplitVolume=false\r\nLoadtoMP3=false\r\nShowClock=true\r\nsafevolume=false\r\nsafevol_value="
        "36\r\n"
        "manualdb=false\r\nhidemouse=false\r\nmutespeed=50\r\nShowSelBar=true\r\nSortByFilename=false\r\n"
        "UseDelay=true\r\nbTSModeEnabled=true\r\nUseAnimation=true\r\nalwaysontop=true\r\n"
        "CurrentDTSkin=Zoveze.skn\r\nCurrentNTSkin=Zoveze.skn\r\nAutoPlayByte=-1\r\nDoResume=True\r\n"
        "Time1=8:00:00 AM\r\nTime2=9:00:00 "
        "PM\r\nAutoDimScreen=True\r\nMouseFunction=0\r\nMouseIncrement=1\r\n"
        "TSRepeatVal=4\r\nAppSize=0\r\nAppSizeCustomX=\r\nAppSizeCustomY=\r\n"
        "VisWindowName=Random Intelligent Visualization\r\nSearchesToSave=5\r\nTopNewCount=30\r\n\r\n"
        "[audio_player]\r\nAudioExtensions=MP3:MP2:MP1:CDA:WAV:VOC:AU:SND:AIF:AIFF:FLAC:OGG\r\nshuffle="
        "false\r\n"
        "ShowElapsedTime=false\r\ncurrenttrack=1\r\ncurrentplaylist=\r\nvolumeserial=-1\r\nnumberedList="
        "true\r\n\r\n"
        "[video_player]\r\nVideoExtensions=MPG:AVI:MPEG:DIVX\r\nSelectedMovie=\r\nvolumeserial=-1\r\n\r\n"
        "[dlink_tuner]\r\nenabled=false\r\ncurrentfreq=96.5\r\nminfreq=87.70\r\nmaxfreq=107.90\r\n"
        "frequencyincr=0.2\r\naudio_input=1\r\n\r\n"
        "[xmpcr_tuner]\r\nenabled=false\r\nport=\r\nshowXMTime=false\r\naudio_input=1\r\n\r\n"
        "[remote]\r\nstatus=false\r\ncomport=1\r\nspeed=171\r\ntype=IRMAN\r\ndelay=700\r\nlearn=\r\n\r\n"
        "[AccControl]\r\naccSensePort=0\r\naccOffDelay=0\r\n\r\n"
        "[GPS]\r\nGPSModule=0\r\nUse3DMaps=1\r\n\r\n"
        "[PowerOptions]\r\nShutDownMode=0\r\n\r\n";
    EXPECT_EQ(folder.read("settings.ini"), expected);
}

TEST(DefaultFiles, KeyboardFileExactly) {
    testsupport::ProgramFolder folder;
    core::MakeKBFile();
    // The blanks are part of the check: kbPageUp and kbPageDown have one on each side of the
    // equals sign, kbSearch has one before it and nothing after, and the other keys have none.
    EXPECT_EQ(folder.read("kb.ini"),
              "[keyboard]\r\nup=38\r\ndown=40\r\nback=37\r\nforward=39\r\nok=13\r\nquit=27\r\nvup=85\r\n"
              "vdown=68\r\nmute=77\r\nkbSWMP=80\r\nshuffle=76\r\nstartvis=\r\nkbPageUp = 33\r\n"
              "kbPageDown = 34\r\nkbSearch =\r\n");
}

TEST(DefaultFiles, WinampFileShape) {
    testsupport::ProgramFolder folder;
    core::MakeWinampFile();
    const std::string text = folder.read("winamp.ini");
    ASSERT_GE(text.size(), 2u);
    // crlfLines gives the same lines with or without a final CR LF, so the ending has to be
    // checked on the raw text.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    auto lines = crlfLines(text);
    // A wrong count stops the test here, which keeps the fixed indexes below, up to 129, inside
    // the vector.
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_EQ(lines[0], "[winamp]");
    EXPECT_EQ(lines[1], "mw_open = 1");
    EXPECT_EQ(lines[118], "[IN_WAVE]");
    EXPECT_EQ(lines[128], "[out_ds]");
    EXPECT_EQ(lines[129], "cfg_total_time=19060000000000001F");
    const char* required[] = {
        "outname = out_ds.dll",
        "defext = MP3",
        "titlefmt=[%artist% - ]$if2(%title%,$filepart(%filename%))",
        "visplugin_name=vis_nsfs.dll",
        "dspplugin_name=",
        "visplugin_autoexec = 0",
        "splash = 0",
        "disvis = 1",
        "newverchk = 0",
        "newverchk2 = 0",
        "minimized = 0",
        "aot = 0",
        "Shuffle = 0",
        "Repeat = 0",
        "Volume = 200",
        "eq_open = 0",
        "pe_open = 0",
        "mb_open = 0",
        "video_open = 0",
        "skin=",
        "pladv = 1",
        "eq_data=4,31,31,31,31,31,31,31,31,31",
        "config_extlist = CDA: MP3: MP2: MP1: AAC: WAV: VOC: AU: SND: AIF: AIFF: m3u: pls",
    };
    // Whole lines are compared, blanks included, but at any position; the order is checked on its
    // own below.
    for (const char* line : required) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    // The value is the program folder, which differs from run to run, so the expected line is put
    // together here.
    EXPECT_EQ(lines[96], "cwd=" + folder.path().string());
    // The first word of each line after [winamp], in file order. The headers [IN_WAVE] and
    // [out_ds] are in the list too, which pins down where their sections begin.
    const std::string order =
        "mw_open outname proxyonly80 Proxy inet_mode defext titlefmt visplugin_name dspplugin_name "
        "check_ft_startup visplugin_num pe_fontsize visplugin_priority visplugin_autoexec dspplugin_num "
        "sticon "
        "splash taskbar ascb_new ttips riol minst whichicon whichicon2 addtolist snap snaplen Parent hilite "
        "disvis rofiob shownumsinpl keeponscreen eqdsize usecursors fixtitles priority shuffle_morph_rate "
        "useexttitles bifont ospb embedwnd_freesize no_visseh newverchk newverchk2 last_shortdesc "
        "last_shorturl "
        "prefs_last_page autoload_eq use_eq eq_ws wx wy minimized aot Shuffle Repeat Volume pan easymove "
        "dsize "
        "timeleftmode autoscrollname sa safire saref safalloff sa_peaks sa_peak_falloff eq_wx eq_wy eq_open "
        "pe_wx pe_wy pe_open pe_width pe_height pe_height_ws mb_wx mb_wy mb_open mb_width mb_height video_wx "
        "video_wy video_open video_width video_height video_ratio1 video_ratio2 video_useratio windowshade "
        "preamp pilp randskin cwd skin pladv eq_data video_vsync video_aspectadj video_overlays video_ddraw "
        "video_updsize video_autoopen video_autoclose video_noss video_osd video_yv12 video_stopclose "
        "video_remove_fs_on_stop wav_do_header wav_convert wav_ext playlist_custom_font custom_plfont "
        "config_extlist [IN_WAVE] cfg_vocsil cfg_priority cfg_raw_sr cfg_ext_mask cfg_8216 cfg_downcvt "
        "cfg_mono cfg_fdest cfg_extra_exts [out_ds] cfg_total_time";
    std::string actual;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Cuts the line at its first blank or equals sign, so "mw_open = 1" gives "mw_open" and
        // "skin=" gives "skin". A header has neither and stays whole, because substr takes a
        // length of npos as the rest of the text. The blank goes before each name but the first,
        // to match the expected list.
        actual += (i > 1 ? " " : "") + lines[i].substr(0, lines[i].find_first_of(" ="));
    }
    EXPECT_EQ(actual, order);
    // Blanks around "=" everywhere but on the named lines.
    const std::vector<std::string> tight = {
        "Proxy", "titlefmt", "visplugin_name", "dspplugin_name", "last_shortdesc", "last_shorturl",
        "cwd",   "skin",     "eq_data",        "cfg_extra_exts", "cfg_total_time"};
    for (const auto& line : lines) {
        if (line.front() == '[') {
            continue;
        }
        std::string key = line.substr(0, line.find_first_of(" ="));
        bool isTight = std::find(tight.begin(), tight.end(), key) != tight.end();
        // Both directions are checked: a line not named above must have a blank on each side of
        // the equals sign, and a named one must not contain " = " anywhere, its value included.
        EXPECT_EQ(line.find(" = ") != std::string::npos, !isTight) << line;
    }
    // The profile functions read it like any other file.
    EXPECT_EQ(core::ReadINI(folder.file("winamp.ini"), "Winamp", "volume", 2).toLong(), 200);
}

TEST(DefaultFiles, AFailedWriteReachesTheCaller) {
    testsupport::ProgramFolder folder;
    // The folder "gone" is never created, so the file can't be opened. Unlike a debug log line,
    // which is dropped quietly, this failure must be passed on.
    core::ScopedAppPath gone(folder.path() / "gone");
    EXPECT_THROW(core::MakeSettingsFile(), runtime::Error);
}
