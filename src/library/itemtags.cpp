/*
 * Cuts a list entry's tag into kind, value and argument: SplitTag cuts at the first colon and
 * passes the text before it to TagKindOf, which looks it up among the known prefixes.
 */
#include "library/itemtags.h"

namespace library {

TagKind TagKindOf(std::string_view kindText) {
    struct Entry {
        std::string_view prefix;
        TagKind kind;
    };
    static constexpr Entry kKinds[] = {
        {kTagPath, TagKind::Path}, {kTagSql, TagKind::Sql},   {kTagFile, TagKind::File},
        {kTagEdit, TagKind::Edit}, {kTagFreq, TagKind::Freq}, {kTagXm, TagKind::Xm},
    };
    for (const Entry& e : kKinds) {
        // The prefixes keep their colon while kindText has none, so the last character is left out
        // of the comparison: "PATH:" matches "PATH", but "path" ends up as Other.
        if (e.prefix.substr(0, e.prefix.size() - 1) == kindText) {
            return e.kind;
        }
    }
    return TagKind::Other;
}

ItemTag SplitTag(std::string_view tag) {
    ItemTag out;
    const size_t colon = tag.find(':');
    if (colon == std::string_view::npos) {
        return out;
    }
    out.kindText = std::string(tag.substr(0, colon));
    out.kind = TagKindOf(out.kindText);
    const std::string_view rest = tag.substr(colon + 1);
    out.rest = std::string(rest);
    const size_t bar = rest.find(kTagArgumentSeparator);
    if (bar == std::string_view::npos) {
        out.value = out.rest;
    } else {
        out.value = std::string(rest.substr(0, bar));
        out.argument = std::string(rest.substr(bar + 1));
        out.hasArgument = true;
    }
    return out;
}

}  // namespace library
