#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace radio::xm {

// Text fields of the receiver's messages, in Windows-1252. Every reader
// stops at the end of the message, so a short message gives a short text.

// Bytes [offset, offset + n) up to the first zero byte; trimmed of
// leading and trailing spaces when asked.
std::string TextField(std::span<const uint8_t> msg, size_t offset, size_t n, bool trimmed);
// All n bytes, zero bytes included as characters (the A2 texts).
std::string AllTakenField(std::span<const uint8_t> msg, size_t offset, size_t n);
// All n bytes with zero bytes as blanks (the receiver id of the power-on
// reply, so that an all-zero id reads as blank).
std::string BlankedZeroField(std::span<const uint8_t> msg, size_t offset, size_t n);
// A 16-bit big-endian number.
uint16_t Word(std::span<const uint8_t> msg, size_t offset);

// Leading and trailing spaces removed.
std::string TrimSpaces(const std::string& text);

// Two programme titles the receiver cuts at 16 characters, made whole.
std::string CompleteArtist(const std::string& trimmed);

// The signal meter's per cent from a signal reply (bytes 16-17, 24, 25).
int SignalPercent(std::span<const uint8_t> msg);

}  // namespace radio::xm
