#include "platform/runtime/Variant.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/DateParse.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Locale.h"

namespace runtime {

namespace {

// Being noreturn, it can end a function that returns a value, and code after a failed check may
// rely on the value being there.
[[noreturn]] void typeMismatch() {
    throw makeError(err::kTypeMismatch);
}

double textToDouble(const std::string& text) {
    auto v = parseNumber(text, NumberStyle::of(userLocale()));
    if (!v) {
        typeMismatch();
    }
    return *v;
}

}  // namespace

bool Variant::isNumeric() const noexcept {
    switch (kind()) {
        case Kind::Empty:
        case Kind::Boolean:
        case Kind::Integer:
        case Kind::Long:
        case Kind::Single:
        case Kind::Double:
        case Kind::Decimal:
            return true;
        // Uses the same parser and style as textToDouble, so text accepted here also converts
        // there.
        case Kind::String:
            return parseNumber(std::get<std::string>(value_), NumberStyle::of(userLocale())).has_value();
        default:
            return false;
    }
}

double Variant::toDouble() const {
    switch (kind()) {
        case Kind::Empty:
            return 0.0;
        case Kind::Boolean:
            // True is -1, not 1, and toInteger and toLong inherit that.
            return std::get<bool>(value_) ? -1.0 : 0.0;
        case Kind::Integer:
            return std::get<int16_t>(value_);
        case Kind::Long:
            return std::get<int32_t>(value_);
        case Kind::Single:
            return static_cast<double>(std::get<float>(value_));
        case Kind::Double:
            return std::get<double>(value_);
        case Kind::Decimal:
            return std::get<runtime::Decimal>(value_).toDouble();
        case Kind::String:
            return textToDouble(std::get<std::string>(value_));
        case Kind::Date:
            return std::get<runtime::Date>(value_).serial();
        case Kind::StringArray:
            typeMismatch();
    }
    typeMismatch();
}

bool Variant::toBoolean() const {
    if (auto s = getIf<std::string>()) {
        auto b = parseBoolean(*s, NumberStyle::of(userLocale()));
        if (!b) {
            typeMismatch();
        }
        return *b;
    }
    if (auto b = getIf<bool>()) {
        return *b;
    }
    return toDouble() != 0.0;
}

int16_t Variant::toInteger() const {
    if (auto d = getIf<runtime::Decimal>()) {
        // Rounding comes before the range check: 32767.4 becomes 32767 and fits, while 32767.6
        // becomes 32768 and overflows. The wide type holds the rounded value until it is known to
        // fit.
        __int128 r = d->roundToInteger();
        if (r < -32768 || r > 32767) {
            throw makeError(err::kOverflow);
        }
        return static_cast<int16_t>(r);
    }
    // The qualifier is needed: inside the class, plain toInteger would find this member instead of
    // the free function.
    return runtime::toInteger(toDouble());
}

int32_t Variant::toLong() const {
    if (auto d = getIf<runtime::Decimal>()) {
        __int128 r = d->roundToInteger();
        if (r < INT32_MIN || r > INT32_MAX) {
            throw makeError(err::kOverflow);
        }
        return static_cast<int32_t>(r);
    }
    return runtime::toLong(toDouble());
}

float Variant::toSingle() const {
    return runtime::toSingle(toDouble());
}

runtime::Decimal Variant::toDecimal() const {
    if (auto d = getIf<runtime::Decimal>()) {
        return *d;
    }
    if (auto s = getIf<std::string>()) {
        // Parsed straight from the text, so its digits don't pass through a double and get
        // rounded.
        auto d = parseDecimal(*s, NumberStyle::of(userLocale()));
        if (!d) {
            // Text that is a number but too large overflows; anything else mismatches.
            if (parseNumber(*s, NumberStyle::of(userLocale()))) {
                throw makeError(err::kOverflow);
            }
            typeMismatch();
        }
        return *d;
    }
    // Empty becomes 0 and True becomes -1 on this path; a double that Decimal cannot take counts
    // as overflow.
    auto d = runtime::Decimal::fromDouble(toDouble());
    if (!d) {
        throw makeError(err::kOverflow);
    }
    return *d;
}

std::string Variant::toString() const {
    // Only Single, Double and Decimal use the separator; whole numbers are written without any
    // grouping.
    const std::string& sep = userLocale().decimalSeparator;
    switch (kind()) {
        case Kind::Empty:
            return "";
        case Kind::Boolean:
            return std::get<bool>(value_) ? "True" : "False";
        case Kind::Integer:
            return std::to_string(std::get<int16_t>(value_));
        case Kind::Long:
            return std::to_string(std::get<int32_t>(value_));
        case Kind::Single:
            return singleToText(std::get<float>(value_), sep);
        case Kind::Double:
            return doubleToText(std::get<double>(value_), sep);
        case Kind::Decimal:
            return std::get<runtime::Decimal>(value_).toString(sep);
        case Kind::String:
            return std::get<std::string>(value_);
        case Kind::Date:
            return formatGeneralDate(std::get<runtime::Date>(value_));
        case Kind::StringArray:
            typeMismatch();
    }
    typeMismatch();
}

runtime::Date Variant::toDate() const {
    if (auto d = getIf<runtime::Date>()) {
        return *d;
    }
    if (auto s = getIf<std::string>()) {
        auto d = parseDate(*s, userLocale());
        if (!d) {
            typeMismatch();
        }
        return *d;
    }
    return runtime::Date(toDouble());
}

// The reference points into this Variant, so it ends when the Variant is destroyed or given
// another kind of value.
const std::vector<std::string>& Variant::toStringArray() const {
    if (auto a = getIf<std::vector<std::string>>()) {
        return *a;
    }
    typeMismatch();
}

}  // namespace runtime
