// The editor's bar between the two lists: up and down move the focus to
// the other list, save offers to save the list being built.
#include "core/fatal.h"
#include "library/browser/playlists.h"

namespace library {

void playlists::wireEditorButtons() {
    imjAdd.Click = [this] { imjAdd_Click(); };
    imjRemove.Click = [this] { imjRemove_Click(); };
    imjSave.Click = [this] { imjSave_Click(); };
}

void playlists::switchEditorList() {
    if (Mode != shell::librarymode::kPlaylistEditing) {
        return;
    }
    // Unlike MoveAhead, also to an empty list being built.
    const bool toBuilt = CurrentList == 0;
    CurrentList = toBuilt ? 1 : 0;
    UCListBox2.UseSelBar = toBuilt;
    UCListBox.UseSelBar = !toBuilt;
    UCListBox2.LoadList();
    UCListBox.LoadList();
    (toBuilt ? UCListBox : UCListBox2).ilistSel = 0;
    UCListBox2.SelectItem(0, true);
}

void playlists::imjAdd_Click() {
    switchEditorList();
}

void playlists::imjRemove_Click() {
    switchEditorList();
}

void playlists::imjSave_Click() {
    core::attempt([&] { doquit(); });
}

}  // namespace library
