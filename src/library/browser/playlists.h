#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "controls/HeldTouch.h"
#include "controls/UCListBox.h"
#include "controls/UCOSK.h"
#include "platform/event/Timer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "shell/screens/LibraryScreen.h"

namespace ado {
class Recordset;
}
namespace core {
class cVolume;
}
namespace event {
class EventLoop;
}

namespace library {

struct BrowseQuery;

// The library screen: the driver's way into the media folder, the other
// drives, the database and the external programs. Loaded hidden at start-up
// and brought to the front by the main menu and the players (ReShow).
//
// Showing and the radio button in playlists.cpp, the lists in
// playlists_populate.cpp and playlists_browse.cpp, acting on a row in
// playlists_runok.cpp, handing over to the players in playlists_handover.cpp,
// the verbs and keys in playlists_verbs.cpp, the buttons in
// playlists_buttons*.cpp, the timers in playlists_timers.cpp, the browse
// history in playlists_history.cpp, folder recursion in playlists_recurse.cpp,
// the search in playlists_search.cpp and the keyboard in playlists_osk.cpp,
// the play list editor in playlists_editor*.cpp, the FM presets in
// playlists_presets.cpp, the XM lists in playlists_xm*.cpp, the external
// programs in playlists_apps.cpp, the layout in playlists_layout.cpp, its
// button bars in playlists_bars.cpp and the editing layout in
// playlists_layout_edit.cpp.
class playlists : public shell::LibraryScreen {
public:
    explicit playlists(event::EventLoop& loop);
    ~playlists() override;

    // --- What other screens set or read (DoBrowseHistory with Mode) ---
    bool OSKVisible = false;
    int32_t CurrentList = 0;
    bool BrowsingCD = false;
    int16_t TSButtonRepeat = 0;

    // Takes the front and starts a fresh visit at the list of CurrentBrowseDir.
    void ReShow() override;
    // The radio button's picture, by the radios the settings enable.
    void SetPlayerButton();
    // Fits the screen to the program area and the skin: 4 the editing
    // layout, any other value the browse layout.
    void DoLayout(int32_t DisplayMode);
    // The skin switch's layout: for the current Mode, then the list redrawn.
    void DoLayout() override;

    void runok(bool SkipGetFunction = false) override;
    void doquit() override;
    void MoveUp() override;
    void MoveDown() override;
    void MoveBack() override;
    void MoveAhead() override;
    void PgUp() override;
    void PgDn() override;
    void VolUp() override;
    void VolDown() override;
    void MouseHelper1_MouseWheel(int32_t amount);

    // --- Controls, back to front ---
    controls::UCListBox UCListBox;
    controls::UCListBox UCListBox2;
    ui::Frame frmCenter;
    ui::Frame Frame4;  // the heading bar
    ui::ImageControl picTopBar;
    ui::Label lbDB;
    ui::Label lbDBStatus;
    ui::Label lblCurrentFolderStatus;
    ui::Label ClockBar;
    ui::Label lbLoading;
    ui::ImageControl picLogo;
    ui::Frame Frame3;  // the menu bar, behind the button bar
    ui::ImageControl picMiddleBar;
    ui::ImageControl imgHome;
    ui::ImageControl Image14;
    ui::ImageControl Image15;
    ui::ImageControl Image16;
    ui::ImageControl Image17;
    ui::ImageControl Image18;
    ui::ImageControl Image19;
    ui::Frame Frame2;  // the button bar
    ui::ImageControl picBottomBar;
    ui::ImageControl Image10;
    ui::ImageControl Image6;
    ui::ImageControl Image7;
    ui::ImageControl Image9;
    ui::ImageControl Image11;
    ui::ImageControl Image12;
    ui::ImageControl Image20;
    ui::Frame KBFrame;
    controls::UCOSK UCKeyboard;
    ui::Frame Frame1;  // covers the screen while it works
    ui::ImageControl imgLoading;

    // The pictures the list entries carry (never shown themselves).
    ui::Picture folderpic, dvdpic, backpic, alertPic, searchpic, cdapic, moviepic, wmapic, mp3pic,
        playlistpic, hddpic, cdromPic, xmpic, xmdefault, picFILLER;
    // The skin's library background, for the screen and each list.
    ui::Picture BackgroundPic, BackgroundPic2;
    // The bar buttons' alternative pictures.
    ui::Picture PausePic, PlayPic, VolUpPic, VolUpSelPic, VolDownPic, VolDownSelPic;

    // Held buttons and the database status; the clock, dimmer and drive watch.
    event::Timer Timer2;
    event::Timer Timer4;

    // --- State the library's procedures share ---
    bool BrowsingRemovable = false;
    bool BrowsingXM = false;
    bool ShowingDatabaseList = false;
    bool ShowingListFile = false;
    bool ShowingPresets = false;
    bool ListFromPlaylistBrowse = false;
    std::string ListReturnTag;
    int16_t RecurseArmed = 0;
    std::string CurrentSQL;
    std::string CurrentListFile;
    std::string BrowseHistory;
    bool SaveBrowseHistory = false;
    int32_t KeyboardTop = 0;
    // Held touch: the volume buttons (playlists_buttons.cpp) and the lists'
    // paging (playlists_editor.cpp) set it; Timer2 repeats by HeldButton
    // (playlists_timers.cpp), a tap changes nothing. Both lists share the
    // paging pair; CurrentList says which one pages.
    struct HeldTouchState {
        explicit HeldTouchState(playlists& form);
        // controls::held: vol up, vol down, page up, page down.
        int32_t HeldButton = controls::held::kNone;
        controls::HeldTouch volUp, volDown, pageUp, pageDown;
    } heldTouch{*this};
    bool IsShown = false;
    double StatusTime = 0;
    // Written by the layout: how far down the lists reach, in pixels.
    double UsableHeight = 0;

    // --- Folder recursion (playlists_recurse.cpp) ---
    // Appends the full path of every file under sPath, at any depth, that
    // the list would show; links to folders are not followed.
    void Recurse(const std::string& sPath, std::vector<std::string>& sArray);

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_MouseWheel(int amount) override { MouseHelper1_MouseWheel(amount); }

private:
    // The lists (playlists_populate.cpp).
    void Populate();
    void fillList();
    void fillApplications();
    void addRootEntries();
    bool IsPlayableFile(const std::string& File) const;
    void AddFileItem(int16_t track, const std::string& artist, const std::string& title,
                     const std::string& path, int32_t flag);
    void RestoreBrowseHistory();
    // Puts the heading's right edge at the screen's.
    void fitHeading();

    // Lists the selected folder's whole tree (playlists_recurse.cpp).
    void RecurseFolder();

    void switchingform();
    void SetFMButton();
    void SetXMButton();
    void UCListBox_Click();
    // Leaves the screen for the one it was entered from.
    void leaveScreen();
    core::cVolume& vol();

    // The layout's parts (playlists_layout.cpp, playlists_bars.cpp).
    void layoutOpening(int32_t DisplayMode);
    void layoutBrowse();
    // The bars along the lower edge, the button bar's top at `barTop`.
    void layoutButtonBars(int barTop);
    void layoutClosing();

    // --- Acting on rows: the hand-overs to the players and the history
    // (playlists_handover.cpp, playlists_history.cpp) ---
public:
    // The play queue or list file written last.
    std::string QueueFile;

private:
    // Hands the selected file (media type 1 or 2) to its player; ends runok.
    void playFile(int16_t type);
    // Hands the disc in the drive to the video player; ends runok.
    void playDvd();
    // A disc gone under the list: the media folder's root instead.
    void backToMediaRoot();
    // Leaves both players, video first.
    void StopAllPlayers();
    // runok's fallback: logged, and the media folder's root list.
    void fallBackToRoot(int32_t errorNumber);
    // runok's database and XM rows, by the tag's word.
    void runBrowseWord(const std::string& word, const std::string& argument);
    void runXmTag(const std::string& value, const std::string& argument, const std::string& first);
    // Play lists and presets (the editor's work, logged until then).
    void ShowPlaylistEditor(const std::string& ListPath);
    void ReadList(const std::string& ListPath);
    void ReadPresets(const std::string& ListPath);
    void SavePreset(const std::string& Frequency, const std::string& PresetLabel);
    // The XM lists (playlists_xm.cpp, playlists_xm_play.cpp): each appends
    // to the browse list, which its caller has emptied.
    void showXmMenu();
    void ShowXMCategories(const std::string& Category);
    void ShowXMChannels();
    void ReadXMChannelList(const std::string& ListPath, const std::string& ListName);
    void PlayXMList(int32_t Row, bool AllChannels);
    void EditXMChannelList(const std::string& ListPath);
    // A channel's row picture: its logo, else the shared default picture.
    const ui::Picture& xmChannelPicture(int16_t Channel);
    // Appends a channel's short row ("12 - Jazz") to that list.
    void addXmShortRow(controls::UCListBox& list, int16_t Channel, const std::string& Name);
    // runok on a channel row while a channel list is built: adds it once.
    void addXmChannel(const std::string& tag);

    // --- Presets and external programs (playlists_presets.cpp,
    // playlists_apps.cpp) ---
public:
    // Takes the tool bar away and gives the screen back to the library.
    void UnloadToolbox();

private:
    void DeleteFreq(const std::string& Frequency);
    // runok in the application list: raises or starts the selected program
    // and waits until the driver has finished with it.
    void runApplication();
    // The preset file shown: the label and the delete edit it.
    std::string PresetsFile;

    // --- The play-list editor and the saved lists (playlists_editor*.cpp) ---
public:
    // The save's last word in the heading ("Playlist" and "Saved: Road"...).
    std::string SaveStatus;

private:
    // Hooks the second list's events up; called by the constructor.
    void wireEditor();
    void UCListBox2_Click();
    void UCListBox_StartPaging(int32_t Direction);
    void UCListBox2_StartPaging(int32_t Direction);
    void UCListBox_StopPaging();
    void UCListBox2_StopPaging();
    // runok on a browse row while a list is built; false when the row is
    // a folder or a database view, which runok lists as usual.
    bool runEditorRow(const std::string& tag, const std::string& first);
    // The keyboard's OK while a list is built: saves under the typed name.
    void SaveList(const std::string& oString);
    // Shows a status in the heading for 800 ms without handling events.
    void showStatus(const std::string& text);
    void closeMenuIfOpen();

    // --- The database lists, the searches and the keyboard
    // (playlists_browse.cpp, playlists_search.cpp, playlists_osk.cpp) ---
public:
    // Shows the keyboard with a prompt and a start text; it slides in from
    // below to KeyboardTop.
    void ShowOSK(const std::string& msg = {}, const std::string& Value = {});
    void HideOSK();
    // ESC on the keyboard, or the back verb while it is shown.
    void UCKeyboard_doquit();
    // The search key: the search menu, unless the keyboard is shown.
    void JumpToSearch() override;

    // What the keyboard's OK does: 0-3 the search of that kind (artist,
    // title, genre, file name), 4 the label of the selected FM preset.
    int32_t SearchKind = 0;
    // A search armed the OK, also while a list is being built.
    bool SearchRunning = false;
    // The mode and heading kept while a list is being built.
    int16_t SavedMode = 0;
    std::string SavedHeading;

private:
    void addFileRow(int32_t number, const ado::Recordset& rs);
    void showFileRows(const BrowseQuery& q, bool keepQuery, const std::string& heading);
    void BrowseAll();
    void BrowseArtist(const std::string& Condition);
    void BrowseGenre(const std::string& Condition);
    void BrowsePlaylists();
    void BrowseMusic();
    void BrowseVideo();
    void BrowseNewMusic();
    void TextSearch();
    void SearchArtist(const std::string& Condition);
    void SearchTitle(const std::string& Condition);
    void SearchGenre(const std::string& Condition);
    void SearchFileName(const std::string& Condition);
    void searchMenu(int32_t kind, const std::string& Condition);
    void RunTextSearch(int32_t Kind, std::string SearchText);
    void UCKeyboard_HitOkButton(std::string& oString);
    // Sets the heading and keeps it at the screen's right edge.
    void setHeading(const std::string& text);
    // The trap of the lists and searches: a file or database error is
    // logged and the screen falls back to the media folder's root; any
    // other goes to the fatal report.
    void listFailed(const std::string& message, const std::exception& e);

    // --- The timers, the bar and menu buttons, the radio and resume
    // buttons (playlists_timers.cpp, playlists_buttons*.cpp) ---
public:
    void Timer2_Timer();
    void Timer4_Timer();

protected:
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void wireButtons();
    // Seconds on the loop's monotonic clock.
    double monotonicSeconds() const;
    // The timer half of switchingform, for the hand-overs that leave
    // without saving the history.
    void stopTimers();
    // Waits one slide step: the manual clock moves, the real one sleeps.
    void slideWait(int32_t milliseconds);
    void openMenu();
    void closeMenu(int32_t stepMs);
    void CloseMenu();
    void Image6_Click();
    void Image7_Click();
    void Image9_MouseDown();
    void Image9_MouseUp();
    void Image10_MouseDown();
    void Image10_MouseUp();
    void Image11_MouseDown();
    void Image12_MouseDown();
    void Image14_Click();
    void Image15_Click();
    void Image16_Click();
    void Image17_Click();
    void Image19_Click();
    void Image20_MouseDown();
    void imgHome_Click();
    void picLogo_Click();
    // The editor's bar (playlists_buttons_editor.cpp).
    void wireEditorButtons();
    void switchEditorList();
    void imjAdd_Click();
    void imjRemove_Click();
    void imjSave_Click();

    event::EventLoop& loop_;
    std::unique_ptr<core::cVolume> vol_;

    // --- The editing layout (playlists_layout_edit.cpp) ---
public:
    // The centre bar between the editing layout's two lists: its picture and
    // the up, save and down buttons, in front of it.
    ui::ImageControl imjCenterBar{*this};
    ui::ImageControl imjAdd{*this};
    ui::ImageControl imjSave{*this};
    ui::ImageControl imjRemove{*this};

private:
    void layoutEdit();
    void layoutCentreBar();
    void layoutEditLists();
    // The keyboard waiting below the program area, or up when it is shown
    // (shared with the browse layout).
    void layoutKeyboard();
};

}  // namespace library
