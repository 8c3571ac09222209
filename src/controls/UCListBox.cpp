/*
 * Keeps the rows of a touch list and decides which page of them shows and which row is selected;
 * the painting is left to DrawIT. AddItem puts rows into items_ once SetiMaxVis has set
 * HasSetImax, and LoadList then works out the page size and picks the first page. Later moves set
 * SelectedItem_ and hand DrawIT a new top row, which it stores in pStartItem for the next move to
 * start from. ilistCount is a public mirror of items_.size(), so code that changes one must change
 * the other. A touch selects its row at once and raises Click later, from a timer.
 */
#include "controls/UCListBox.h"

#include <algorithm>
#include <chrono>

#include "controls/ListMath.h"
#include "core/busy.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "platform/runtime/Error.h"

namespace controls {

namespace {

std::string cutAtNul(const std::string& text) {
    size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

}  // namespace

UCListBox::UCListBox(ui::Form& parent, event::EventLoop& loop)
    : ui::Control(parent), clickTimer_(loop, [this] { firePendingClick(); }) {
    // In milliseconds; onMouseDown arms the timer and firePendingClick stops it, so it runs once
    // per row touch.
    clickTimer_.setInterval(200);
}

UCListBox::~UCListBox() = default;

// The bounds check behind the text getters and DrawRow: an index outside items_, such as the -1
// that RemoveItem selects when it empties the list, gives null instead of a bad access.
const UCListBox::Item* UCListBox::item(int32_t index) const noexcept {
    if (index < 0 || index >= int32_t(items_.size())) {
        return nullptr;
    }
    return &items_[size_t(index)];
}

// Before SetiMaxVis has run the row is dropped without an error. Artist and Title end at their
// first NUL because they are drawn; FileName is stored whole, since MatchItem compares it exactly.
void UCListBox::AddItem(const std::string& Artist, const std::string& Title, const std::string& FileName,
                        const ui::Picture& Pic, const ui::Picture& PichDc) {
    if (!HasSetImax) {
        return;
    }
    items_.push_back({cutAtNul(Artist), cutAtNul(Title), FileName, Pic, PichDc});
    ++ilistCount;
}

// Also drops the selection and the loaded state, so the GetSelected getters give empty results
// until the next LoadList. pStartItem, ilistSel and CurrentSong keep their values.
void UCListBox::ClearAllArrays() {
    items_.clear();
    ilistCount = 0;
    ListLoaded_ = false;
    SelectedItem_ = 0;
}

// Unlike ClearAllArrays this keeps SelectedItem_ and ListLoaded_, so a refill can come back to the
// same selection.
void UCListBox::ClearArraysXM() {
    items_.clear();
    ilistCount = 0;
}

// Rebuilds the list from the rows that stay, so that the numbers in front of the artists can be
// made again: after removing index 1 of three rows, the old third row becomes index 1 and starts
// with "2 - ".
void UCListBox::RemoveItem(int32_t iDeleteIndex, bool bNumbered) {
    std::vector<Item> kept;
    for (int32_t i = 0; i < int32_t(items_.size()); ++i) {
        if (i != iDeleteIndex) {
            kept.push_back(items_[size_t(i)]);
        }
    }
    ClearAllArrays();
    for (size_t k = 0; k < kept.size(); ++k) {
        std::string main = kept[k].Artist;
        if (bNumbered) {
            main = std::to_string(k + 1) + " - " + withoutNumber(main);
        }
        AddItem(main, kept[k].Title, kept[k].FileName, kept[k].Pic, kept[k].PichDc);
    }
    // The row that moved into the gap becomes the selection, or the last row if the end was
    // removed; an emptied list gives -1. ilistSel is set too because LoadList chooses the page
    // from it.
    if (iDeleteIndex < ilistCount) {
        SelectedItem_ = iDeleteIndex;
        ilistSel = iDeleteIndex;
    } else {
        SelectedItem_ = ilistCount - 1;
        ilistSel = ilistCount - 1;
    }
    LoadList();
}

void UCListBox::replaceField(const char* failure, std::string Item::*field, int32_t lItemNum,
                             const std::string& sNewStr) {
    core::trap(failure, [&] {
        if (lItemNum < 0) {
            throw runtime::makeError(runtime::err::kSubscriptOutOfRange);
        }
        // An index past the end changes nothing but still redraws, while a negative one is an
        // error. Both counts are tested because hosts can write ilistCount.
        if (lItemNum < ilistCount && lItemNum < int32_t(items_.size())) {
            items_[size_t(lItemNum)].*field = sNewStr;
        }
        ReDrawList();
    });
}

void UCListBox::RplTitleListItem(int32_t lItemNum, const std::string& sNewStr) {
    replaceField("There has been an error in UCListBox.RplTitleListItem", &Item::Title, lItemNum, sNewStr);
}

void UCListBox::RplartistListItem(int32_t lItemNum, const std::string& sNewStr) {
    replaceField("There has been an error in UCListBox.RplartistListItem", &Item::Artist, lItemNum, sNewStr);
}

void UCListBox::RplFilenameListItem(int32_t lItemNum, const std::string& sNewStr) {
    replaceField("There has been an error in UCListBox.RplfilenameListItem", &Item::FileName, lItemNum,
                 sNewStr);
}

// Must run after the rows are added: until then pMaxVisible and HalfPage_, which paging and
// SelectItem depend on, are not worked out for the current layout.
void UCListBox::LoadList() {
    core::trap("There has been an error in UCLISTBOX.LoadList", [&] {
        Cls();
        CommonText_.clear();
        if (hideArtist) {
            FindCommonText();
        }
        // Has to come before the remainder and the division below, which a zero row height would
        // make undefined.
        if (RowHeight_ <= 0) {
            throw runtime::makeError(runtime::err::kDivisionByZero);
        }
        // Trims the height to whole rows: 470 pixels with rows of 44 become 440, so pMaxVisible is
        // 10 and HalfPage_ is 4.
        while (UsableHeight_ % RowHeight_ != 0) {
            --UsableHeight_;
        }
        pMaxVisible = UsableHeight_ / RowHeight_;
        HalfPage_ = cint(pMaxVisible / 2.0) - 1;

        const int32_t s = ilistSel;
        const int32_t n = ilistCount;
        const int32_t v = pMaxVisible;
        int32_t first = 0;
        if (n < v) {
            // A selection well inside the list is centred: with 50 items, 10 to a page and
            // ilistSel 20, the top row is 15. With ilistSel 4 the next branch applies and row 4
            // itself goes to the top.
            first = 0;
        } else if ((s < n - v && s > v) || (s > n - v && n > v)) {
            first = cint(s - v / 2.0);
        } else if (n - s >= v) {
            first = s;
        } else {
            first = 0;  // exactly one page of items: all of them fit from the top
        }
        // A selection near the top of a list just over a page long would
        // put the top row above the first item.
        DrawIT(std::max(first, 0), CurrentSong);
        ListLoaded_ = true;
    });
    // A fill ends with the list shown: the screens that hold the flag over
    // a fill count on this to let input in again.
    core::ClearBusy();
}

std::string UCListBox::GetTitleListusercontrol(int32_t Index) const {
    const Item* it = item(Index);
    return it != nullptr ? it->Title : std::string();
}

std::string UCListBox::GetArtistListusercontrol(int32_t Index) const {
    const Item* it = item(Index);
    return it != nullptr ? it->Artist : std::string();
}

std::string UCListBox::GetFileNameListusercontrol(int32_t Index) const {
    const Item* it = item(Index);
    return it != nullptr ? it->FileName : std::string();
}

std::string UCListBox::GetIndexFirstArray(int32_t IndexNum) const {
    return GetArtistListusercontrol(IndexNum);
}

std::string UCListBox::GetFirstArrayTxt() const {
    return GetArtistListusercontrol(SelectedItem_);
}

std::string UCListBox::GetSelectedItemArtist() const {
    return ListLoaded_ ? GetArtistListusercontrol(SelectedItem_) : std::string();
}

std::string UCListBox::GetSelectedItemText() const {
    return GetSelectedItemArtist();
}

std::string UCListBox::GetSelectedItemTitle() const {
    return ListLoaded_ ? GetTitleListusercontrol(SelectedItem_) : std::string();
}

// Index 0 stands for the selected row unless GetTrueZero is set: (0, false) reads SelectedItem_,
// (0, true) reads row 0 and (3, false) reads row 3.
std::string UCListBox::GetSelectedFileName(int16_t iIndex, bool GetTrueZero) const {
    if (!ListLoaded_) {
        return {};
    }
    return GetFileNameListusercontrol(GetTrueZero || iIndex != 0 ? iIndex : SelectedItem_);
}

runtime::Variant UCListBox::GetSelectedSongNum() const {
    if (!ListLoaded_) {
        return runtime::Variant();
    }
    return runtime::Variant(SelectedItem_);
}

// The comparison is exact, case included; of duplicates the first index is returned, and -1 means
// no match.
int32_t UCListBox::MatchItem(const std::string& strItem) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].FileName == strItem) {
            return int32_t(i);
        }
    }
    return -1;
}

bool UCListBox::IsBottom() const noexcept {
    if (pMaxVisible < 0) {
        return false;
    }
    return pStartItem + pMaxVisible >= ilistCount;
}

// Wraps from the first row to the last, as MoveDown wraps from the last to the first.
void UCListBox::MoveUp() {
    SelectItem(SelectedItem_ == 0 ? ilistCount - 1 : SelectedItem_ - 1);
}

void UCListBox::MoveDown() {
    core::BusyScope busy;
    int32_t next = SelectedItem_ + 1;
    SelectItem(next >= ilistCount ? 0 : next);
}

void UCListBox::PageUp() {
    core::BusyScope busy;
    // With less than a full page above, the view and the selection both go to the first row;
    // otherwise both move by a page, so the bar stays at the same height on the screen.
    if (pStartItem - pMaxVisible < 0) {
        SelectedItem_ = 0;
        pStartItem = 0;
    } else {
        SelectedItem_ -= pMaxVisible;
        pStartItem -= pMaxVisible;
    }
    DrawIT(pStartItem, CurrentSong);
}

void UCListBox::PageDown() {
    core::BusyScope busy;
    const int32_t n = ilistCount;
    const int32_t v = pMaxVisible;
    const int32_t s = pStartItem;
    // With 25 items, 10 to a page, top row 0 and selection 3, this gives 10 and 13, then 20 and
    // 23, and then stays. If the selection is too near the end to move a full page, as with top
    // row 10 and selection 18, the branch below selects the new top row, 20.
    if (SelectedItem_ < n - v && s + v <= n) {
        SelectedItem_ += v;
        pStartItem += v;
        DrawIT(pStartItem, CurrentSong);
    } else if (s + v < n) {
        pStartItem = s + v;
        SelectedItem_ = pStartItem;
        DrawIT(pStartItem, CurrentSong);
    }
}

// Works out the top row s before the selection changes, because the direction of the move comes
// from comparing Index with the old selection.
void UCListBox::SelectItem(int32_t Index, bool NoScrollVis, bool ForceCenterSelection) {
    core::trap("an error occurred in UCListBox.SelectItem()  ", [&] {
        int32_t s = pStartItem;
        const int32_t v = pMaxVisible;
        const int32_t n = ilistCount;
        const int32_t c = HalfPage_;
        const int32_t cur = SelectedItem_;
        if (NoScrollVis) {
            s = Index < v ? 0 : Index - v;
        } else if (Index != s && Index == 0) {
            s = 0;
        } else if (Index != s && Index == n) {
            s = n - v;
        } else if (Index >= s && Index <= s + v - 1 && !ForceCenterSelection) {
            // On the page: move the view by at most one row.
            if (Index == s && s == 0) {
            } else if (Index < s + c && Index < c) {
                s = s == 0 ? 0 : s - 1;
            } else if (Index < s + c) {
                s = Index < cur ? s - 1 : s;
            } else if (Index == s + c) {
            } else if (Index + c <= n && Index > cur) {
                s = s + 1;
            }
        } else if (Index == 0) {
            s = 0;
        } else if (Index == n - 1) {
            s = n - v + 1;
        } else if (Index < c) {
            s = 0;
        } else if (Index <= n - c) {
            // A jump off the page puts the row c places below the top: index 30 with c 4 gives top
            // row 26.
            s = Index - c;
        } else {
            s = Index - c - 1;
        }
        // A list shorter than a page has nothing above its first item.
        s = std::max(s, 0);
        SelectedItem_ = Index;
        DrawIT(s, CurrentSong);
    });
}

// Both fonts must change together: SetiMaxVis measures the line height with labelFont_, while the
// rows are drawn with surfaceFont_.
void UCListBox::setFont(const ui::Font& font) {
    surfaceFont_ = font;
    labelFont_ = font;
}

void UCListBox::setFontName(const std::string& name) {
    surfaceFont_.setName(name);
    labelFont_.setName(name);
}

void UCListBox::setFontItalic(bool on) {
    surfaceFont_.setItalic(on);
    labelFont_.setItalic(on);
}

void UCListBox::setFontBold(bool on) {
    surfaceFont_.setBold(on);
    labelFont_.setBold(on);
}

void UCListBox::onMouseDown(const ui::MouseInput& in) {
    // A click still waiting from the last touch goes first, in order.
    firePendingClick();
    // Not the base handler: the zones below take X and Y as MouseDown's
    // handlers left them (they are passed by reference).
    int button = in.button;
    int shift = in.shift;
    float x = float(in.pos.x);
    float y = float(in.pos.y);
    MouseDown(button, shift, x, y);

    const float w = float(width());
    const float h = float(height());
    // On a list 300 wide and 200 high, the zones are x above 280 with y below 40 or above 160. A
    // touch between them falls through and selects a row.
    if (x > w - w / 15 && y < h / 5) {
        int32_t direction = kPageUp;
        StartPaging(direction);
        return;
    }
    if (x > w - w / 15 && y > h - h / 5) {
        int32_t direction = kPageDown;
        StartPaging(direction);
        return;
    }
    if (RowHeight_ <= 0) {
        return;  // not set up: the touch ends here
    }
    // With rows of 40, y 130 and top row 5 this is 3 + 5 = 8. A touch below the last item selects
    // nothing and raises no Click.
    const int32_t row = cint(y) / RowHeight_ + pStartItem;
    if (row < ilistCount) {
        SelectedItem_ = row;
        DrawIT(pStartItem, CurrentSong);
        Refresh();
        clickPending_ = true;
        clickTimer_.setEnabled(false);
        clickTimer_.setEnabled(true);
    }
}

// StopPaging is raised on each release, including one that ends a plain row touch, so its handler
// must accept a stop without a start.
void UCListBox::onMouseUp(const ui::MouseInput& in) {
    ui::Control::onMouseUp(in);
    StopPaging();
}

void UCListBox::firePendingClick() {
    clickTimer_.setEnabled(false);
    if (clickPending_) {
        // Cleared before Click, so a handler that leads back here does not raise the same click
        // twice.
        clickPending_ = false;
        Click();
    }
}

}  // namespace controls
