/*
 * Runs a modal dialog that walks through folders and ends with a chosen path or none. enter loads
 * a folder into entries_ and resets selection and scroll; touches and keys then act on that list
 * through select, openSelected, goUp and choose. The layout is computed afresh from the folder
 * path and dialog size, and painting, hit testing and parts share the same rectangle methods, so
 * what is drawn and what is touched stay in step. answer_ is set before finish closes a choice.
 */
#include "platform/ui/widgets/PickerDialog.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextWrap.h"

namespace ui {

namespace fs = std::filesystem;

namespace {

// Indexed by Button value, so the order must match the first four enumerators.
const char* const kLabels[] = {"Up", "Open", "Choose", "Cancel"};

// Builds the triangle from one-pixel strips of odd width: pointing up they grow 1, 3, 5 and so on
// downwards, pointing down they shrink the same way.
void paintArrow(Canvas& c, const Rect& r, bool up, Color ink) {
    const int h = std::max(3, std::min(r.width, r.height) / 3);
    const int cx = r.x + r.width / 2;
    const int top = r.y + (r.height - h) / 2;
    for (int row = 0; row < h; ++row) {
        const int half = up ? row : h - 1 - row;
        c.fillRect({cx - half, top + row, 2 * half + 1, 1}, ink);
    }
}

}  // namespace

PickerDialog::PickerDialog(Desktop& desktop, const std::string& title, fs::path start,
                           std::optional<std::string> filter)
    : ModalOverlay(desktop), look_(desktop.programArea()), title_(title), filter_(std::move(filter)) {
    const Size area = desktop.programArea();
    const int m = look_.pad;
    // Leaves one pad free on every side: an area of 480 by 800 with a pad of 10 gives 460 by 780.
    // A small area still gets at least 200 each way and may be overrun.
    rect_ = {m, m, std::max(200, area.width - 2 * m), std::max(200, area.height - 2 * m)};
    if (filter_) {
        filters_ = parseFileFilter(*filter_);
    }
    // Comes last, because listing the folder needs the parsed filters.
    enter(std::move(start));
}

// Counts the whole rows between the top of the list and the bottom buttons: from 120 to 490 with
// rows of 40 that is 9. The result can change with the folder, since a longer path wraps onto more
// lines and pushes the list down.
int PickerDialog::rowsShown() const {
    const int listTop = rowRect(0).y;
    const int listBottom = buttonRect(UpButton).y - look_.pad;
    return std::max(1, (listBottom - listTop) / look_.row);
}

std::vector<std::string> PickerDialog::folderLines() const {
    return wrapPath(look_.text, folder_.string(), rect_.width - 2 * look_.pad);
}

// Under the title bar: the whole path, broken onto as many lines as it needs.
Rect PickerDialog::folderRect() const {
    // With a pad of 10, three lines of 18 need 59 pixels, which replaces the minimum of one row
    // when that is 40.
    const int lines = int(folderLines().size());
    return {look_.pad, look_.row, rect_.width - 2 * look_.pad,
            std::max(look_.row, lines * look_.text.lineHeight() + look_.pad / 2)};
}

Rect PickerDialog::rowRect(int shownRow) const {
    const int p = look_.pad;
    // Below the folder (and the filter button for files).
    const int top = folderRect().bottom() + (picksFiles() ? look_.row + p / 2 : 0) + p / 2;
    // The width leaves room for the scroll buttons and three pads: a dialog of 460 with a pad of
    // 10 and rows of 40 gives 390, so rows end at 400 and the scroll buttons start at 410.
    return {p, top + shownRow * look_.row, rect_.width - 3 * p - look_.row, look_.row};
}

// Right of the folder mark.
Rect PickerDialog::nameRect(int shownRow) const {
    const Rect row = rowRect(shownRow);
    // Files have no mark but keep the same indent, so all names line up.
    const int x = row.x + 2 * look_.pad + look_.row / 2;
    return {x, row.y, row.right() - look_.pad / 2 - x, row.height};
}

// The suffix is for display; paths are built from the plain name.
std::string PickerDialog::shownName(const FolderEntry& e) {
    return e.kind == FolderEntry::Kind::LinkedFolder ? e.name + "  (link)" : e.name;
}

// Describes the visible texts with their boxes and whether they fit, using the same wording as
// paint. Names and the filter text may take two lines, the path as many as it wraps to.
std::vector<Overlay::Part> PickerDialog::parts() const {
    std::vector<Part> out{look_.titlePart(title_, rect_.width)};
    const Rect folder = folderRect();
    out.push_back({folder_.string(), folder,
                   look_.fits(look_.text, folder_.string(), folder.size(), int(folderLines().size()))});
    if (picksFiles()) {
        const Rect b = buttonRect(FilterButton);
        const std::string text = "Type: " + filters_[filterIndex_].text;
        out.push_back({text, b, look_.fits(look_.text, text, {b.width - look_.pad, b.height}, 2), true});
    }
    for (int i = 0; i < rowsShown() && top_ + i < int(entries_.size()); ++i) {
        const std::string name = shownName(entries_[size_t(top_ + i)]);
        const Rect box = nameRect(i);
        out.push_back({name, rowRect(i), look_.fits(look_.text, name, box.size(), 2), true});
    }
    for (int b = UpButton; b <= ScrollDown; ++b) {
        const Rect r = buttonRect(Button(b));
        const std::string text = b <= CancelButton ? kLabels[b] : "";
        out.push_back({text, r, look_.text.textWidth(text) <= r.width, true});
    }
    return out;
}

// The list rows are measured against UpButton, and the scroll buttons against both, so the
// UpButton case must not depend on rowRect or the calls would never end.
Rect PickerDialog::buttonRect(Button b) const {
    const int p = look_.pad;
    const int row = look_.row;
    switch (b) {
        case ScrollUp:
        case ScrollDown: {
            const Rect first = rowRect(0);
            const int x = rect_.width - p - row;
            const int bottom = buttonRect(UpButton).y - p;
            return b == ScrollUp ? Rect{x, first.y, row, row} : Rect{x, bottom - row, row, row};
        }
        case FilterButton:
            return {p, folderRect().bottom(), rect_.width - 2 * p, row};
        default: {
            // Four equal buttons with five pads: a width of 460 and a pad of 10 give 102 each, so
            // Open starts at 10 + 112 = 122. The enumerator value is the slot.
            const int w = (rect_.width - 5 * p) / 4;
            return {p + int(b) * (w + p), rect_.height - p - row, w, row};
        }
    }
}

int PickerDialog::hit(Point p) const {
    for (int b = 0; b < kButtons; ++b) {
        // In a folder picker the filter button's rectangle overlaps the top of the list, so it is
        // left out there.
        if ((b != FilterButton || picksFiles()) && buttonRect(Button(b)).contains(p)) {
            return b;
        }
    }
    for (int r = 0; r < rowsShown(); ++r) {
        if (top_ + r < int(entries_.size()) && rowRect(r).contains(p)) {
            // Rows are numbered by entry, not by screen position: with top_ 5 the second shown row
            // gives kButtons + 6.
            return kButtons + top_ + r;
        }
    }
    return -1;
}

void PickerDialog::enter(fs::path folder) {
    std::error_code ec;
    // The error code keeps a failed check from throwing; a missing or unreadable folder falls back
    // to the root.
    if (!fs::is_directory(folder, ec)) {
        folder = "/";
    }
    folder_ = folder.lexically_normal();
    // A path such as "/a/b/" has an empty file name, and its parent is "/a/b". Dropping the
    // trailing separator lets goUp move a real level and find the name it left.
    if (folder_.string().size() > 1 && !folder_.has_filename()) {
        folder_ = folder_.parent_path();
    }
    entries_ =
        listFolder(folder_, filters_.empty() ? std::vector<std::string>{} : filters_[filterIndex_].patterns,
                   !picksFiles());
    // Old indices mean nothing in the new list.
    selected_ = -1;
    top_ = 0;
    repaint();
}

void PickerDialog::goUp() {
    if (folder_ != folder_.root_path()) {
        // Taken before enter replaces folder_. At the root there is no parent, and nothing
        // happens.
        const std::string from = folder_.filename().string();
        enter(folder_.parent_path());
        // Keep the folder we came from selected.
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].name == from) {
                select(int(i));
            }
        }
    }
}

// Linked folders and files are ignored here, so a link cannot be entered.
void PickerDialog::openSelected() {
    if (selected_ >= 0 && entries_[size_t(selected_)].kind == FolderEntry::Kind::Folder) {
        enter(folder_ / entries_[size_t(selected_)].name);
    }
}

// When picking files, a selected file ends the dialog and a selected folder is opened instead.
// When picking folders, a selected plain folder is the answer; with no such selection it is the
// current folder.
void PickerDialog::choose() {
    const FolderEntry* e = selected_ >= 0 ? &entries_[size_t(selected_)] : nullptr;
    if (picksFiles()) {
        if (e != nullptr && e->kind == FolderEntry::Kind::File) {
            answer_ = (folder_ / e->name).string();
            finish();
        } else {
            openSelected();
        }
        return;
    }
    answer_ = (e != nullptr && e->kind == FolderEntry::Kind::Folder ? folder_ / e->name : folder_).string();
    finish();
}

void PickerDialog::select(int index) {
    if (entries_.empty()) {
        return;
    }
    // Clamping lets callers step past either end, as the arrow and page keys do.
    selected_ = std::clamp(index, 0, int(entries_.size()) - 1);
    const int shown = rowsShown();
    if (selected_ < top_) {
        top_ = selected_;
    } else if (selected_ >= top_ + shown) {
        // Scrolls just far enough: with 9 rows shown, index 12 gives a top of 4.
        top_ = selected_ - shown + 1;
    }
    repaint();
}

void PickerDialog::press(Button b) {
    const int shown = rowsShown();
    switch (b) {
        case UpButton:
            goUp();
            break;
        case OpenButton:
            openSelected();
            break;
        case ChooseButton:
            choose();
            break;
        case CancelButton:
            answer_.reset();
            finish();
            break;
        case ScrollUp:
            top_ = std::max(0, top_ - shown);
            break;
        case ScrollDown:
            // Stops with the last page full: 25 entries, 10 shown and a top of 10 give 15, not 20.
            // The selection stays where it is, even out of view.
            top_ = std::clamp(top_ + shown, 0, std::max(0, int(entries_.size()) - shown));
            break;
        case FilterButton:
            filterIndex_ = (filterIndex_ + 1) % filters_.size();
            // Lists the same folder again with the new patterns, which also clears the selection.
            enter(folder_);
            break;
        default:
            break;
    }
    repaint();
}

void PickerDialog::mouseDown(Point p) {
    pressed_ = hit(p);
    repaint();
}

void PickerDialog::mouseUp(Point p) {
    const int at = hit(p);
    // Cleared before acting, so the button is not left drawn as pressed. The action needs press
    // and release on the same target; sliding off cancels it.
    const int was = std::exchange(pressed_, -1);
    repaint();
    if (at < 0 || at != was) {
        return;
    }
    if (at < kButtons) {
        press(Button(at));
        return;
    }
    const int index = at - kButtons;
    if (index == selected_) {
        // The second touch on a row: a file is chosen when picking files, otherwise a folder is
        // opened.
        picksFiles() && entries_[size_t(index)].kind == FolderEntry::Kind::File ? choose() : openSelected();
    } else {
        select(index);
    }
}

void PickerDialog::keyDown(int keyCode, int /*shift*/) {
    const int shown = rowsShown();
    switch (keyCode) {
        case vk::Up:
            select(selected_ < 0 ? 0 : selected_ - 1);
            break;
        case vk::Down:
            select(selected_ + 1);
            break;
        case vk::Prior:
            select(selected_ - shown);
            break;
        case vk::Next:
            // With nothing selected this counts from row 0, not from -1.
            select(std::max(0, selected_) + shown);
            break;
        case vk::Right:
            openSelected();
            break;
        case vk::Left:
        case vk::Back:
            goUp();
            break;
        case vk::Return:
            choose();
            break;
        case vk::Escape:
            press(CancelButton);
            break;
        default:
            break;
    }
}

void PickerDialog::paint(Canvas& c) {
    const look::Palette& pal = look::palette();
    const Rect r{0, 0, rect_.width, rect_.height};
    look_.paintFrame(c, r, title_);
    const int p = look_.pad;
    const Font& f = look_.text;
    const Rect folder = folderRect();
    const auto folderText = folderLines();
    // Centres the block of lines in the height of its box.
    int y = folder.y + (folder.height - f.lineHeight() * int(folderText.size())) / 2;
    for (const std::string& line : folderText) {
        c.drawText(f, line, {folder.x, y}, pal.text);
        y += f.lineHeight();
    }
    if (picksFiles()) {
        const FileFilter& ff = filters_[filterIndex_];
        look_.paintButton(c, buttonRect(FilterButton), "Type: " + ff.text, pressed_ == FilterButton,
                          filters_.size() > 1);
    }
    const Rect first = rowRect(0);
    const int shown = rowsShown();
    c.fillRect({first.x, first.y, first.width, shown * look_.row}, pal.field);
    c.drawRect({first.x, first.y, first.width, shown * look_.row}, pal.edge);
    for (int i = 0; i < shown && top_ + i < int(entries_.size()); ++i) {
        const FolderEntry& e = entries_[size_t(top_ + i)];
        const Rect row = rowRect(i);
        const bool sel = top_ + i == selected_;
        if (sel) {
            c.fillRect({row.x + 1, row.y + 1, row.width - 2, row.height - 2}, pal.selection);
        }
        const Color ink = sel                                         ? pal.selectionText
                          : e.kind == FolderEntry::Kind::LinkedFolder ? pal.dimText
                                                                      : pal.text;
        // A folder's mark: a small tab-topped box.
        if (e.kind != FolderEntry::Kind::File) {
            const int s = look_.row / 3;
            const Rect icon{row.x + p, row.y + (row.height - s) / 2, s * 4 / 3, s};
            c.fillRect(icon, sel ? Color(250, 220, 120) : Color(230, 190, 80));
            c.drawRect(icon, ink);
        }
        // A long name takes a second line of its row.
        const Rect name = nameRect(i);
        const auto nameLines = look_.lines(shownName(e), name.width);
        Canvas::Saver saver(c);
        // Keeps a name that wraps to more lines than the row can hold from running into its
        // neighbours.
        c.clipTo(row);
        int ny = name.y + (name.height - f.lineHeight() * int(nameLines.size())) / 2;
        for (const std::string& line : nameLines) {
            c.drawText(f, line, {name.x, ny}, ink);
            ny += f.lineHeight();
        }
    }
    for (Button b : {ScrollUp, ScrollDown}) {
        look_.paintButton(c, buttonRect(b), "", pressed_ == b);
        // Drawn after the button, which would otherwise cover it.
        paintArrow(c, buttonRect(b), b == ScrollUp, pressed_ == b ? pal.selectionText : pal.text);
    }
    for (int b = UpButton; b <= CancelButton; ++b) {
        look_.paintButton(c, buttonRect(Button(b)), kLabels[b], pressed_ == b);
    }
}

}  // namespace ui
