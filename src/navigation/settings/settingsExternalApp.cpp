/*
 * Keeps an on-screen list of external programs in step with the file that stores them. Loading
 * fills the rows from the file, adding asks a chain of questions and appends one line, and
 * removing rewrites the file without the selected line. The file has the last word: after a failed
 * add and after each attempted removal the rows are read from it again. A row carries all the
 * fields of its line, and removal depends on that to find the line.
 */
#include "navigation/settings/settingsExternalApp.h"

#include <algorithm>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/fileinfo.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "navigation/apps/AppsList.h"
#include "navigation/settings/AppsLineRemoval.h"
#include "platform/profile/ProfileFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/PagePlan.h"

namespace navigation {

namespace {

constexpr const char* kCrLf = "\r\n";

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty. For "  -a " first is 2
// and the last non-blank is 3, so two characters are kept.
std::string trimmedBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole text comes
// back.
std::string afterLastSlash(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::string trueFalse(bool on) {
    return on ? "True" : "False";
}

}  // namespace

settingsExternalApp::settingsExternalApp()
    : shell::SettingsPage(core::form::kSettingsExternalApp),
      frmExtApps(*this),
      lstExtApps(*this),
      frmExtAppActions(*this),
      bAddExternalApp(*this),
      bDeleteExternalApp(*this) {
    setCaption("   - External Applications -");
    frmExtApps.setCaption("Setup External Applications");
    frmExtAppActions.setCaption("Actions");
    for (ui::Label* l : {&frmExtApps, &frmExtAppActions}) {
        l->setBackStyle(ui::Label::BackStyle::Transparent);
    }
    // The list's columns cannot change width later: shared out of the
    // screen's width, which the tab area nearly fills, each header whole in
    // the screen's text size. The path is the widest.
    struct Column {
        const char* header;
        int percent;
    };
    // A narrower screen is treated as 640 wide. The shares add up to 97 percent, so a width of 800
    // gives columns of 136, 328, 56, 104 and 152, together 776.
    const int screen = std::max<int>(core::settings().ScreenWidth, 640);
    for (const Column c : {Column{"Label", 17}, Column{"Application Path", 41}, Column{"Pos", 7},
                           Column{"Maximize", 13}, Column{"Force Maximize", 19}}) {
        lstExtApps.addColumn(c.header, screen * c.percent / 100);
    }
    bAddExternalApp.setCaption("Add New App");
    bDeleteExternalApp.setCaption("Remove Selected App");
    bAddExternalApp.Click = [this] { bAddExternalApp_Click(); };
    bDeleteExternalApp.Click = [this] { bDeleteExternalApp_Click(); };
}

void settingsExternalApp::layOut() {
    settingsui::PagePlan plan(1);
    // As many rows as the page holds touch rows at every screen size, so a
    // row is never lower than a touch row; the rest goes to the list.
    plan.rows(6.5);
    plan.below(0, frmExtApps, 0.5);
    plan.fill(0, lstExtApps);
    plan.below(0, frmExtAppActions, 0.5);
    plan.row(0);
    plan.beside(bAddExternalApp, 0, 2);
    plan.beside(bDeleteExternalApp, 1, 2);
    plan.place({width(), height()});
}

void settingsExternalApp::Form_Load() {
    core::settings().CurrentForm = core::form::kSettingsExternalApp;
    FillAppList();
    layOut();
}

// Clears before it reads, so repeated calls do not double the rows and a file that does not exist
// leaves the list empty.
void settingsExternalApp::FillAppList() {
    lstExtApps.clear();
    const std::string file = AppsListPath().string();
    if (!core::FileExists(file)) {
        return;
    }
    // A file that cannot be read counts as an empty text. The order of the fields must stay as it
    // is: bDeleteExternalApp_Click takes the subitems back by index to identify the line.
    for (ExtAppLine& e : ListedApps(ReadAppsList(file).value_or(""))) {
        lstExtApps.add({std::move(e.name),
                        {std::move(e.commandLine), std::move(e.barCorner), std::move(e.maximise),
                         std::move(e.forceMaximise)}});
    }
}

std::string settingsExternalApp::askArguments() {
    for (;;) {
        std::string typed = ui::InputBox("Enter any command line arguments (optional)");
        if (typed.find('|') == std::string::npos) {
            return typed;
        }
        ui::MsgBox("You cannot use the redirect pipe \"|\" in your command line", ui::vbCritical);
    }
}

// After a refusal the box opens with the same suggestion again, not with the refused text. The
// suggestion itself is not tested for "|"; only what the user returns is.
std::string settingsExternalApp::askName(const std::string& suggested) {
    for (;;) {
        std::string typed =
            ui::InputBox("Please type a name for the application", "Application Name", suggested);
        // A "|" would split the line where the list reads fields: refused
        // as the arguments are.
        if (typed.find('|') == std::string::npos) {
            return typed;
        }
        ui::MsgBox("You cannot use the redirect pipe \"|\" in the application name", ui::vbCritical);
    }
}

// Nothing is written until all questions are answered, so stopping at the file picker or leaving
// the name empty changes neither the file nor the list.
void settingsExternalApp::bAddExternalApp_Click() {
    const std::string program = ui::dialogs().pickFile("Application Files (*.exe)|*.exe|All Files (*.*)|*.*",
                                                       "/", "Browse to application executable...");
    if (program.empty()) {
        return;
    }
    // Blanks alone are no arguments: the command line never ends in one.
    const std::string arguments = trimmedBlanks(askArguments());
    // Program "/apps/nav.exe" with "  -full " typed becomes "/apps/nav.exe -full"; with blanks
    // typed it stays the bare path.
    const std::string commandLine = arguments.empty() ? program : program + " " + arguments;

    std::string suggested;
    // Only without arguments is the command line also a file path whose description can be read.
    // An empty description leaves suggested empty for the fallback below.
    if (arguments.empty() && core::FileExists(commandLine)) {
        core::attempt([&] {
            const runtime::Variant description = core::ReadFileDescription(commandLine);
            if (!description.isEmpty()) {
                suggested = description.toString();
            }
        });
    }
    // The fallback works on the whole command line, so "/apps/nav.exe -full" suggests "nav.exe
    // -full".
    if (suggested.empty()) {
        suggested = afterLastSlash(commandLine);
    }
    const std::string name = askName(suggested);
    if (name.empty()) {
        return;
    }

    // The second question is asked only after a yes to the first, so force cannot be true while
    // maximise is false.
    bool maximise = false;
    bool force = false;
    if (ui::MsgBox("Do you wish to attemp to maximize this application when launched?", ui::vbYesNo) ==
        ui::vbYes) {
        maximise = true;
        force =
            ui::MsgBox(std::string("If maximize fails, do you wish to FORCE the application to maximize? ") +
                           kCrLf + "(WARNING - This can cause an unstable situation for the application)",
                       ui::vbYesNo) == ui::vbYes;
    }

    const std::filesystem::path file = AppsListPath();
    // The check is on the full command line with its arguments, not on the name. A match drops the
    // answers given so far and leaves the file as it was.
    if (core::FileExists(file.string()) && HasAppCommandLine(ReadAppsList(file).value_or(""), commandLine)) {
        ui::MsgBox(std::string("You already have an External Application pointing to that executable file.") +
                       kCrLf + commandLine,
                   ui::vbOKOnly);
        return;
    }
    if (!AppendAppsLine(file, AddedAppLine(name, commandLine, maximise, force))) {
        // The list shows what the file holds, not what was meant to go in.
        core::WriteDebugLog("Could not add " + name + " to " + file.string());
        FillAppList();
        return;
    }
    // The row is added without reading the file again, so its texts must equal what the file would
    // list. If one differed, a later removal would compare unequal and leave the line in place. A
    // new entry starts in corner 0.
    lstExtApps.add({name, {commandLine, "0", trueFalse(maximise), trueFalse(maximise && force)}});
}

void settingsExternalApp::bDeleteExternalApp_Click() {
    const int selected = lstExtApps.selectedIndex();
    if (selected < 0) {
        return;
    }
    // The entry is put together before the refill below, which clears the rows that item refers
    // to.
    const ui::ListView::Item& item = lstExtApps.item(selected);
    const ExtAppLine entry{item.text, item.subItems[0], item.subItems[1], item.subItems[2], item.subItems[3]};
    const std::filesystem::path file = AppsListPath();
    // Only the entry's own line goes; lines the list does not show stay.
    const bool written = profile::updateLocked(
        file, [&](std::string text) { return WithoutAppLine(text, entry).value_or(std::move(text)); });
    if (!written) {
        core::WriteDebugLog("Could not remove " + entry.name + " from " + file.string());
    }
    // Either way the list shows the file as it now stands.
    FillAppList();
}

}  // namespace navigation
