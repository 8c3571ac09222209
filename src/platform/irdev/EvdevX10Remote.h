#pragma once

#include <memory>

#include "platform/io/UniqueFd.h"
#include "platform/irdev/EvdevRecords.h"
#include "platform/irdev/X10Remote.h"

namespace event {
class FdWatch;
}

namespace irdev {

// The remote behind an input device (or any descriptor that carries its
// event records, such as a pipe): reads on the loop and raises X10Command.
// When the device goes away it stops reading without a word.
class EvdevX10Remote final : public X10Remote {
public:
    EvdevX10Remote(event::EventLoop& loop, io::UniqueFd fd);
    ~EvdevX10Remote() override;
    EvdevX10Remote(const EvdevX10Remote&) = delete;
    EvdevX10Remote& operator=(const EvdevX10Remote&) = delete;

    // Whether the device is still read.
    bool reading() const noexcept { return watch_ != nullptr; }

private:
    void readAvailable();
    void stop();

    io::UniqueFd fd_;
    EvdevRecordSplitter splitter_;
    std::unique_ptr<event::FdWatch> watch_;
    // A handler may drop the remote while its records are handed out.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace irdev
