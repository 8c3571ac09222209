/*
 * Maps ID3v1 genre numbers to names and back, and settles the genre fields of a tag. A name's
 * position in one fixed table is its number, and CompleteGenre searches that table only when a tag
 * brings a name but no number.
 */
#include "tagreader/Genres.h"

#include "platform/runtime/Convert.h"
#include "tagreader/TagInfo.h"

namespace tagreader {

const std::array<std::string_view, LastGenre + 1>& GenreNames() {
    // Order and spelling are both data: moving an entry renumbers it, and a changed spelling
    // changes which names are found. Leaving one out would still compile and put an empty name at
    // the end, which an empty search text would match.
    static constexpr std::array<std::string_view, LastGenre + 1> names = {
        "Blues",
        "Classic Rock",
        "Country",
        "Dance",
        "Disco",
        "Funk",
        "Grunge",
        "Hip-Hop",
        "Jazz",
        "Metal",
        "New Age",
        "Oldies",
        "Other",
        "Pop",
        "R&B",
        "Rap",
        "Reggae",
        "Rock",
        "Techno",
        "Industrial",
        "Alternative",
        "Ska",
        "Death Metal",
        "Pranks",
        "Soundtrack",
        "Euro-Techno",
        "Ambient",
        "Trip-Hop",
        "Vocal",
        "Jazz+Funk",
        "Fusion",
        "Trance",
        "Classical",
        "Instrumental",
        "Acid",
        "House",
        "Game",
        "Sound Clip",
        "Gospel",
        "Noise",
        "AlternRock",
        "Bass",
        "Soul",
        "Punk",
        "Space",
        "Meditative",
        "Instrumental Pop",
        "Instrumental Rock",
        "Ethnic",
        "Gothic",
        "Darkwave",
        "Techno-Industrial",
        "Electronic",
        "Pop-Folk",
        "Eurodance",
        "Dream",
        "Southern Rock",
        "Comedy",
        "Cult",
        "Gangsta",
        "Top 40",
        "Christian Rap",
        "Pop/Funk",
        "Jungle",
        "Native American",
        "Cabaret",
        "New Wave",
        "Psychadelic",
        "Rave",
        "Showtunes",
        "Trailer",
        "Lo-Fi",
        "Tribal",
        "Acid Punk",
        "Acid Jazz",
        "Polka",
        "Retro",
        "Musical",
        "Rock & Roll",
        "Hard Rock",
        "Folk",
        "Folk/Rock",
        "National Folk",
        "Swing",
        "Bebob",
        "Latin",
        "Revival",
        "Celtic",
        "Bluegrass",
        "Avantgarde",
        "Gothic Rock",
        "Progressive Rock",
        "Psychedelic Rock",
        "Symphonic Rock",
        "Slow Rock",
        "Big Band",
        "Chorus",
        "Easy Listening",
        "Acoustic",
        "Humour",
        "Speech",
        "Chanson",
        "Opera",
        "Chamber Music",
        "Sonata",
        "Symphony",
        "Booty Bass",
        "Primus",
        "Porn Groove",
        "Satire",
        "Slow Jam",
        "Club",
        "Tango",
        "Samba",
        "Folklore",
    };
    return names;
}

uint8_t GenreStringToNum(std::string_view name) {
    const auto& names = GenreNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (runtime::equalsIgnoreCase(names[i], name)) {
            // The last index is 114, so the cast loses nothing and no genre can collide with the
            // 255 for unknown.
            return static_cast<uint8_t>(i);
        }
    }
    return 255;
}

void CompleteGenre(TagInfo& tag) {
    // 0 means not set here, although it is also the number of "Blues". A tag with 0 and that name
    // gets 0 back from the search; one with 0 and no name ends as unknown. With any other number
    // Genre is left as it is, even when empty.
    if (tag.GenreID != 0) {
        return;
    }
    if (!tag.Genre.empty()) {
        tag.GenreID = GenreStringToNum(tag.Genre);
        return;
    }
    tag.GenreID = 255;
    tag.Genre = "(Unknown Genre)";
}

}  // namespace tagreader
