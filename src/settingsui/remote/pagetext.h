#pragma once
// The remote page's failure text: the page reports as "settings".
#include <string>

namespace remote {

inline std::string ReportText(const char* handler) {
    return std::string("An error occured in settings.") + handler + "  ";
}

}  // namespace remote
