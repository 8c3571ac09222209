// Transport: next and previous movie, forward and rewind, pause and resume,
// back and ahead, and the touch buttons that call them.
#include "core/settings.h"
#include "platform/media/DvdPlayer.h"
#include "platform/media/VideoPlayer.h"
#include "players/video/playmovie.h"

namespace players {

namespace {

// Seconds of a forward or rewind step: 0 or none counts as 1.
double stepSeconds(int32_t increment) {
    // The sign is kept, so a negative increment turns the move round: with -3, forward from 10 s
    // asks for 7 s.
    return increment == 0 ? 1.0 : double(increment);
}

// Rewind before this many seconds does nothing.
constexpr double kRewindFrom = 5.0;

}  // namespace

// The picture tells what the next press does, not what the player is doing: callers pass PausePic
// while the movie runs and PlayPic while it is paused or scanning.
void playmovie::showPlayButton(const ui::Picture& picture) {
    // The button keeps what it shows when the skin has no such picture.
    if (picture.hasBitmap()) {
        Image4.setPicture(picture);
    }
    Image4.Refresh();
}

// Steps through MovieList as a ring and starts the entry found. With a disc or an empty list it
// returns at once, which also keeps the remainder below from dividing by zero.
void playmovie::NextMovie() {
    if (PlayDVD || MovieList.empty()) {
        return;
    }
    // Listpos is read after this call, so the step counts from the position it leaves there.
    FindCurrentMovie();
    const auto count = int32_t(MovieList.size());
    // With 5 movies, Listpos 4 gives 5 % 5 = 0, the first again. A remainder keeps the sign in
    // C++, so Listpos -3 gives -2, and the next line adds 5 to make it 3.
    const int32_t next = (int32_t{Listpos} + 1) % count;
    MovieFileName = MovieList[size_t(next < 0 ? next + count : next)];
    media::VideoPlayer& player = MediaPlayer1.player();
    if (player.playState() == media::VideoPlayer::Playing) {
        player.stop();
    }
    Play();
}

void playmovie::PreviousMovie() {
    if (PlayDVD || MovieList.empty()) {
        return;
    }
    FindCurrentMovie();
    const auto count = int32_t(MovieList.size());
    // A position outside the list falls back to its last entry: with 5 movies, Listpos 0, -1 and 6
    // all give 4, while 3 gives 2 and 5 gives 4.
    const int32_t previous = Listpos <= 0 || Listpos > count ? count - 1 : Listpos - 1;
    MovieFileName = MovieList[size_t(previous)];
    media::VideoPlayer& player = MediaPlayer1.player();
    if (player.playState() == media::VideoPlayer::Playing) {
        player.stop();
    }
    Play();
}

// A disc is set scanning once and the increment is ignored; a file jumps by one step per call.
// DVDScanning is shared with RW_Click, so a scan one way blocks both until something clears the
// flag.
void playmovie::FF_Click(int32_t increment) {
    if (DVDScanning) {
        return;
    }
    if (PlayDVD) {
        // The disc scans on its own until told otherwise.
        DVDScanning = true;
        DVD1.ffwd();
        showPlayButton(PlayPic);
        return;
    }
    media::VideoPlayer& player = MediaPlayer1.player();
    const double position = player.currentPosition();
    // At or past the end the position stays as it is, as it does when both duration and position
    // are 0.
    if (player.duration() > position) {
        player.setCurrentPosition(position + stepSeconds(increment));
    }
}

void playmovie::RW_Click(int32_t increment) {
    if (DVDScanning) {
        return;
    }
    if (PlayDVD) {
        DVDScanning = true;
        DVD1.rwnd();
        showPlayButton(PlayPic);
        return;
    }
    media::VideoPlayer& player = MediaPlayer1.player();
    const double position = player.currentPosition();
    // With a step of 1, a call at 5 s goes to 4 s, and the next call there does nothing.
    if (position >= kRewindFrom) {
        player.setCurrentPosition(position - stepSeconds(increment));
    }
}

// Returns whether something was playing when it was called, so a caller can tell a real pause from
// one that changed nothing. Paused is set in both cases.
bool playmovie::PauseIt() {
    bool paused = false;
    if (PlayDVD) {
        // The state has to be read before pause(), since afterwards it would no longer tell
        // whether the disc had been playing.
        paused = DVD1.isDVD() && DVD1.state() == media::DvdPlayer::Playing;
        DVD1.pause();
    } else if (MediaPlayer1.player().playState() == media::VideoPlayer::Playing) {
        MediaPlayer1.player().pause();
        paused = true;
    }
    Paused = true;
    return paused;
}

// A file is resumed from Paused alone, so one that is stopped is not started here; a disc is told
// to play whatever its state, which is also how a scan ends.
void playmovie::UnPauseIt() {
    if (PlayDVD) {
        DVD1.Play();
    } else if (MediaPlayer1.player().playState() == media::VideoPlayer::Paused) {
        MediaPlayer1.player().play();
    }
    Paused = false;
    // Playing on ends a scan, so forward and rewind work again.
    DVDScanning = false;
}

void playmovie::Image4_Click() {
    // A scan counts as a pause: the button then shows PlayPic, and a press goes back to normal
    // playing.
    if (DVDScanning || Paused) {
        UnPauseIt();
        Paused = false;
        showPlayButton(PausePic);
        DVDScanning = false;
    } else {
        PauseIt();
        Paused = true;
        showPlayButton(PlayPic);
    }
}

void playmovie::MoveBack() {
    if (PlayDVD) {
        // Within a title the button steps by chapter; in the other domains, such as a menu, it
        // moves the highlight like the remote's left arrow.
        if (DVD1.GetCurrentDomain() == media::DvdPlayer::Title) {
            DVD1.prevchapter();
        } else {
            DVD1.leftarrow();
        }
    } else {
        PreviousMovie();
    }
    Paused = false;
    showPlayButton(PausePic);
    DVDScanning = false;
}

void playmovie::MoveAhead() {
    if (PlayDVD) {
        if (DVD1.GetCurrentDomain() == media::DvdPlayer::Title) {
            DVD1.nextchapter();
        } else {
            DVD1.rightarrow();
        }
    } else {
        NextMovie();
    }
    Paused = false;
    showPlayButton(PausePic);
    DVDScanning = false;
}

void playmovie::MediaPlayer1_EndOfStream() {
    // Since NextMovie wraps, the list goes round without end, and a list of one movie plays it
    // again.
    NextMovie();
}

// --- The touch buttons ---

void playmovie::Image3_MouseDown() {
    rewindTouch.press();
}

void playmovie::Image3_MouseUp() {
    rewindTouch.release();
}

void playmovie::Image5_MouseDown() {
    forwardTouch.press();
}

void playmovie::Image5_MouseUp() {
    forwardTouch.release();
}

void playmovie::Image6_Click() {
    doquit();
}

void playmovie::Image7_Click() {
    Swap();
}

}  // namespace players
