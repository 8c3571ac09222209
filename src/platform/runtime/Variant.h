#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace runtime {

// The runtime's variant value, with the conversions the system's procedures
// rely on. Conversions follow the runtime's rules: text converts through the
// user's locale, whole numbers round half to even, a value out of range
// throws Error 6 (Overflow) and one that does not convert Error 13 (Type
// mismatch).
class Variant {
public:
    enum class Kind { Empty, Boolean, Integer, Long, Single, Double, Decimal, String, Date, StringArray };

    Variant() = default;
    Variant(bool v) : value_(v) {}
    Variant(int16_t v) : value_(v) {}
    Variant(int32_t v) : value_(v) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(runtime::Decimal v) : value_(v) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(runtime::Date v) : value_(v) {}
    Variant(std::vector<std::string> v) : value_(std::move(v)) {}

    Kind kind() const noexcept { return static_cast<Kind>(value_.index()); }
    bool isEmpty() const noexcept { return kind() == Kind::Empty; }
    bool isNumeric() const noexcept;

    // CBool, CInt, CLng, CSng, CDbl, CDec, CStr, CDate.
    bool toBoolean() const;
    int16_t toInteger() const;
    int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    runtime::Decimal toDecimal() const;
    std::string toString() const;
    runtime::Date toDate() const;
    // The text array held; Error 13 for any other kind.
    const std::vector<std::string>& toStringArray() const;

    template <typename T>
    const T* getIf() const noexcept {
        return std::get_if<T>(&value_);
    }

    // Same kind and same value (no conversion).
    friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

private:
    std::variant<std::monostate, bool, int16_t, int32_t, float, double, runtime::Decimal, std::string,
                 runtime::Date, std::vector<std::string>>
        value_;
};

}  // namespace runtime
