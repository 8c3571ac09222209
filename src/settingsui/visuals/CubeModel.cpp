/*
 * Splits comma-separated model text into numbers. A piece that does not parse becomes 0.0 and
 * keeps its place, so there is always one number more than there are commas.
 */
#include "settingsui/visuals/CubeModel.h"

#include "platform/runtime/Convert.h"

namespace settingsui {

std::vector<double> ModelNumbers(std::string_view text) {
    const runtime::NumberStyle style;
    std::vector<double> numbers;
    while (true) {
        const size_t comma = text.find(',');
        numbers.push_back(runtime::parseNumber(text.substr(0, comma), style).value_or(0.0));
        if (comma == std::string_view::npos) {
            return numbers;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace settingsui
