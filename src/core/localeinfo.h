#pragma once

#include <cstdint>
#include <string>

namespace core {

constexpr int32_t LOCALE_USER_DEFAULT = 0x400;
constexpr int32_t LOCALE_SYSTEM_DEFAULT = 0x800;
constexpr int32_t LOCALE_SDECIMAL = 14;
constexpr int32_t LOCALE_STIME = 0x1E;
constexpr int32_t LOCALE_STIMEFORMAT = 0x1003;

// One item of the user's regional settings as text: 14 the decimal
// separator, 0x1003 the long time format ("h:mm:ss tt"), 0x1E the time
// separator. Empty for other items and other locales.
std::string GetLocaleString(int32_t localeId, int32_t item);

// The clock format: the long time format up to its time separator followed
// by "s" (the seconds and what follows go), then " AMPM": "h:mm:ss tt"
// gives "h:mm AMPM". A format without seconds loses only its
// morning/afternoon field.
std::string GetClockFormat();

}  // namespace core
