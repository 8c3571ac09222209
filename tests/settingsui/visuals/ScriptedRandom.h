#pragma once

#include <vector>

#include "settingsui/visuals/PreviewMotion.h"

namespace testsupport {

// Hands out its numbers in turn from each reseed, and counts the reseeds.
class ScriptedRandom final : public settingsui::RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    void reseed() override {
        ++reseeds;
        next_ = 0;
    }
    double next() override { return values_.at(next_++); }
    int reseeds = 0;

private:
    std::vector<double> values_;
    size_t next_ = 0;
};

}  // namespace testsupport
