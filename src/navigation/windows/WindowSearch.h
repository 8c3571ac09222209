#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Installed.h"

namespace navigation {

// The GPS screen's hosted navigator control, as far as the window search
// hands it a window to adopt.
class DestinatorHost {
public:
    virtual ~DestinatorHost() = default;
    virtual void SetDestParent(int32_t& hWnd) = 0;
};

using ScopedDestinatorHost = runtime::Installed<DestinatorHost>::Scope;

// Takes caption and frame off another program's window; any failure is
// ignored.
void StripWindowFrame(int32_t hWnd);

// The first top-level window from the top of the stack whose title (at
// most 254 characters) is Like the pattern, both in lower case, the pattern
// trimmed of blanks; 0 when none.
int32_t FindWindowByTitle(const std::string& Pattern);

// Called once per top-level window: with the Destinator module chosen, a
// window titled "Destinator" (any case, nothing more) goes to the hosted
// control's SetDestParent. Always True: go on.
bool FindDestinatorWindowProc(int32_t hWnd, int32_t lParam);

}  // namespace navigation
