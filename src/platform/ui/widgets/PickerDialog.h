#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/widgets/DialogLook.h"
#include "platform/ui/widgets/FolderListing.h"

namespace ui {

// The drawn file or folder picker: the current folder's entries as rows,
// Up (to the parent), Open (into the selected folder), Choose and Cancel.
// A touch selects a row, a second touch on a selected folder opens it.
// Keys: arrows move the selection, Right opens, Left and Backspace go up,
// Enter chooses (or opens a selected folder when picking a file), Escape
// cancels.
class PickerDialog final : public ModalOverlay {
public:
    // `filter` empty picks a folder; otherwise the filter pairs of a file.
    PickerDialog(Desktop& desktop, const std::string& title, std::filesystem::path start,
                 std::optional<std::string> filter);

    // The chosen path, nullopt when cancelled (or not answered yet).
    const std::optional<std::string>& answer() const noexcept { return answer_; }
    const std::filesystem::path& folder() const noexcept { return folder_; }
    const std::vector<FolderEntry>& entries() const noexcept { return entries_; }
    int selected() const noexcept { return selected_; }

    Rect rect() const override { return rect_; }
    void paint(Canvas& c) override;
    void mouseDown(Point p) override;
    void mouseUp(Point p) override;
    void keyDown(int keyCode, int shift) override;
    std::vector<Part> parts() const override;

    // Layout, in the dialog's own pixels: the list rows and the buttons.
    enum Button {
        UpButton,
        OpenButton,
        ChooseButton,
        CancelButton,
        ScrollUp,
        ScrollDown,
        FilterButton,
        kButtons
    };
    Rect buttonRect(Button b) const;
    Rect rowRect(int shownRow) const;
    // The current folder's path, whole.
    Rect folderRect() const;
    int rowsShown() const;
    int topRow() const noexcept { return top_; }

private:
    std::vector<std::string> folderLines() const;
    Rect nameRect(int shownRow) const;
    static std::string shownName(const FolderEntry& e);
    bool picksFiles() const noexcept { return filter_.has_value(); }
    void enter(std::filesystem::path folder);
    void goUp();
    void openSelected();
    void choose();
    void select(int index);
    void press(Button b);
    // What lies at a point: a button, or a row (kButtons + row index).
    int hit(Point p) const;

    DialogLook look_;
    std::string title_;
    Rect rect_;
    std::optional<std::string> filter_;
    std::vector<FileFilter> filters_;
    size_t filterIndex_ = 0;
    std::filesystem::path folder_;
    std::vector<FolderEntry> entries_;
    int selected_ = -1;
    int top_ = 0;
    int pressed_ = -1;
    std::optional<std::string> answer_;
};

}  // namespace ui
