// deps: dx_library
// The browse history as stored in settings.ini, over arbitrary bytes: split,
// back steps and the replay plan, with the tag splitter on every element.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "library/browsehistory.h"
#include "library/itemtags.h"

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view stored(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> tags = library::SplitBrowseHistory(stored);
    check(tags.empty() == stored.empty());

    // Written again, the tags read back the same; only a value that begins
    // with a join has an empty first tag, and appending an empty tag to an
    // empty history leaves nothing to read back.
    std::vector<std::string> kept = tags;
    if (!kept.empty() && kept.front().empty()) {
        kept.erase(kept.begin());
    }
    std::string again;
    for (const std::string& tag : tags) {
        again = library::AppendBrowseHistory(again, tag);
        const library::ItemTag t = library::SplitTag(tag);
        check(t.kind == library::TagKind::None || t.kindText + ":" + t.rest == tag);
        check(!t.hasArgument || t.value + "|" + t.argument == t.rest);
    }
    check(library::SplitBrowseHistory(again) == kept);
    check(library::DecodeHistoryElement(library::EncodeHistoryElement(stored)) == stored);

    // A back step takes exactly the newest tag.
    const library::HistoryBackStep step = library::BackBrowseHistory(stored);
    if (!tags.empty()) {
        check(step.left == tags.back());
        std::vector<std::string> before = library::SplitBrowseHistory(step.history);
        before.push_back(step.left);
        check(tags.size() == 1 ? step.history.empty() : before == tags || before == kept);
    }

    const library::HistoryReplay plan = library::PlanHistoryReplay(stored);
    const int32_t u = int32_t(plan.elements.size()) - 1;
    check(plan.elements == tags);
    check(plan.lastStep <= u && plan.lastStep >= u - 1 && plan.lastStep >= -1);
    return 0;
}
