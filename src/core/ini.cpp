/*
 * Reads and writes single values of INI files and turns the stored text into typed variants.
 * ReadINI fetches the text, swaps in the decimal separator from the settings store and hands it to
 * a converter for the value type. Text that is no number falls back to a default, while an
 * exception that reaches ReadINI itself goes to the fatal report. IniNumber is the writing side's
 * counterpart for fractions.
 */
#include "core/ini.h"

#include <sys/stat.h>

#include "core/fatal.h"
#include "core/settings.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace core {

namespace {

constexpr size_t kReadBuffer = 255;

// Settings numbers take either "." or "," as the decimal point and no
// grouping: a fraction written under one locale reads the same under any
// other ("96,5" is 96.5, never 965).
runtime::NumberStyle settingsNumberStyle() {
    runtime::NumberStyle style;
    const std::string& sep = settings().DecimalSeparator;
    // DecimalSeparator is empty until it has been set, so "." stands in for it.
    style.decimalSeparator = sep.empty() ? "." : sep;
    style.eitherPoint = true;
    return style;
}

// Converts to the kind of the value type, or the text "0" when it does not.
template <typename Convert>
runtime::Variant numberOrZero(const std::string& text, Convert convert) {
    // The fallback is the text "0" and not a number, so a caller that needs a numeric variant must
    // convert it.
    if (text.empty()) {
        return runtime::Variant("0");
    }
    auto n = runtime::parseNumber(text, settingsNumberStyle());
    if (!n) {
        return runtime::Variant("0");
    }
    // A conversion that throws is answered here with "0"; otherwise it would reach ReadINI's
    // handler and raise the fatal report.
    try {
        return runtime::Variant(convert(*n));
    } catch (const runtime::Error&) {
        return runtime::Variant("0");
    }
}

}  // namespace

runtime::Variant ReadINI(const std::string& file, const std::string& section, const std::string& key,
                         int32_t valueType) {
    std::string text;
    try {
        text = profile::getProfileString(file, section, key, "", kReadBuffer);
        // With "," as separator a stored "96.5" becomes "96,5" before it is parsed. Plain text
        // (code 0) is exempt, so dots in paths and names survive.
        if (valueType != iniText) {
            text = runtime::replaceAll(text, ".", settings().DecimalSeparator);
        }
        switch (valueType) {
            case iniText:
                return runtime::Variant(text);
            case iniBoolean: {
                if (text.empty()) {
                    return runtime::Variant(false);
                }
                // Text that is no Boolean reads as False, the same as an empty value.
                auto b = runtime::parseBoolean(text, settingsNumberStyle());
                return runtime::Variant(b.value_or(false));
            }
            case iniLong:
                return numberOrZero(text, [](double v) { return runtime::toLong(v); });
            case iniInteger:
                return numberOrZero(text, [](double v) { return runtime::toInteger(v); });
            case iniSingle:
                return numberOrZero(text, [](double v) { return runtime::toSingle(v); });
            case iniDouble:
                return numberOrZero(text, [](double v) { return v; });
            case iniDecimal: {
                if (text.empty()) {
                    return runtime::Variant("0");
                }
                auto d = runtime::parseDecimal(text, settingsNumberStyle());
                return d ? runtime::Variant(*d) : runtime::Variant("0");
            }
            case iniTextZero:
                return runtime::Variant(text.empty() ? std::string("0") : text);
            default:
                return runtime::Variant(text);
        }
    } catch (const std::exception& e) {
        const runtime::Error err = asRuntimeError(e);
        ReportFatalError("An error occured in modIni.ReadINI  ", err.description(), err.number(), 0);
    }
    // Reached only after the handler above returns: the caller gets the text as far as it was
    // read, or an empty one when the read itself failed.
    return runtime::Variant(text);
}

int16_t WriteINI(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    // Stays 0 when the write throws, so the caller sees the same answer as for a write that was
    // refused.
    int16_t written = 0;
    trap("An error occured in modIni.WriteINI  ",
         [&] { written = profile::writeProfileString(file, section, key, value) ? 1 : 0; });
    return written;
}

bool FileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    struct stat st {};
    // stat follows symbolic links, so a link whose target is gone counts as missing.
    return ::stat(path.c_str(), &st) == 0;
}

std::string IniNumber(double value) {
    return runtime::doubleToText(value, ".");
}

}  // namespace core
