// deps: dx_dbaccess
// Play queues and saved play lists as the players read them: any bytes give
// classified lines without reading out of bounds; a query line that may run
// is one SELECT, and stays one once MediaType is added.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dbaccess/queuereader.h"
#include "dbaccess/queuesql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const library::QueueLine& l : library::parseQueue(text)) {
        if (l.line.find('\n') != std::string_view::npos || l.text.size() > l.line.size()) {
            std::abort();
        }
        if (l.kind != library::QueueLineKind::Query) {
            continue;
        }
        if (l.text != l.line.substr(2) || l.runnable != library::isSingleSelect(l.text)) {
            std::abort();
        }
        if (const auto sql = library::withMediaTypeColumn(l.text);
            sql && l.runnable && !library::isSingleSelect(*sql)) {
            std::abort();
        }
    }
    return 0;
}
