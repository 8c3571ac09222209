#pragma once

#include <string>

#include "FakeXmTable.h"
#include "SeededLibrary.h"

namespace testsupport {

// The library at its root with XM on, over a small line-up: channel 0 is
// valid, two categories differ only in letter case, one category has only
// a channel gone, one channel has no category.
struct XmFixture {
    XmFixture() {
        core::settings().XMEnabled = true;
        xm.add(0, "Preview", "Info");
        xm.add(10, "Jazz Cafe", "Jazz", true, "Trio", "Blue");
        xm.add(12, "Smooth", "jazz", true, "Duo", "Late");
        xm.add(20, "Rock On", "Rock", true, "Band", "Loud");
        xm.add(21, "Gone", "Lost", false);
        xm.add(30, "Talk", "");
        l.open();
    }
    // A file of the program folder.
    std::string file(const std::string& name) const { return l.f.folder.file(name); }
    // From the root into the XM menu.
    void menu() {
        l.open();
        activate(l, "XM:");
    }

    LibraryFixture l;
    FakeXmTable xm;
};

}  // namespace testsupport
