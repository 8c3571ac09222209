/*
 * Checks how LoadSettings fills the shared settings object from settings.ini: the values of the
 * default file, the fallbacks for missing entries, the limits on single values, and reading under
 * a comma locale or with names in other letter case. Most tests create the file with
 * MakeSettingsFile, change single entries through the fixture's set, and only then load. Because
 * settings() is one shared object, a field that a load leaves alone still shows its earlier value.
 */
#include <gtest/gtest.h>

#include "core/defaultfiles.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "platform/runtime/Locale.h"
#include "support/ProgramFolder.h"

using core::settings;

namespace {

class LoadSettingsTest : public ::testing::Test {
protected:
    testsupport::ProgramFolder folder;
    // Changes one entry in the file that LoadSettings reads; it has no effect on settings() until
    // the next load.
    void set(const char* section, const char* key, const std::string& value) {
        core::WriteINI(folder.file("settings.ini"), section, key, value);
    }
};

}  // namespace

TEST_F(LoadSettingsTest, DefaultFileLoads) {
    core::MakeSettingsFile();
    core::LoadSettings();
    const core::Settings& s = settings();
    EXPECT_EQ(s.CurrentSkin, "Zoveze.skn");  // no CurrentSkin key: the fallback
    EXPECT_EQ(s.CurrentNTSkin, "Zoveze.skn");
    EXPECT_EQ(s.ListSpacing, "3");
    EXPECT_EQ(s.safevol_value, 36);
    EXPECT_EQ(s.SearchesToSave.toLong(), 5);
    EXPECT_EQ(s.TopNewCount, 30);
    EXPECT_EQ(s.CDDriveLetter, "NONE");
    EXPECT_DOUBLE_EQ(s.minfreq, 87.7);
    EXPECT_DOUBLE_EQ(s.maxfreq, 107.9);
    // The field is a float, and 0.2 has no exact binary form, so it is compared as a float with a
    // small tolerance.
    EXPECT_FLOAT_EQ(s.frequencyincr, 0.2f);
    EXPECT_TRUE(s.Use3Dmaps);  // "Use3DMaps=1"
    EXPECT_TRUE(s.MovShowBar);
    EXPECT_FALSE(s.HighQBlit);
    EXPECT_TRUE(s.UseDelay);
    EXPECT_EQ(s.RemoteSpeed, 171);
    EXPECT_EQ(s.RemoteDelay, 700);
    EXPECT_EQ(s.mutespeed, 50);
    EXPECT_EQ(s.TSRepeatVal, 4);
    EXPECT_EQ(s.MouseIncrement, 1);
    EXPECT_EQ(s.UseCIMR, "False");
    EXPECT_EQ(s.Time1, "8:00:00 AM");
    EXPECT_EQ(s.AudioExtensions, "MP3:MP2:MP1:CDA:WAV:VOC:AU:SND:AIF:AIFF:FLAC:OGG");
    EXPECT_EQ(s.AppSizeCustomX, 0);
}

TEST_F(LoadSettingsTest, MissingFileLoadsTheFallbacks) {
    // No file was made, so every entry is missing. Fields with a fallback get it, and the others
    // checked here end up as "0", false or empty: ListSpacing is "0", although the default file
    // gives 3.
    core::LoadSettings();
    const core::Settings& s = settings();
    EXPECT_EQ(s.SearchesToSave.toLong(), 5);
    EXPECT_EQ(s.safevol_value, 36);
    EXPECT_EQ(s.CurrentSkin, "Zoveze.skn");
    EXPECT_DOUBLE_EQ(s.minfreq, 87.7);
    EXPECT_FLOAT_EQ(s.frequencyincr, 0.2f);
    EXPECT_DOUBLE_EQ(s.maxfreq, 107.9);
    EXPECT_EQ(s.ListSpacing, "0");
    EXPECT_FALSE(s.ShowClock);
    EXPECT_EQ(s.MediaDir, "");
}

TEST_F(LoadSettingsTest, LoaderRules) {
    // Each row changes one entry. Values outside the limits are replaced: GPSModule 7 becomes 0,
    // SearchesToSave -2 becomes 5, and a frequencyincr of 0.05 or 0.5 becomes 0.2 while 0.1 is
    // kept. The tuner limits hold the range within 87.7 to 107.9, so 76 and 108 are pulled to the
    // ends and 100 stays. A bare ".skn" gives the fallback skin, but the comparison is
    // case-sensitive and ".SKN" is kept.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        // A function per row, since the rows look at fields of different types.
        std::function<void(const core::Settings&)> check;
    } cases[] = {
        {"GPS", "GPSModule", "7", [](const core::Settings& s) { EXPECT_EQ(s.GPSModule, 0); }},
        {"GPS", "GPSModule", "3", [](const core::Settings& s) { EXPECT_EQ(s.GPSModule, 3); }},
        {"main", "SearchesToSave", "-2",
         [](const core::Settings& s) { EXPECT_EQ(s.SearchesToSave.toLong(), 5); }},
        {"main", "SearchesToSave", "12",
         [](const core::Settings& s) { EXPECT_EQ(s.SearchesToSave.toLong(), 12); }},
        {"main", "safevol_value", "0", [](const core::Settings& s) { EXPECT_EQ(s.safevol_value, 36); }},
        {"main", "CurrentSkin", ".skn",
         [](const core::Settings& s) { EXPECT_EQ(s.CurrentSkin, "Zoveze.skn"); }},
        {"main", "CurrentSkin", ".SKN", [](const core::Settings& s) { EXPECT_EQ(s.CurrentSkin, ".SKN"); }},
        {"main", "CurrentNTSkin", "",
         [](const core::Settings& s) { EXPECT_EQ(s.CurrentNTSkin, "Zoveze.skn"); }},
        {"dlink_tuner", "frequencyincr", "0.1",
         [](const core::Settings& s) { EXPECT_FLOAT_EQ(s.frequencyincr, 0.1f); }},
        {"dlink_tuner", "frequencyincr", "0.05",
         [](const core::Settings& s) { EXPECT_FLOAT_EQ(s.frequencyincr, 0.2f); }},
        {"dlink_tuner", "frequencyincr", "0.5",
         [](const core::Settings& s) { EXPECT_FLOAT_EQ(s.frequencyincr, 0.2f); }},
        {"dlink_tuner", "minfreq", "76", [](const core::Settings& s) { EXPECT_DOUBLE_EQ(s.minfreq, 87.7); }},
        {"dlink_tuner", "maxfreq", "108",
         [](const core::Settings& s) { EXPECT_DOUBLE_EQ(s.maxfreq, 107.9); }},
        {"dlink_tuner", "maxfreq", "100",
         [](const core::Settings& s) { EXPECT_DOUBLE_EQ(s.maxfreq, 100.0); }},
        {"main", "ListSpacing", "4", [](const core::Settings& s) { EXPECT_EQ(s.ListSpacing, "4"); }},
        {"remote", "creative", "true", [](const core::Settings& s) { EXPECT_EQ(s.UseCIMR, "True"); }},
        {"main", "hidemouse", "TRUE", [](const core::Settings& s) { EXPECT_TRUE(s.hidemouse); }},
        {"main", "PlayListDir", "/lists",
         [](const core::Settings& s) { EXPECT_EQ(s.PlayListDir, "/lists"); }},
    };
    for (const auto& c : cases) {
        core::MakeSettingsFile();
        set(c.section, c.key, c.value);
        core::LoadSettings();
        // Adds the entry to a failure reported from inside check, whose expectations carry no
        // message of their own.
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.value);
        c.check(settings());
    }
}

TEST_F(LoadSettingsTest, AValueOutOfRangeLeavesTheVariableAsItWas) {
    core::MakeSettingsFile();
    // Values to be recognised after the load. 40000 is above 32767, the top of a signed 16-bit
    // number, and leaves the field alone, unlike GPSModule 7 in the rules above, which is readable
    // and gets replaced by 0.
    settings().GPSModule = 2;
    settings().DlinkAudioInput = 3;
    set("GPS", "GPSModule", "40000");
    set("dlink_tuner", "audio_input", "40000");
    core::LoadSettings();
    EXPECT_EQ(settings().GPSModule, 2);
    EXPECT_EQ(settings().DlinkAudioInput, 3);
    // The statements after the failing one still ran.
    EXPECT_EQ(settings().SearchesToSave.toLong(), 5);
}

TEST_F(LoadSettingsTest, DefaultFileReadsTheSameUnderACommaLocale) {
    runtime::ScopedLocale de(runtime::LocaleInfo::commaDecimal());
    settings().DecimalSeparator = ",";
    core::MakeSettingsFile();
    set("dlink_tuner", "minfreq", "88.50");
    core::LoadSettings();
    // "88.50" is stored with a point while the locale uses a comma; it must still give 88.5, and
    // not a number outside the limits that would be replaced by 87.7.
    EXPECT_DOUBLE_EQ(settings().minfreq, 88.5);
    EXPECT_FLOAT_EQ(settings().frequencyincr, 0.2f);
    EXPECT_DOUBLE_EQ(settings().maxfreq, 107.9);
}

TEST_F(LoadSettingsTest, NamesWrittenInOtherLetterCaseMeetInOneEntry) {
    core::MakeSettingsFile();
    set("audio_player", "CurrentTrack", "7");
    set("Main", "PlaylistDir", "/pl");
    EXPECT_EQ(core::ReadINI(folder.file("settings.ini"), "audio_player", "currenttrack", 3).toInteger(), 7);
    // Writing to "Main" must not hide or split the existing "main" section, so its other entries
    // still have to be found.
    EXPECT_EQ(core::ReadINI(folder.file("settings.ini"), "main", "version", 0).toString(), "2.3.6");
    core::LoadSettings();
    EXPECT_EQ(settings().PlayListDir, "/pl");
    // Still one entry each.
    const std::string text = folder.read("settings.ini");
    // The search is case-sensitive: the write changed the value of the existing entry and kept
    // that entry's own spelling.
    EXPECT_EQ(text.find("CurrentTrack"), std::string::npos);
    EXPECT_NE(text.find("currenttrack=7"), std::string::npos);
}
