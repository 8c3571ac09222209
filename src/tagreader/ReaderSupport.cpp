/*
 * Turns number text and raw bytes into tag field values, and folds whatever a reader catches into
 * the record's one error slot. Text goes through numberOf first; its double then goes to asInteger
 * or asByte, which throw when the value does not fit, and the caller's catch brings that error
 * back to noteError.
 */
#include "tagreader/ReaderSupport.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Locale.h"

namespace tagreader::detail {

void noteError(TagInfo& tag, const runtime::Error& error) {
    tag.LastError.Description = error.description();
    tag.LastError.Number = error.number();
}

void noteError(TagInfo& tag, const std::exception& error) {
    if (const auto* e = dynamic_cast<const runtime::Error*>(&error)) {
        noteError(tag, *e);
        return;
    }
    // Standard exceptions that are not runtime::Error, std::bad_alloc among them, are all recorded
    // as out of memory.
    noteError(tag, runtime::makeError(runtime::err::kOutOfMemory));
}

std::optional<double> numberOf(std::string_view text) {
    // Plain digits, as track numbers nearly always are, are that number in
    // every locale; the locale's test is for everything else.
    if (!text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        // Nine digits at most keep the sum inside an int: 999999999 is below 2147483647.
        int value = 0;
        for (char c : text) {
            value = value * 10 + (c - '0');
        }
        return value;
    }
    return runtime::parseNumber(text, runtime::NumberStyle::of(runtime::userLocale()));
}

int16_t asInteger(double value) {
    return runtime::toInteger(value);
}

uint8_t asByte(double value) {
    int16_t whole = runtime::toInteger(value);
    if (whole < 0 || whole > 255) {
        throw runtime::makeError(runtime::err::kOverflow);
    }
    return static_cast<uint8_t>(whole);
}

int32_t littleEndian32(std::string_view bytes) noexcept {
    uint32_t v = 0;
    // Starts from the last byte, so 01 02 00 00 gives 513; a fourth byte of 0x80 or more gives a
    // negative result.
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
    }
    return static_cast<int32_t>(v);
}

}  // namespace tagreader::detail
