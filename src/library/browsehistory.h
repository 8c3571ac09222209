#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The browse history: the tags of the entries activated from the root list,
// oldest first, joined by "/". Folder and file tags hold "/" themselves (so
// does an artist such as "AC/DC"), so inside an element "%" is written "%25"
// and "/" is written "%2F"; every "/" left is a join.
//
// Values stored before elements were escaped still read: such a value is
// split only at a "/" that begins one of the tag kinds ("/PATH:", "/SQL:",
// "/FILE:", "/EDIT:", "/FREQ:", "/XM:"), which is where the joins of an
// escaped value are too, so one rule reads both. A "%2F" or "%25" in an old
// value reads as the escape.

namespace library {

inline constexpr std::string_view kBrowseHistoryKey = "BrowseHistory";
inline constexpr char kBrowseHistorySeparator = '/';
// Where the history is stored: [xmpcr_tuner] for an XM list, else [main].
inline constexpr std::string_view kBrowseHistoryMainSection = "main";
inline constexpr std::string_view kBrowseHistoryXmSection = "xmpcr_tuner";

// One tag as it stands inside the history, and back. Decoding leaves any
// other "%" as it is.
std::string EncodeHistoryElement(std::string_view tag);
std::string DecodeHistoryElement(std::string_view element);

// The tags of a history, oldest first; none for an empty one.
std::vector<std::string> SplitBrowseHistory(std::string_view history);

// The history with `tag` appended as its newest element.
std::string AppendBrowseHistory(std::string_view history, std::string_view tag);

struct HistoryBackStep {
    std::string history;  // what is left
    std::string left;     // the tag of the element removed
};

// A step back through "<...>": removes the newest element, whole. With one
// element the history becomes empty; an empty one stays empty.
HistoryBackStep BackBrowseHistory(std::string_view history);

// What a replay of a stored history does. The file or XM channel that was
// playing is not activated again: the replay ends in the list that holds it.
struct HistoryReplay {
    std::vector<std::string> elements;  // the tags, decoded
    std::string lastKind;               // of the newest element; empty without ":"
    // The last element looked for; -1 when there is nothing to replay.
    int32_t lastStep = -1;
    // Rows are compared by their tag (GetFileNameListusercontrol), else by
    // their first text (GetIndexFirstArray).
    bool compareTags = false;
};
HistoryReplay PlanHistoryReplay(std::string_view stored);

// A row whose compared text begins with "SQL:Search" (any case) ends the
// whole replay: a search would open the keyboard.
bool EndsHistoryReplay(std::string_view rowText);

// The row's compared text, blanks trimmed from both ends, is the element.
bool MatchesHistoryElement(std::string_view rowText, std::string_view element);

// The settings.ini section of the stored history.
std::string_view BrowseHistorySection(bool xm);

// Reads and writes the stored history in settings.ini of the program folder.
// The caller says whether it is the XM one: on writing the list shown is an
// XM list (BrowsingXM); on replay the audio player's MediaType is XM (no
// player screen: not XM). The value is written as it is, also when empty.
std::string ReadBrowseHistory(bool xm);
void WriteBrowseHistory(bool xm, const std::string& history);

}  // namespace library
