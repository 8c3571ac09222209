// Address entry, saving the current position and the saved destinations.
#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "navigation/gps/GPSList.h"
#include "navigation/gps/screen/frmGPS.h"

namespace navigation {
namespace {

constexpr int16_t kDestinator = 1;

std::string addressLine(const GPSAddress& a) {
    // For display only. An empty part still leaves its space, and the saved line is built by
    // GPSListLine instead.
    return a.houseNumber + " " + a.street + " " + a.city + " " + a.fourth;
}

}  // namespace

// Opens the address entry and returns at once; the route is requested later, in the third step of
// UCKeyboard_HitOkButton. The result is false whether or not the keyboard could be shown.
bool frmGPS::FindRouteNow() {
    core::attempt([&] {
        UCKeyboard.ClearInput();
        UCKeyboard.SetCaption("Enter City");
        showOverMap(KBFrame, true);
        setFocus(&UCKeyboard);
        // Set after the keyboard is up, so that a failure above does not leave the screen waiting
        // for an address.
        bDestinationFromUser = true;
        lSearchStep = 1;
    });
    return false;
}

// One OK button serves two uses, told apart by bDestinationFromUser and bSavingDestination. For a
// route, lSearchStep goes from 1 (city) to 2 (street) to 3 (house number) and back to 0; for
// saving, the text is the name of the place.
void frmGPS::UCKeyboard_HitOkButton(std::string& oString) {
    if (bDestinationFromUser) {
        if (lSearchStep == 1) {
            sEnteredCity = oString;
            UCKeyboard.ClearInput();
            UCKeyboard.SetCaption("Enter Street");
            lSearchStep = 2;
        } else if (lSearchStep == 2) {
            sEnteredStreet = oString;
            UCKeyboard.ClearInput();
            UCKeyboard.SetCaption("Enter House Number");
            lSearchStep = 3;
        } else if (lSearchStep == 3) {
            if (core::settings().GPSModule == kDestinator && ucGPSControl) {
                const int32_t result =
                    ucGPSControl->CalculateRouteToAddress(sEnteredCity, sEnteredStreet, oString);
                // Success shows no message here. A -1, which UCDest returns when the call threw,
                // gets the general text.
                if (result != 0) {
                    message(result == -4 ? "Could Not Locate Address" : "Could not complete task", 3);
                }
            }
            showOverMap(KBFrame, false);
            lSearchStep = 0;
            bDestinationFromUser = false;
        }
    }
    if (bSavingDestination && !sSaveAddress.empty()) {
        const GPSAddress a = SplitGPSAddress(sSaveAddress);
        message("Saving: " + oString + " - " + addressLine(a), 3);
        // A failed write goes to the log, and the entry ends in the same way.
        if (!AppendGPSList(GPSListPath(), GPSListLine(oString, a))) {
            core::WriteDebugLog("Could not save to gps.lst");
        }
        bSavingDestination = false;
        showOverMap(KBFrame, false);
    }
    UCKeyboard.ClearInput();
}

void frmGPS::UCKeyboard_doquit() {
    bDestinationFromUser = false;
    bSavingDestination = false;
    sSaveAddress.clear();
    // With the step and both flags cleared, a later OK does nothing but empty the input.
    lSearchStep = 0;
    UCKeyboard.ClearInput();
    showOverMap(KBFrame, false);
}

void frmGPS::SaveCurrentPosition() {
    core::trap("There has been an error in frmGPS.SaveCurrentPosition", [&] {
        // Without a navigator control the address is empty and takes the same path as a place with
        // no address.
        const std::string address = ucGPSControl ? ucGPSControl->ReverseGeoCode() : std::string();
        const GPSAddress a = SplitGPSAddress(address);
        // A navigator that knows no address here may still answer its
        // separators; there is nothing to name and save then.
        if (a.empty()) {
            message("Could not acquire an address!", 3);
            return;
        }
        // Kept in its separated form, because UCKeyboard_HitOkButton splits it again when the name
        // is confirmed.
        sSaveAddress = address;
        showOverMap(KBFrame, true);
        UCKeyboard.ClearInput();
        UCKeyboard.SetCaption("Enter a name for :" + addressLine(a));
        bSavingDestination = true;
    });
}

void frmGPS::PopulateGPSList() {
    core::trap("There has been an error in frmGPS.PopulateGPSList", [&] {
        const auto entries = ReadGPSList(GPSListPath());
        // Tests for a missing result, not for an empty one: a list that was read but has no
        // entries still opens.
        if (!entries) {
            message("There are no saved GPS Locations", 3);
            showOverMap(picMsgBar, true);
            return;
        }
        for (const GPSListEntry& e : *entries) {
            UCListBox.AddItem(e.artist, e.title, e.fileName, GPSicon);
        }
        UCListBox.LoadList();
        showOverMap(picGPSList, true);
    });
}

void frmGPS::UCListBox_Click() {
    showOverMap(picGPSList, false);
    // Must be read before ClearAllArrays below empties the list. The entry's file name field
    // carries the address.
    const GPSListChoice c = SplitGPSListChoice(UCListBox.GetSelectedFileName());
    if (core::settings().GPSModule == kDestinator && ucGPSControl) {
        const int32_t result = ucGPSControl->CalculateRouteToAddress(c.city, c.street, c.houseNumber);
        if (result == 0) {
            message("Creating Route", 1);
        } else {
            message(result == -4 ? "Could not create route" : "Could not complete task", 3);
        }
    }
    // PopulateGPSList only adds items, so without this the next opening would show these entries
    // twice.
    UCListBox.ClearAllArrays();
}

}  // namespace navigation
