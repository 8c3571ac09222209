/*
 * Checks the parsing of serial line settings written as speed, parity, data bits and stop bits,
 * with nullopt for text that does not fit.
 */
#include <gtest/gtest.h>

#include "platform/serial/LineSettings.h"

using serial::LineSettings;

TEST(LineSettings, ParsesTheSettingsText) {
    struct Case {
        const char* text;
        std::optional<LineSettings> parsed;
    };
    // Stop bits are stored times ten so that 1.5 fits a whole number, as 15. Parity is kept in
    // lower case, and blanks around a field are ignored.
    const Case cases[] = {
        {"9600,n,8,1", LineSettings{9600, 'n', 8, 10}},
        {"9600,N,8,1", LineSettings{9600, 'n', 8, 10}},
        {"2400,n,8,1", LineSettings{2400, 'n', 8, 10}},
        {" 19200 , e , 7 , 2 ", LineSettings{19200, 'e', 7, 20}},
        {"110,o,5,1.5", LineSettings{110, 'o', 5, 15}},
        {"9600,x,8,1", std::nullopt},
        {"9600,n,9,1", std::nullopt},
        {"9600,n,8,3", std::nullopt},
        {"9600,n,8", std::nullopt},
        {"9600,n,8,1,1", std::nullopt},
        {"fast,n,8,1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serial::parseLineSettings(c.text), c.parsed) << c.text;
    }
}
