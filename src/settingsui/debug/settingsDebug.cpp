#include "settingsui/debug/settingsDebug.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/app.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "platform/runtime/Error.h"
#include "settingsui/PagePlan.h"

namespace settingsui {

namespace fs = std::filesystem;

settingsDebug::settingsDebug()
    : shell::SettingsPage(core::form::kSettingsDebug), lblVers(*this), DebugLog(*this), btnClearLog(*this) {
    setCaption("   - Debug Log -");
    DebugLog.setMultiLine(true);
    // What is shown is never saved, so the box takes no edits.
    DebugLog.setLocked(true);
    lblVers.setBackStyle(ui::Label::BackStyle::Transparent);
    btnClearLog.setCaption("Clear Log");
    btnClearLog.Click = [this] { btnClearLog_Click(); };
}

void settingsDebug::layOut() {
    PagePlan plan(4);
    // As many rows as the page holds touch rows at every screen size, so a
    // row is never lower than a touch row; the rest goes to the fill.
    plan.rows(6.5);
    plan.below(0, lblVers, 0.5, 2);
    plan.fill(0, DebugLog, 4);
    plan.below(3, btnClearLog);
    plan.place({width(), height()});
    // The box may have been filled before it had its size: the end of the
    // log in view again, from the top when it all fits.
    DebugLog.setSelStart(0);
    DebugLog.setSelStart(DebugLog.Text().size());
}

void settingsDebug::Form_Load() {
    lblVers.setCaption("Version " + core::versionText());
    core::settings().CurrentForm = core::form::kSettingsDebug;
    DebugLog.setText("");
    const std::string log = core::appFile("debug.log");
    if (fs::exists(log)) {
        std::string text = DebugLogTail(log, kMaxShown);
        DebugLog.setText(std::move(text));
    }
    layOut();
}

void settingsDebug::btnClearLog_Click() {
    const std::string log = core::appFile("debug.log");
    if (fs::exists(log)) {
        fs::remove(log);
    }
    DebugLog.setText("");
}

std::string DebugLogTail(const std::string& path, std::uintmax_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw runtime::errnoError(errno, "open " + path);
    }
    const std::uintmax_t size = fs::file_size(path);
    const bool cut = size > limit;
    const std::uintmax_t from = cut ? size - limit : 0;
    in.seekg(static_cast<std::streamoff>(from));
    std::string text(static_cast<size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (cut) {
        // A cut lands inside a line: start at the next whole one.
        const size_t eol = text.find('\n');
        text.erase(0, eol == std::string::npos ? 0 : eol + 1);
    }
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

}  // namespace settingsui
