#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "navigation/nmea/NMEADecoder.h"
#include "platform/runtime/Locale.h"

namespace {

using navigation::NMEADecoder;

// Records every event as "Name(argument)", in the order raised.
struct Recorder {
    NMEADecoder decoder;
    std::vector<std::string> events;

    Recorder() {
        auto text = [this](const char* name) {
            return
                [this, name](const std::string& s) { events.push_back(std::string(name) + "(" + s + ")"); };
        };
        decoder.GPSStatusChange = [this](int32_t s) {
            events.push_back("Status(" + std::to_string(s) + ")");
        };
        decoder.GPSTimeUpdate = text("Time");
        decoder.GPSLatUpdate = text("Lat");
        decoder.GPSLongUpdate = text("Long");
        decoder.GPSSpeedUpdate = text("Speed");
        decoder.GPSTrackUpdate = text("Track");
        decoder.GPSDateUpdate = text("Date");
    }

    void feed(std::string_view bytes) {
        decoder.MainDest_OnGetDataFromCOMPort(static_cast<int32_t>(bytes.size()),
                                              {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    }
};

constexpr std::string_view kSentence =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
const std::vector<std::string> kDecoded = {
    "Time(12:35:19 GMT)", "Status(1)", "Lat(N)", "Long(E)", "Speed(25.32)", "Track(084.4)", "Date(23-03-94)",
};

TEST(NMEADecoder, DecodesASentenceWhateverTheBatchesAre) {
    const std::string stream =
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n" + std::string(kSentence);
    // Every cut of the stream into two batches, then one byte at a time.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        Recorder r;
        r.feed(stream.substr(0, cut));
        if (cut < stream.size()) {
            EXPECT_TRUE(r.events.empty()) << cut;
        }
        r.feed(stream.substr(cut));
        EXPECT_EQ(r.events, kDecoded) << cut;
        EXPECT_TRUE(r.decoder.pendingLine().empty());
    }
    Recorder bytewise;
    for (char c : stream) {
        bytewise.feed(std::string_view(&c, 1));
    }
    EXPECT_EQ(bytewise.events, kDecoded);
}

TEST(NMEADecoder, FieldsAsTheStatusLineTakesThem) {
    struct Case {
        std::string_view line;
        std::vector<std::string> events;
    } cases[] = {
        // LF without CR: the last checksum digit goes in its place.
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\n", kDecoded},
        {"$GPRMC,123519.00,V,,S,,W,000.5,,230394,,*00\r\n",
         {"Time(12:35:19 GMT)", "Status(0)", "Lat(S)", "Long(W)", "Speed(0.00)", "Track()",
          "Date(23-03-94)"}},
        // Empty status: no status event, the rest still comes.
        {"$GPRMC,,,,,,,,,,,\r\n", {"Time(:: GMT)", "Lat()", "Long()", "Speed(0.00)", "Track()", "Date(--)"}},
        {"$GPRMC,1,X,,N,,E,2.5,1,0101,,\r\n",
         {"Time(1:: GMT)", "Lat(N)", "Long(E)", "Speed(2.30)", "Track(1)", "Date(01-01-)"}},
        // Halves to the even whole knot; three decimals of the product round half up.
        {"$GPRMC,,A,,,,,3.5,,,,\r\n",
         {"Time(:: GMT)", "Status(1)", "Lat()", "Long()", "Speed(4.60)", "Track()", "Date(--)"}},
        {"$GPRMC,,A,,,,,5,,,,\r\n",
         {"Time(:: GMT)", "Status(1)", "Lat()", "Long()", "Speed(5.76)", "Track()", "Date(--)"}},
        // A speed that is no number raises no speed event.
        {"$GPRMC,,A,,,,,fast,,,,\r\n",
         {"Time(:: GMT)", "Status(1)", "Lat()", "Long()", "Track()", "Date(--)"}},
        // A cut sentence reads its whole fields and nothing more.
        {"$GPRMC,123519,A,4807.038,N,0113\r\n", {"Time(12:35:19 GMT)", "Status(1)", "Lat(N)"}},
        {"$GPRMC,123519\r\n", {}},
        {"$GPRMC\r\n", {}},
        // Other sentences and talkers, and lines not begun by "$".
        {"$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", {}},
        {"$gprmc,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", {}},
        {"$GPRMCX,123519,A,,,,,,,,,\r\n", {}},
        {" $GPRMC,123519,A,,,,,,,,,\r\n", {}},
        {"\r\n", {}},
        {"\n", {}},
    };
    for (const auto& c : cases) {
        Recorder r;
        r.feed(c.line);
        EXPECT_EQ(r.events, c.events) << c.line;
        EXPECT_TRUE(r.decoder.pendingLine().empty()) << c.line;
    }
}

TEST(NMEADecoder, SpeedUsesTheRegionalDecimalSeparator) {
    runtime::ScopedLocale comma(runtime::LocaleInfo::commaDecimal());
    Recorder r;
    r.feed(kSentence);
    EXPECT_EQ(r.events[4], "Speed(25,32)");
    EXPECT_EQ(navigation::NMEASpeedText("-5", ".").value_or("none"), "-5.76");
    EXPECT_EQ(navigation::NMEASpeedText("9999999999", ".").value_or("none"), "none");
}

TEST(NMEADecoder, BatchBoundsAndTheLineCap) {
    Recorder r;
    const std::string_view half = kSentence.substr(0, 20);
    r.decoder.MainDest_OnGetDataFromCOMPort(0, {reinterpret_cast<const uint8_t*>(half.data()), half.size()});
    r.decoder.MainDest_OnGetDataFromCOMPort(-3, {reinterpret_cast<const uint8_t*>(half.data()), half.size()});
    EXPECT_TRUE(r.decoder.pendingLine().empty());
    // A count beyond the batch takes what the batch holds.
    r.decoder.MainDest_OnGetDataFromCOMPort(500,
                                            {reinterpret_cast<const uint8_t*>(half.data()), half.size()});
    EXPECT_EQ(r.decoder.pendingLine(), half);
    r.feed(kSentence.substr(20));
    EXPECT_EQ(r.events, kDecoded);

    // Noise without a line feed never holds more than the cap, and the line
    // it ends is dropped; the next sentence decodes.
    r.events.clear();
    const std::string noise(3 * NMEADecoder::kMaxLine, 'x');
    r.feed("$GPRMC,");
    r.feed(noise);
    EXPECT_LE(r.decoder.pendingLine().size(), NMEADecoder::kMaxLine);
    r.feed(std::string(kSentence) + "\n");
    EXPECT_TRUE(r.events.empty());
    r.feed(kSentence);
    EXPECT_EQ(r.events, kDecoded);

    // A line of exactly the cap still decodes.
    r.events.clear();
    std::string longest(kSentence.substr(0, kSentence.size() - 1));
    longest.insert(longest.size() - 3, NMEADecoder::kMaxLine - longest.size(), ' ');
    r.feed(longest + "\n");
    EXPECT_EQ(r.events.size(), kDecoded.size());
}

}  // namespace
