/*
 * Keeps the browse history as one string of joined tags. AppendBrowseHistory and BackBrowseHistory
 * use that string as a stack, while SplitBrowseHistory and PlanHistoryReplay take it apart from
 * oldest to newest. Tags are escaped when appended and decoded when taken out, so a history passed
 * between these functions or stored in settings.ini must stay in its joined form; decoding it as a
 * whole would blur the joins.
 */
#include "library/browsehistory.h"

#include "core/app.h"
#include "core/ini.h"
#include "library/itemtags.h"

namespace library {

namespace {

constexpr std::string_view kEscapedPercent = "%25";
constexpr std::string_view kEscapedSlash = "%2F";

// The "/" at `pos` joins two elements: a tag kind follows it.
bool isJoin(std::string_view history, size_t pos) {
    // A "/" at the very end is no join: substr then gives an empty view.
    const std::string_view after = history.substr(pos + 1);
    for (std::string_view kind : {kTagPath, kTagSql, kTagFile, kTagEdit, kTagFreq, kTagXm}) {
        if (after.starts_with(kind)) {
            return true;
        }
    }
    return false;
}

// Where the newest element begins: just past its join, or 0.
size_t newestElementStart(std::string_view history) {
    // Searches from the end, so the first join found is the newest. It must stop at pos 0, as pos
    // - 1 would wrap round and make rfind start from the end again.
    for (size_t pos = history.rfind(kBrowseHistorySeparator); pos != std::string_view::npos;
         pos = pos == 0 ? std::string_view::npos : history.rfind(kBrowseHistorySeparator, pos - 1)) {
        if (isJoin(history, pos)) {
            return pos + 1;
        }
    }
    return 0;
}

std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string EncodeHistoryElement(std::string_view tag) {
    std::string out;
    out.reserve(tag.size());
    for (char c : tag) {
        // Escaping "%" too keeps a tag that itself holds "%2F" intact: it is stored as "%252F" and
        // decodes back to "%2F".
        if (c == '%') {
            out += kEscapedPercent;
        } else if (c == kBrowseHistorySeparator) {
            out += kEscapedSlash;
        } else {
            out += c;
        }
    }
    return out;
}

std::string DecodeHistoryElement(std::string_view element) {
    std::string out;
    out.reserve(element.size());
    for (size_t i = 0; i < element.size(); ++i) {
        const std::string_view at = element.substr(i);
        if (at.starts_with(kEscapedPercent)) {
            out += '%';
            // With the loop's own step this passes all three characters of the escape.
            i += 2;
        } else if (at.starts_with(kEscapedSlash)) {
            out += kBrowseHistorySeparator;
            i += 2;
        } else {
            out += element[i];
        }
    }
    return out;
}

std::vector<std::string> SplitBrowseHistory(std::string_view history) {
    std::vector<std::string> out;
    if (history.empty()) {
        return out;
    }
    size_t start = 0;
    for (size_t pos = history.find(kBrowseHistorySeparator); pos != std::string_view::npos;
         pos = history.find(kBrowseHistorySeparator, pos + 1)) {
        // Any other "/" stays part of the element, as in an unescaped "PATH:/music".
        if (isJoin(history, pos)) {
            out.push_back(DecodeHistoryElement(history.substr(start, pos - start)));
            start = pos + 1;
        }
    }
    out.push_back(DecodeHistoryElement(history.substr(start)));
    return out;
}

// The tag must begin with a kind that isJoin knows; otherwise the added "/" does not count as a
// join and the tag is read back as part of the element before it.
std::string AppendBrowseHistory(std::string_view history, std::string_view tag) {
    std::string out(history);
    if (!out.empty()) {
        out += kBrowseHistorySeparator;
    }
    out += EncodeHistoryElement(tag);
    return out;
}

HistoryBackStep BackBrowseHistory(std::string_view history) {
    const size_t start = newestElementStart(history);
    HistoryBackStep step;
    step.left = DecodeHistoryElement(history.substr(start));
    if (start > 0) {
        // Drops the join as well: "PATH:a/FILE:b" has start 7, so the first 6 characters remain,
        // "PATH:a".
        step.history = std::string(history.substr(0, start - 1));
    }
    return step;
}

HistoryReplay PlanHistoryReplay(std::string_view stored) {
    HistoryReplay plan;
    plan.elements = SplitBrowseHistory(stored);
    if (plan.elements.empty()) {
        return plan;
    }
    const std::string& newest = plan.elements.back();
    const size_t colon = newest.find(':');
    if (colon != std::string::npos) {
        plan.lastKind = newest.substr(0, colon);
    }
    const int32_t u = int32_t(plan.elements.size()) - 1;
    // The kind constants end in ":", which lastKind lacks, hence the shortened comparison.
    const bool wasPlaying = plan.lastKind == kTagFile.substr(0, kTagFile.size() - 1) ||
                            newest.find(kTagXmChannel) != std::string::npos;
    // PATH then FILE gives u = 1 and lastStep 0; a lone FILE gives -1, so nothing is replayed.
    plan.lastStep = wasPlaying ? u - 1 : u;
    plan.compareTags = plan.lastKind == kTagXm.substr(0, kTagXm.size() - 1) ||
                       plan.lastKind == kTagFile.substr(0, kTagFile.size() - 1);
    return plan;
}

bool EndsHistoryReplay(std::string_view rowText) {
    if (rowText.size() < kTagSearchUpper.size()) {
        return false;
    }
    for (size_t i = 0; i < kTagSearchUpper.size(); ++i) {
        // Only the row's text is folded, so kTagSearchUpper must be in capitals.
        char c = rowText[i];
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
        if (c != kTagSearchUpper[i]) {
            return false;
        }
    }
    return true;
}

bool MatchesHistoryElement(std::string_view rowText, std::string_view element) {
    // Only the row is trimmed, so an element with a blank at either end matches no row.
    return trimBlanks(rowText) == element;
}

std::string_view BrowseHistorySection(bool xm) {
    return xm ? kBrowseHistoryXmSection : kBrowseHistoryMainSection;
}

std::string ReadBrowseHistory(bool xm) {
    return core::ReadINI(core::settingsFile(), std::string(BrowseHistorySection(xm)),
                         std::string(kBrowseHistoryKey), core::iniText)
        .toString();
}

void WriteBrowseHistory(bool xm, const std::string& history) {
    core::WriteINI(core::settingsFile(), std::string(BrowseHistorySection(xm)),
                   std::string(kBrowseHistoryKey), history);
}

}  // namespace library
