/*
 * Checks the conversion of Windows-1252 bytes to UTF-8, including the caller's choice for bytes
 * that have no character.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Cp1252.h"

using runtime::cp1252ToUtf8;
using runtime::Cp1252Unassigned;

TEST(Cp1252, OneCharacterPerByte) {
    EXPECT_EQ(cp1252ToUtf8("Caf\xe9 \x80\x99", Cp1252Unassigned::C1Control),
              "Caf\xc3\xa9 \xe2\x82\xac\xe2\x84\xa2");
    EXPECT_EQ(cp1252ToUtf8("\x9f\xff", Cp1252Unassigned::Replacement), "\xc5\xb8\xc3\xbf");
}

TEST(Cp1252, UnassignedBytesAreC1ControlsOrReplaced) {
    // As a control the byte keeps its value as code point, so 0x81 becomes U+0081; Replacement
    // gives U+FFFD.
    EXPECT_EQ(cp1252ToUtf8("\x81\x8d\x8f\x90\x9d", Cp1252Unassigned::C1Control),
              "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d");
    EXPECT_EQ(cp1252ToUtf8("\x81\x9d", Cp1252Unassigned::Replacement), "\xef\xbf\xbd\xef\xbf\xbd");
}
