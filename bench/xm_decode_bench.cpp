// deps: dx_radio_xm_protocol
// The XM receive path without the port: one channel-info frame (the scan's
// reply, 79 bytes) appended to the receive queue, cut out, and its four
// texts and category read as the reply handling reads them. The figure is
// the benchmark's time per iteration, one frame (and frames per second);
// the receive path's whole budget is 1 ms from the last byte to the
// player's row.
#include <benchmark/benchmark.h>

#include <string>

#include "radio/xm/ReceiveQueue.h"
#include "radio/xm/fields.h"
#include "radio/xm/frames.h"

namespace {

radio::xm::Bytes channelInfoFrame() {
    radio::xm::Bytes p(73, 0);
    p[0] = 0xA5;
    p[3] = 42;
    auto put = [&](size_t at, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            p[at + i] = static_cast<uint8_t>(text[i]);
        }
    };
    put(6, "Caf\xe9 Channel   ");
    put(24, "Jazz & Blues    ");
    put(41, "Howard Stern Sho");
    put(57, "A Song Title    ");
    return radio::xm::commandFrame(p);
}

void BM_DecodeChannelInfo(benchmark::State& state) {
    const radio::xm::Bytes frame = channelInfoFrame();
    radio::xm::ReceiveQueue queue;
    size_t chars = 0;
    for (auto _ : state) {
        queue.append(frame);
        auto m = queue.takeFrame();
        const std::string artist = radio::xm::CompleteArtist(radio::xm::TextField(*m, 41, 16, true));
        const std::string title = radio::xm::TextField(*m, 57, 16, true);
        const std::string name = radio::xm::TextField(*m, 6, 16, true);
        const std::string category = radio::xm::TextField(*m, 24, 16, true);
        chars += artist.size() + title.size() + name.size() + category.size();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeChannelInfo);

}  // namespace
