// deps: dx_radio_xm_protocol
// The XM receive path over arbitrary bytes: the first byte sets how the
// rest is cut into reads. Every frame taken must fit the bound, and the
// queue never keeps more than one frame's bytes behind.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "radio/xm/ReceiveQueue.h"
#include "radio/xm/fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t chunk = data[0] % 16 + 1;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    radio::xm::ReceiveQueue queue;
    for (size_t i = 0; i < bytes.size(); i += chunk) {
        queue.append(bytes.subspan(i, std::min(chunk, bytes.size() - i)));
        while (auto message = queue.takeFrame()) {
            if (message->size() > radio::xm::ReceiveQueue::kMaxPayload) {
                std::abort();
            }
            // The field readers take any message, however short.
            (void)radio::xm::TextField(*message, 6, 16, true);
            (void)radio::xm::AllTakenField(*message, 5, 32);
            (void)radio::xm::SignalPercent(*message);
        }
        if (queue.bytes().size() > radio::xm::ReceiveQueue::kMaxPayload + 6) {
            std::abort();
        }
    }
    return 0;
}
