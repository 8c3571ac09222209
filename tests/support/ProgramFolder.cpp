/*
 * Gives each test a private folder and puts process-wide state into a known condition around it.
 * The constructor installs the scoped replacements through its members and then resets settings,
 * form handler and palette; the destructor resets those again before the members undo themselves.
 * Because this state is global, two such folders should not be alive at once.
 */
#include "support/ProgramFolder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/app.h"
#include "core/settings.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Palette.h"

namespace testsupport {

namespace {

std::filesystem::path makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dxtest.XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real name.
    if (::mkdtemp(tmpl.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return tmpl;
}

}  // namespace

TempDir::TempDir() : path_(makeTempDir()) {}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::chrono::system_clock::time_point ProgramFolder::localTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2005 becomes 105 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

ProgramFolder::ProgramFolder()
    : path_(makeTempDir()),
      appPath_(path_),
      wall_(localTime(2005, 3, 7, 14, 5, 9)),
      wallSource_([this] { return wall_; }),
      locale_(runtime::LocaleInfo::usEnglish()) {
    core::resetSettings();
    // Must follow the reset, which would otherwise discard it.
    core::settings().DecimalSeparator = ".";
    ui::forms().setOnEmpty(nullptr);
    // As a program starts: no skin read yet.
    ui::look::setPalette(ui::look::kDefaultPalette);
}

ProgramFolder::~ProgramFolder() {
    ui::forms().setOnEmpty(nullptr);
    core::resetSettings();
    ui::look::setPalette(ui::look::kDefaultPalette);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ProgramFolder::write(const std::string& name, const std::string& content) const {
    std::error_code ec;
    std::filesystem::create_directories((path_ / name).parent_path(), ec);
    // Binary mode keeps line endings such as \r\n exactly as given.
    std::ofstream out(path_ / name, std::ios::binary);
    out << content;
}

std::string ProgramFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testsupport
