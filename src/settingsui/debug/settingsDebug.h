#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/widgets/TextBox.h"
#include "settingsui/common/PageButton.h"
#include "shell/screens/SettingsPage.h"

namespace settingsui {

// The debug page, form "settingsDebug": the program's version and the tail
// of debug.log, with a button that deletes the log.
class settingsDebug : public shell::SettingsPage {
public:
    // The most of the log the page reads: the newest part of a larger log.
    static constexpr std::uintmax_t kMaxShown = 1024 * 1024;

    settingsDebug();

    ui::Label lblVers;
    ui::TextBox DebugLog;
    PageButton btnClearLog;

    void btnClearLog_Click();

protected:
    void Form_Load() override;
    void layOut() override;
};

// The text the page shows of a log file: at most its last `limit` bytes,
// from the first whole line in them when cut, without a closing CRLF.
std::string DebugLogTail(const std::string& path, std::uintmax_t limit);

}  // namespace settingsui
