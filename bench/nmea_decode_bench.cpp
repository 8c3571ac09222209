// deps: dx_navigation_nmea
// The GPS byte stream as a receiver sends it once a second (RMC among GGA,
// GSA, GSV and VTG), cut into batches of random sizes as the navigator
// relays them, through the decoder with the status line's handlers set.
// The figure is sentences per second (target: at least a million).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "navigation/nmea/NMEADecoder.h"

namespace {

const std::vector<std::string> kSentences = {
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n",
    "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n",
    "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75\r\n",
    "$GPGSV,2,2,08,15,12,101,40,17,55,055,44,19,30,160,42,22,09,275,38*70\r\n",
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n",
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n",
};

void BM_DecodeMixedBatches(benchmark::State& state) {
    std::string stream;
    size_t sentences = 0;
    for (int second = 0; second < 200; ++second) {
        for (const std::string& s : kSentences) {
            stream += s;
            ++sentences;
        }
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    std::mt19937 random(20);
    std::uniform_int_distribution<size_t> batchSize(1, 256);
    std::vector<size_t> cuts;
    for (size_t at = 0; at < stream.size(); at += batchSize(random)) {
        cuts.push_back(at);
    }
    cuts.push_back(stream.size());

    navigation::NMEADecoder decoder;
    size_t seen = 0;
    decoder.GPSStatusChange = [&](int32_t s) { seen += static_cast<size_t>(s); };
    decoder.GPSTimeUpdate = [&](const std::string& s) { seen += s.size(); };
    decoder.GPSSpeedUpdate = [&](const std::string& s) { seen += s.size(); };
    decoder.GPSTrackUpdate = [&](const std::string& s) { seen += s.size(); };
    for (auto _ : state) {
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const size_t n = cuts[i + 1] - cuts[i];
            decoder.MainDest_OnGetDataFromCOMPort(static_cast<int32_t>(n), std::span(bytes + cuts[i], n));
        }
        benchmark::DoNotOptimize(seen);
    }
    state.counters["sentences/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * sentences), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMixedBatches);

}  // namespace
