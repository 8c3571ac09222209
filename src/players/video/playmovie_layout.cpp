// DoLayout: the screen's controls handed to the layout, the mixer read
// through the screen's own.
#include "core/volume.h"
#include "players/video/movielayout.h"
#include "players/video/playmovie.h"

namespace players {

// The initialisers go by position, so their order must follow movielayout::Parts. In the button
// row Image9 comes before Image8. The bar rectangles and tops are the ones Timer1_Timer later
// compares the cursor with and moves the bars to.
void playmovie::DoLayout() {
    movielayout::Parts parts{*this,
                             frmInfoBar,
                             Image1,
                             lbFileTitle,
                             Vol,
                             frmButtonBar,
                             Image2,
                             {&Image3, &Image4, &Image5, &Image6, &Image7, &Image9, &Image8},
                             Frame3,
                             MediaPlayer1,
                             DVD1,
                             Frame4,
                             imgLoading,
                             PausePic,
                             PlayPic,
                             InfoBarRect,
                             ButtonBarRect,
                             InfoBarTop,
                             ButtonBarTop,
                             [this] {
                                 // Level and maximum are read together when the layout asks,
                                 // through the screen's own mixer, so the pair comes from one
                                 // source.
                                 core::cVolume& mixer = volu();
                                 return movielayout::MixerReading{mixer.VolumeLevel(), mixer.VolumeMax()};
                             }};
    movielayout::layOut(parts);
}

}  // namespace players
