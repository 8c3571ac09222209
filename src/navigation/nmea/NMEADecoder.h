#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace navigation {

// Turns the GPS receiver's bytes, in whatever batches the navigator relays
// them, into lines and decodes the "$GPRMC" ones into the host control's
// position events. Every other line is dropped; no checksum is verified.
class NMEADecoder {
public:
    // An overlong line is no NMEA sentence (those stop at 82 characters);
    // past this many characters the line is dropped up to its LF.
    static constexpr size_t kMaxLine = 1024;

    // Raised synchronously, in field order, for each "$GPRMC" sentence.
    std::function<void(int32_t sGPSStatus)> GPSStatusChange;        // 1 fix ("A"), 0 none ("V")
    std::function<void(const std::string& sTime)> GPSTimeUpdate;    // "hh:mm:ss GMT"
    std::function<void(const std::string& sLat)> GPSLatUpdate;      // the hemisphere, N or S
    std::function<void(const std::string& sLong)> GPSLongUpdate;    // the hemisphere, E or W
    std::function<void(const std::string& sSpeed)> GPSSpeedUpdate;  // miles per hour, "0.00"
    std::function<void(const std::string& sTrack)> GPSTrackUpdate;  // degrees, as sent
    std::function<void(const std::string& sDate)> GPSDateUpdate;    // "dd-mm-yy"

    // One batch of the navigator's data event: the first NumberOfBytes bytes
    // (no more than the batch holds). A partial line waits for the next batch.
    void MainDest_OnGetDataFromCOMPort(int32_t NumberOfBytes, std::span<const uint8_t> ByteArray);

    // The characters received since the last LF.
    std::string_view pendingLine() const noexcept { return line_; }

private:
    void ProcessNMEAChar(char c);
    void ParseGPRMC(std::string_view t);
    void onField(int k, std::string_view field);

    std::string line_;
    bool overlong_ = false;  // dropping the rest of a line that passed kMaxLine
};

// The speed text of a knots field: whole knots (halves to even) times
// 1.151 miles per hour, two decimals; "0.00" for an empty field, nullopt
// for one that is not a number in the 32-bit range.
std::optional<std::string> NMEASpeedText(std::string_view knots, std::string_view decimalSeparator);

}  // namespace navigation
