#include "navigation/nmea/NMEADecoder.h"

#include <cmath>
#include <cstdlib>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Locale.h"

namespace navigation {

namespace {

constexpr std::string_view kSentence = "$GPRMC";
constexpr int kFields = 10;

// Characters [from, from + count) of the text, as far as it reaches.
std::string_view mid(std::string_view s, size_t from, size_t count) {
    return from >= s.size() ? std::string_view{} : s.substr(from, count);
}

// "12", sep, "35", sep, "19" from "123519" (shorter fields give shorter parts).
std::string pairs(std::string_view field, char sep) {
    std::string out;
    out.reserve(12);
    out.append(mid(field, 0, 2)).push_back(sep);
    out.append(mid(field, 2, 2)).push_back(sep);
    out.append(mid(field, 4, 2));
    return out;
}

template <typename Event, typename... Args>
void raise(const Event& event, Args&&... args) {
    if (event) {
        event(std::forward<Args>(args)...);
    }
}

}  // namespace

std::optional<std::string> NMEASpeedText(std::string_view knots, std::string_view decimalSeparator) {
    int64_t whole = 0;
    if (!knots.empty()) {
        static const runtime::NumberStyle kPoint{};
        const std::optional<double> value = runtime::parseNumber(knots, kPoint);
        if (!value) {
            return std::nullopt;
        }
        const double rounded = runtime::roundHalfEven(*value);
        if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
            return std::nullopt;
        }
        whole = static_cast<int64_t>(rounded);
    }
    // In thousandths, so the two decimals round from the exact product.
    const int64_t thousandths = whole * 1151;
    const int64_t hundredths = (std::llabs(thousandths) + 5) / 10;
    std::string out = thousandths < 0 && hundredths != 0 ? "-" : "";
    out += std::to_string(hundredths / 100);
    out += decimalSeparator;
    const int64_t cents = hundredths % 100;
    out.push_back(static_cast<char>('0' + cents / 10));
    out.push_back(static_cast<char>('0' + cents % 10));
    return out;
}

void NMEADecoder::MainDest_OnGetDataFromCOMPort(int32_t NumberOfBytes, std::span<const uint8_t> ByteArray) {
    if (NumberOfBytes <= 0) {
        return;
    }
    // An index beyond the batch ends it; what came before stays buffered.
    const size_t count = std::min(static_cast<size_t>(NumberOfBytes), ByteArray.size());
    for (size_t i = 0; i < count; ++i) {
        ProcessNMEAChar(static_cast<char>(ByteArray[i]));
    }
}

void NMEADecoder::ProcessNMEAChar(char c) {
    if (c != '\n') {
        if (overlong_) {
            return;
        }
        if (line_.size() >= kMaxLine) {
            line_.clear();
            overlong_ = true;
            return;
        }
        line_.push_back(c);
        return;
    }
    if (!overlong_ && !line_.empty()) {
        std::string_view line = line_;
        if (line.front() == '$') {
            // The CR before the LF; a line without it loses its last checksum digit.
            line.remove_suffix(1);
        }
        if (line.starts_with(kSentence)) {
            ParseGPRMC(line.substr(kSentence.size()));
        }
    }
    line_.clear();
    overlong_ = false;
}

void NMEADecoder::ParseGPRMC(std::string_view t) {
    // t begins with the comma that ends field 0 ("$GPRMCX,..." is another
    // sentence); each field ends at the next comma. A cut sentence stops at
    // its last whole field.
    if (!t.starts_with(',')) {
        return;
    }
    size_t p = 0;
    for (int k = 1; k <= kFields; ++k) {
        const size_t q = t.find(',', p + 1);
        if (q == std::string_view::npos) {
            return;
        }
        onField(k, t.substr(p + 1, q - p - 1));
        p = q;
    }
}

void NMEADecoder::onField(int k, std::string_view field) {
    switch (k) {
        case 1:
            raise(GPSTimeUpdate, pairs(field, ':') + " GMT");
            break;
        case 2:
            if (field.starts_with('V')) {
                raise(GPSStatusChange, 0);
            } else if (field.starts_with('A')) {
                raise(GPSStatusChange, 1);
            }
            break;
        case 4:
            raise(GPSLatUpdate, std::string(field));
            break;
        case 6:
            raise(GPSLongUpdate, std::string(field));
            break;
        case 7:
            if (auto speed = NMEASpeedText(field, runtime::userLocale().decimalSeparator)) {
                raise(GPSSpeedUpdate, *speed);
            }
            break;
        case 8:
            raise(GPSTrackUpdate, std::string(field));
            break;
        case 9:
            raise(GPSDateUpdate, pairs(field, '-'));
            break;
        default:
            break;
    }
}

}  // namespace navigation
