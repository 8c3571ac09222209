#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/runtime/Error.h"
#include "tagreader/TagInfo.h"

namespace tagreader::detail {

// Keeps the error in the record (the last one wins).
void noteError(TagInfo& tag, const runtime::Error& error);
void noteError(TagInfo& tag, const std::exception& error);

// The locale's numeric test and the conversions the readers make; they
// throw Overflow (6) when the number does not fit.
std::optional<double> numberOf(std::string_view text);
int16_t asInteger(double value);
uint8_t asByte(double value);

// Little-endian signed 32-bit value at the start of `bytes` (4 bytes needed).
int32_t littleEndian32(std::string_view bytes) noexcept;

}  // namespace tagreader::detail
