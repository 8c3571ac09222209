#include "players/audio/playmp3.h"

namespace players {

void playmp3::wireFavorites() {}

void playmp3::setshuffle() {}

void playmp3::AddToFavorites() {}

void playmp3::AddFavKBIR() {}

}  // namespace players
