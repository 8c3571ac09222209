/*
 * Fixes the spelling of the form names in one place, as compile-time text. The constants are plain
 * character pointers: comparing one with a std::string such as Settings::CurrentForm compares the
 * letters, while == between two bare pointers compares addresses.
 */
#pragma once

// The forms' names, by which every form is found (ui::forms(), formNamed)
// and which CurrentForm holds for the screen in front.
namespace core::form {

// The constant and its text often differ: kMainMenu is "drivolantix" and kLibrary is "playlists".
// A lookup needs the text, so changing one here means changing the form's own name with it.
inline constexpr const char* kStartUp = "astart";
inline constexpr const char* kBootScreen = "BlackBackground";
inline constexpr const char* kMainMenu = "drivolantix";
inline constexpr const char* kLibrary = "playlists";
inline constexpr const char* kAudioPlayer = "playmp3";
inline constexpr const char* kVideoPlayer = "playmovie";
inline constexpr const char* kGps = "frmGPS";
inline constexpr const char* kXMControl = "frmXMCtl";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kExtAppTools = "ExtAppTools";
inline constexpr const char* kSettingsRemote = "settingsRemote";
inline constexpr const char* kFMXMSettings = "settingsFMXM";
inline constexpr const char* kSettingsKeyboard = "settingsKeyboard";
inline constexpr const char* kSettingsAppearance = "settingsAppearance";
inline constexpr const char* kSettingsExternalApp = "settingsExternalApp";
inline constexpr const char* kSettingsSync = "settingsSYNC";
inline constexpr const char* kSettingsActions = "settingsActions";
inline constexpr const char* kSettingsDebug = "settingsDebug";
inline constexpr const char* kSettingsGPS = "settingsGPS";
inline constexpr const char* kSettingsVisuals = "settingsVisuals";

}  // namespace core::form
