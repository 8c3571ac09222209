#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/event/Timer.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Picture.h"

namespace controls {

// The directions StartPaging reports: a touch on the top or the bottom of
// the list's right-hand strip.
inline constexpr int32_t kPageUp = 5;
inline constexpr int32_t kPageDown = 6;

// The owner-drawn touch list: one row per item with a main text and an
// italic second text, a selection bar, the playing item marked, a picture
// or icon at the left of a row, and two paging zones in the right-hand
// strip. The hosting screen sets it up with SetiMaxVis, fills it with
// AddItem, shows it with LoadList and moves the selection; it pages the
// list itself between StartPaging and StopPaging.
class UCListBox : public ui::Control {
public:
    UCListBox(ui::Form& parent, event::EventLoop& loop);
    ~UCListBox() override;

    // --- Public state, read and written by the hosting screens ---
    int32_t pStartItem = 0;
    int32_t pMaxVisible = 0;
    bool HasSetImax = false;
    int32_t ilistCount = 0;
    uint32_t SelectedForegroundClr = 0;
    uint32_t SelectedBGClr = 0;
    uint32_t UnSelectedForegroundClr = 0;
    uint32_t UnSelectedBGClr = 0;
    int32_t ilistSel = 0;
    int32_t CurrentSong = 0;
    bool UseSelBar = false;
    bool hideArtist = false;

    // --- Events (Click, DblClick, MouseDown, MouseMove, MouseUp are the
    // control's standard ones; DblClick is never raised) ---
    // Direction is kPageUp or kPageDown.
    ui::Event<void(int32_t& Direction)> StartPaging;
    ui::Event<void()> StopPaging;

    // --- Filling and emptying ---
    // `PichDc` is an icon drawn over the picture; none when empty.
    void AddItem(const std::string& Artist = {}, const std::string& Title = {},
                 const std::string& FileName = {}, const ui::Picture& Pic = {},
                 const ui::Picture& PichDc = {});
    void ClearAllArrays();
    void ClearArraysXM();
    void RemoveItem(int32_t iDeleteIndex, bool bNumbered = true);
    void RplTitleListItem(int32_t lItemNum, const std::string& sNewStr);
    void RplartistListItem(int32_t lItemNum, const std::string& sNewStr);
    void RplFilenameListItem(int32_t lItemNum, const std::string& sNewStr);
    // Shows the page and clears IsBusy, whatever the caller held.
    void LoadList();

    // --- Reading ---
    int32_t GetFirstItemNumber() const noexcept { return pStartItem; }
    int32_t GetLastItemNumber() const noexcept { return pStartItem + pMaxVisible; }
    std::string GetTitleListusercontrol(int32_t Index) const;
    std::string GetArtistListusercontrol(int32_t Index) const;
    std::string GetFileNameListusercontrol(int32_t Index) const;
    std::string GetIndexFirstArray(int32_t IndexNum) const;
    std::string GetFirstArrayTxt() const;
    std::string GetSelectedItemArtist() const;
    std::string GetSelectedItemText() const;
    std::string GetSelectedItemTitle() const;
    std::string GetSelectedFileName(int16_t iIndex = 0, bool GetTrueZero = false) const;
    // The selected index, or Empty when the list is not loaded.
    runtime::Variant GetSelectedSongNum() const;
    int32_t MatchItem(const std::string& strItem) const;
    bool IsBottom() const noexcept;

    // --- Moving ---
    void MoveUp();
    // These three hold IsBusy while they move and give back what they found.
    void MoveDown();
    void PageUp();
    void PageDown();
    void SelectItem(int32_t Index, bool NoScrollVis = false, bool ForceCenterSelection = false);

    // --- Set-up and drawing ---
    // Font size in points before the skin's scale; `Tp` in twips; `TwipsPerPixelY`
    // is not used. Clears IsBusy.
    bool SetiMaxVis(const ui::Picture& sPic1, int32_t Lft, int32_t Tp, int32_t ListFntSz,
                    int32_t TwipsPerPixelY, const ui::Picture& UpArrowPic, const ui::Picture& DownArrowPic,
                    bool UseCurrentsong = false);
    void ReDrawList();
    void PaintImage(const ui::Picture& SrcPicture, int32_t DestDC, int32_t DestX, int32_t DestY,
                    int32_t DestW, int32_t DestH);
    void RenderImg(const ui::Picture& SrcPicture, int32_t DestDC, int32_t DestX, int32_t DestY, int32_t DestW,
                   int32_t DestH);

    // --- Stored properties of the drawing surface ---
    uint32_t ForeColor = 0x80000012;
    const ui::Font& Font() const noexcept { return surfaceFont_; }
    void setFont(const ui::Font& font);
    float FontSize() const noexcept { return surfaceFont_.size(); }
    void setFontSize(float size) { surfaceFont_.setSize(size); }
    const std::string& FontName() const noexcept { return surfaceFont_.name(); }
    void setFontName(const std::string& name);
    bool FontItalic() const noexcept { return surfaceFont_.italic(); }
    void setFontItalic(bool on);
    bool FontBold() const noexcept { return surfaceFont_.bold(); }
    void setFontBold(bool on);

    // Geometry worked out by SetiMaxVis and LoadList (for tests and hosts).
    int32_t lineHeight() const noexcept { return LineHeight_; }
    int32_t rowHeight() const noexcept { return RowHeight_; }
    int32_t selectedItem() const noexcept { return SelectedItem_; }
    bool listLoaded() const noexcept { return ListLoaded_; }
    const std::string& commonText() const noexcept { return CommonText_; }

    void onMouseDown(const ui::MouseInput& in) override;
    void onMouseUp(const ui::MouseInput& in) override;
    void onClick() override {}
    void onDblClick() override {}

private:
    struct Item {
        std::string Artist;
        std::string Title;
        std::string FileName;
        ui::Picture Pic;
        ui::Picture PichDc;
    };

    const Item* item(int32_t index) const noexcept;
    // The Rpl*ListItem members; `failure` is the message of their trap.
    void replaceField(const char* failure, std::string Item::*field, int32_t lItemNum,
                      const std::string& sNewStr);
    void DrawIT(int32_t start, int32_t song);
    void DrawRow(int32_t i, int32_t song, const ui::Font& italic);
    // Whether a background was drawn (it covers the whole surface).
    bool drawBackground();
    // Draws `part` of a row picture or an arrow stretched into `dst`, with
    // its transparency.
    void drawPicture(const ui::Picture& picture, const ui::Rect& part, const ui::Rect& dst);
    void FindCommonText();
    void firePendingClick();

    std::vector<Item> items_;
    int32_t SelectedItem_ = 0;
    bool ListLoaded_ = false;
    int32_t RowHeight_ = 0;
    int32_t UsableHeight_ = 0;
    int32_t HalfPage_ = 0;
    std::string CommonText_;

    int32_t LineHeight_ = 0;
    ui::Picture sPic1_;
    int32_t Lft_ = 0;
    int32_t Tp_ = 0;
    ui::Picture UpArrowPic_;
    ui::Picture DownArrowPic_;
    bool UseCurrentsong_ = false;
    float BackgroundRatio_ = 0;

    ui::Font surfaceFont_{"Verdana", 16};
    ui::Font labelFont_{"Verdana", 16};

    // The background part behind the list, stretched once per geometry.
    ui::Image background_;
    ui::Rect backgroundKey_;
    bool backgroundSmooth_ = false;
    const ui::Image* backgroundSource_ = nullptr;

    // Row pictures and arrows at their drawn size: every row repeats the
    // few icons of a list, so each is stretched once, not once a row.
    struct ScaledPicture {
        ui::Picture source;  // keeps the picture, so its address stays its own
        ui::Rect part;
        ui::Image scaled;
    };
    std::vector<ScaledPicture> scaledPictures_;

    // A row touch raises Click 200 ms later, after the highlight shows.
    event::Timer clickTimer_;
    bool clickPending_ = false;
};

}  // namespace controls
