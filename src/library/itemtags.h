#pragma once

#include <string>
#include <string_view>

// The tags the library's list entries carry: a kind, ":" and the rest, which
// may hold a word, "|" and one argument. runok dispatches on them and the
// browse history is made of them.

namespace library {

// The kinds, each with its colon: what a tag begins with.
inline constexpr std::string_view kTagPath = "PATH:";
inline constexpr std::string_view kTagSql = "SQL:";
inline constexpr std::string_view kTagFile = "FILE:";
inline constexpr std::string_view kTagEdit = "EDIT:";
inline constexpr std::string_view kTagFreq = "FREQ:";
inline constexpr std::string_view kTagXm = "XM:";

// Whole tags and beginnings of tags with a meaning of their own.
inline constexpr std::string_view kTagDvdVideo = "FILE:DVDVIDEO";
inline constexpr std::string_view kTagBrowseAll = "SQL:BrowseAll";
inline constexpr std::string_view kTagXmChannel = "XM:Channel|";
// Upper-cased, a row whose tag begins so runs a search.
inline constexpr std::string_view kTagSearchUpper = "SQL:SEARCH";

// What stands between a tag's word and its argument.
inline constexpr char kTagArgumentSeparator = '|';

// The words of SQL tags: the browse and search procedures they run.
namespace sqlword {
inline constexpr std::string_view kBrowseAll = "BrowseAll";
inline constexpr std::string_view kBrowseArtist = "BrowseArtist";
inline constexpr std::string_view kBrowseGenre = "BrowseGenre";
inline constexpr std::string_view kBrowsePlaylist = "BrowsePlaylist";
inline constexpr std::string_view kBrowseMusic = "BrowseMusic";
inline constexpr std::string_view kBrowseVideo = "BrowseVideo";
inline constexpr std::string_view kBrowseNewMusic = "BrowseNewMusic";
inline constexpr std::string_view kTextSearch = "TextSearch";
inline constexpr std::string_view kSearchArtist = "SearchArtist";
inline constexpr std::string_view kSearchTitle = "SearchTitle";
inline constexpr std::string_view kSearchGenre = "SearchGenre";
inline constexpr std::string_view kSearchPath = "SearchPath";
}  // namespace sqlword

enum class TagKind {
    // An empty tag (a notice entry), or one without ":": activating it does nothing.
    None,
    Path,
    Sql,
    File,
    Edit,
    Freq,
    Xm,
    // A kind outside the vocabulary: runok goes straight to its common end.
    Other,
};

struct ItemTag {
    TagKind kind = TagKind::None;
    std::string kindText;  // the text before the first ":"
    std::string rest;      // everything after the first ":"
    std::string value;     // the rest up to its first "|", or all of it
    std::string argument;  // the rest after its first "|"; further "|" stay in it
    bool hasArgument = false;
};

// The kind a kind text names, compared exactly (case-sensitive).
TagKind TagKindOf(std::string_view kindText);

// Splits a tag at its first ":" (a path keeps its own colons) and the rest at
// its first "|". A tag without ":" splits like an empty one (kind None,
// nothing else), so the caller treats it as a notice; only the caller knows
// the tag was not empty, and logs that.
ItemTag SplitTag(std::string_view tag);

}  // namespace library
