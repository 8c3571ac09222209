#pragma once

#include <cstdint>

#include "platform/runtime/Installed.h"

namespace tuner {

// The FM receiver. Each use is one open, the calls, and one close.
class Tuner {
public:
    virtual ~Tuner() = default;

    // Whether the receiver could be opened.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual void setPower(bool on) = 0;
    // In steps of 50 kHz: the frequency in MHz times 20. Whether it tuned.
    virtual bool setFrequency(int32_t steps) = 0;
    // The station is received in stereo.
    virtual bool stereo() { return false; }
};

// No receiver: it never opens.
class NoTuner final : public Tuner {
public:
    bool open() override { return false; }
    void close() override {}
    void setPower(bool) override {}
    bool setFrequency(int32_t) override { return false; }
};

// The program's FM receiver: the installed one, else the machine's V4L2 radio.
Tuner& system();
void setSystem(Tuner* tuner);

using ScopedSystem = runtime::Installed<Tuner>::Scope;

}  // namespace tuner
