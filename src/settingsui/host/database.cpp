// The database frame: update, delete and rebuild, the manual-refresh
// option, and the progress a pass writes into the frame.
#include <filesystem>
#include <system_error>

#include "core/app.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/clsDBClient.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "platform/ui/MessageBox.h"
#include "settingsui/host/settings.h"
#include "shell/screens/StartUpServices.h"

namespace settingsui {

namespace {

// Asks the database object for a pass that reports every step; the
// supervisor starts it at its next tick.
void requestPass() {
    // Both the services and their database object may be missing. The request flag below is set in
    // either case, so the pass is still asked for, only without the call for full status events.
    if (shell::StartUpServices* start = shell::startUpServices()) {
        if (library::clsDB* db = start->database()) {
            db->ShowAllStatusEvents(true);
        }
    }
    core::settings().UpdateDBRequested = true;
}

}  // namespace

// Gives back the buttons that an update or a delete turned off; enableButtons() forwards to it.
void settings::enableDatabaseButtons() {
    donebutton.setEnabled(true);
    bDBForceUpdate.setEnabled(true);
    bDeleteDB.setEnabled(true);
}

// A No leaves everything as it was. After a Yes all three buttons go off before the request, so
// that no second update, delete or Done can be pressed on top of it.
void settings::bDBForceUpdate_Click() {
    if (ui::MsgBox("Update the Drivolantix database now?", ui::vbYesNo, "Database Update") != ui::vbYes) {
        return;
    }
    donebutton.setEnabled(false);
    bDBForceUpdate.setEnabled(false);
    bDeleteDB.setEnabled(false);
    requestPass();
}

// Turns off only two buttons, because RebuildDatabase() turns off Done itself once the status
// allows a rebuild. The true makes it ask before it deletes.
void settings::bDeleteDB_Click() {
    bDeleteDB.setEnabled(false);
    bDBForceUpdate.setEnabled(false);
    RebuildDatabase(true);
}

// Every path that starts no pass gives the three buttons back: only a
// pass's end would enable them otherwise.
void settings::RebuildDatabase(bool Confirm) {
    core::Settings& s = core::settings();
    // In these two states nothing is closed or deleted; the test has to stand ahead of all the
    // steps below.
    if (s.DBStatus == core::dbstatus::kRebuilding || s.DBStatus == core::dbstatus::kDisabled) {
        enableDatabaseButtons();
        return;
    }
    donebutton.setEnabled(false);
    core::WriteDebugLog("db checkpoint");
    if (Confirm && ui::MsgBox("Are you sure?", ui::vbYesNo, "Delete Drivolantix Database") != ui::vbYes) {
        enableDatabaseButtons();
        return;
    }
    // The recordset is closed first, and only while it is open, then the connection, and only then
    // is the file removed, so that neither of them still holds it.
    core::attempt([] {
        if (library::dbRS().State() == ado::adStateOpen) {
            library::dbRS().Close();
        }
    });
    core::attempt([] { library::dbConn().Close(); });
    core::attempt([] {
        const std::filesystem::path db = core::appFile("tags.mdb");
        std::error_code ec;
        // The test reports trouble through ec, while remove throws when the file cannot be
        // deleted, which ends this step.
        if (std::filesystem::exists(db, ec)) {
            std::filesystem::remove(db);
        }
    });
    // With Confirm false the question is skipped and the pass follows at once. With Confirm true a
    // No comes too late to keep the old file; it only means that the new database is not filled
    // now.
    const bool now = !Confirm || ui::MsgBox(std::string("Update the media database now?") + "\r\n" +
                                                "This may take a few minutes",
                                            ui::vbYesNo, "Drivolantix Database") == ui::vbYes;
    core::attempt([] { library::InitDB(false); });
    if (!now) {
        // An empty database from the template, so the library still opens.
        enableDatabaseButtons();
        return;
    }
    requestPass();
}

void settings::chkDBManualUpdate_Click() {
    // Until the controls are filled a click does nothing, so filling the box neither shows the
    // warning nor writes the setting.
    if (!ControlsFilled) {
        return;
    }
    core::trap("An error occured in settings.chkDBManualUpdate_Click ", [&] {
        core::Settings& s = core::settings();
        // The warning offers only OK, so it informs and does not ask. The live setting and the
        // file get the same value.
        if (chkDBManualUpdate.Value() == 1) {
            ui::MsgBox(std::string("IMPORTANT!!!!  This option will prevent your database from refreshing "
                                   "automatically at startup.") +
                           "\r\n" +
                           "If you add or remove files within your media folder YOU are responsible for "
                           "rebuilding the database." +
                           "\r\n" + "Failure to do so will prevent files from showing up in Media Browser" +
                           "\r\n" + "This option should be used in conjunction with the AutoSync function." +
                           "\r\n" + "\r\n" + "--- YOU WERE WARNED ---",
                       ui::vbOKOnly, "Critical Database Option Change");
            s.manualdb = true;
            core::WriteINI(core::settingsFile(), "main", "manualdb", "true");
        } else {
            s.manualdb = false;
            core::WriteINI(core::settingsFile(), "main", "manualdb", "false");
        }
    });
}

// This and the methods below let the code that reports a pass drive the frame without touching its
// controls. Arguments are passed on unchecked, so ranges are up to the caller.
int32_t settings::barMax() {
    return pbDBStatus.Max();
}
void settings::setBarMax(int32_t value) {
    pbDBStatus.setMax(value);
}
void settings::setBarValue(int32_t value) {
    pbDBStatus.setValue(value);
}
void settings::setBarVisible(bool on) {
    pbDBStatus.setVisible(on);
}
void settings::addAction(const std::string& line) {
    lstDBAction.AddItem(line);
}
void settings::clearActions() {
    lstDBAction.Clear();
}
int32_t settings::actionCount() {
    return lstDBAction.ListCount();
}
// Indexes start at 0: with 5 lines the last one is 4, and actionCount() - 1 on an empty list gives
// -1.
void settings::selectAction(int32_t index) {
    lstDBAction.setListIndex(index);
}
void settings::setActionsVisible(bool on) {
    lstDBAction.setVisible(on);
}
void settings::setActionsLabelVisible(bool on) {
    lblDBActions.setVisible(on);
}
void settings::setStatusCaption(const std::string& text) {
    lblDBStatus.setCaption(text);
}
void settings::enableButtons() {
    enableDatabaseButtons();
}
void settings::repaint() {
    Refresh();
}

}  // namespace settingsui
