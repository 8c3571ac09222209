#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mpv {

struct NodeEntry;

// A value libmpv hands back: a command's result or an observed property.
struct Node {
    enum class Kind { None, String, Flag, Int64, Double, List, Map };
    Kind kind = Kind::None;
    std::string string;
    bool flag = false;
    int64_t int64 = 0;
    double number = 0;
    std::vector<Node> list;
    // A named type, not std::pair<std::string, Node>: the pair would need
    // Node complete here, which libstdc++ checks under clang.
    std::vector<NodeEntry> map;

    // The entry of a map with that key, or nullptr.
    const Node* find(const std::string& key) const;
    std::optional<int64_t> asInt64() const {
        if (kind == Kind::Int64) {
            return int64;
        }
        return std::nullopt;
    }
};

struct NodeEntry {
    std::string key;
    Node value;
};

inline const Node* Node::find(const std::string& key) const {
    for (const auto& entry : map) {
        if (entry.key == key) {
            return &entry.value;
        }
    }
    return nullptr;
}

// The events we take from libmpv; everything else arrives as Other.
enum class EventId {
    None,
    Shutdown,
    LogMessage,
    StartFile,
    EndFile,
    FileLoaded,
    Idle,
    PropertyChange,
    PlaybackRestart,  // a seek or a start has its first frame
    Other
};

enum class EndReason { Eof, Stop, Quit, Error, Redirect, Unknown };

struct Event {
    EventId id = EventId::None;
    uint64_t replyUserdata = 0;
    // StartFile, EndFile: the play-list entry the event is about.
    int64_t playlistEntryId = 0;
    // EndFile.
    EndReason endReason = EndReason::Unknown;
    int error = 0;
    // PropertyChange: the property's name and value (None when unavailable).
    std::string property;
    Node value;
    // LogMessage.
    std::string logPrefix;
    std::string logLevel;
    std::string logText;
};

}  // namespace mpv
