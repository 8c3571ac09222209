// The texts that trapped procedures hand to the fatal error report, as one
// table. Most are the procedure's text followed by one more blank, so the
// logged line has four blanks before its colon; a text one blank short
// would pass every test that only looks for the procedure's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every source file of the program, read once.
const std::vector<std::string>& sources() {
    // Filled on the first call and then shared by all the parameterized tests, so the tree is
    // walked once per run and not once per text.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        // DX_SOURCE_DIR must be a macro that expands to a string literal, since it is joined to
        // "/src" at compile time. Only src is searched, so the lists in this test, which lie under
        // tests, do not count as matches for themselves. A missing folder makes the iterator
        // throw.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DX_SOURCE_DIR "/src")) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
                std::ifstream in(entry.path());
                std::ostringstream text;
                // Copies the whole file unchanged, so the search sees the source as written,
                // escapes included.
                text << in.rdbuf();
                out.push_back(text.str());
            }
        }
        return out;
    }();
    return all;
}

// Counts how often the text stands in the sources as a complete string literal. The quotes on both
// sides make the blanks count: a literal ending in two blanks does not match a search for the same
// text with one. A text put together from adjacent literals, or one broken over lines, is not
// found.
int literalCount(const std::string& text) {
    const std::string literal = "\"" + text + "\"";
    int n = 0;
    for (const std::string& file : sources()) {
        for (size_t at = file.find(literal); at != std::string::npos; at = file.find(literal, at + 1)) {
            ++n;
        }
    }
    return n;
}

// Each parameter is one report text, and each gives a test of its own. A new text goes into one of
// the lists below exactly as the program writes it, trailing blanks included.
class ReportText : public ::testing::TestWithParam<const char*> {};

TEST_P(ReportText, IsWrittenInFullAndNeverOneBlankShort) {
    const std::string text = GetParam();
    EXPECT_GE(literalCount(text), 1);
    // For a text with two trailing blanks the form with one must not occur anywhere, and for one
    // with a single blank, such as the AddToFavorites text, the form without. A text with no
    // trailing blank, such as "Error in Playmp3.Redisplay", has none to lose and skips this check.
    if (text.ends_with(' ')) {
        EXPECT_EQ(literalCount(text.substr(0, text.size() - 1)), 0);
    }
}

// The program's services and shared controls.
INSTANTIATE_TEST_SUITE_P(Services, ReportText,
                         ::testing::Values("An error occured in modIni.ReadINI  ",
                                           "An error occured in modIni.WriteINI  ",
                                           "An error occured in modFunctions.ForceForegroundWindow  ",
                                           "An error occured in modFunctions.folderdialog  ",
                                           "An error occured in modFunctions.ShutDown9X  ",
                                           "No Sound Card Detected  ",
                                           "An error occured in astart.initAccSense()  ",
                                           "an error occurred in UCListBox.SelectItem()  "));

// The audio player, its radio side included.
INSTANTIATE_TEST_SUITE_P(
    AudioPlayer, ReportText,
    ::testing::Values(
        "There has been an error in playmp3.ReShow", "Error in Playmp3.Redisplay",
        "Error occured in Playmp3.swap  ", "Error occured in Playmp3.switchingform  ",
        "Error occured in Playmp3.Form_Unload  ", "Error occured in Playmp3.LoadPlaylist  ",
        "Error occured in Playmp3.runok  ", "Error occured in Playmp3.moveup  ",
        "Error occured in Playmp3.movedown  ", "Error occured in Playmp3.PgUp  ",
        "Error occured in Playmp3.PgDn  ", "Error occured in Playmp3.UpdateScreen  ",
        "Error occured in Playmp3.showvol  ", "Error occured in Playmp3.moveback  ",
        "Error occured in Playmp3.moveahead  ", "Error occured in Playmp3.TSGPSBtn_Click  ",
        "Error occured in Playmp3.TSPauseBtn_click  ", "Error occured in Playmp3.TSPopUpMenuBtn_Click  ",
        "Error occured in Playmp3.TSswmpBtn_Click  ", "Error occured in Playmp3.TSshuffleBtn_Click  ",
        "Error occured in Playmp3.TSdoQuitBtn_Click  ", "Error occured in Playmp3.TSRewindBtn_MouseDown  ",
        "Error occured in Playmp3.TSRewindBtn_MouseUp  ",
        "Error occured in Playmp3.TSFastForwardBtn_MouseDown  ",
        "Error occured in Playmp3.TSFastForwardBtn_MouseUp  ",
        "Error occured in Playmp3.TSVolUpBtn_MouseDown  ", "Error occured in Playmp3.TSVolUpBtn_MouseUp  ",
        "Error occured in Playmp3.TSVolDownBtn_MouseDown  ",
        "Error occured in Playmp3.TSVolDownBtn_MouseUp  ", "Error occured in Playmp3.TSRunOkBtn_MouseDown  ",
        "Error occured in Playmp3.TSRunOkBtn_MouseUp  ", "Error occured in Playmp3.volup  ",
        "Error occured in Playmp3.voldown  ", "Error occured in Playmp3.domute  ",
        "An error occured in playmp3.AddToFavorites() ", "Error occured in Playmp3.setshuffle  ",
        "Error occured in Playmp3.Form_KeyDown  ", "Error occured in Playmp3.DoVis  ",
        "Error occured in Playmp3.UpdateChanInfo  ", "An error occured in playmp3.FineTuneUp  ",
        "An error occured in playmp3.FineTuneDown  ", "Error occured in Playmp3.TSRadio2MP3Btn_Click  "));

}  // namespace
