#pragma once

#include "platform/runtime/Installed.h"
#include "shell/screens/StartUpServices.h"

namespace testsupport {

// The start-up's services with the test's own player controller, installed
// for the object's lifetime over what was installed before (the form set's
// start-up form); the other services do nothing.
class ControllerInstalled final : public shell::StartUpServices {
public:
    explicit ControllerInstalled(core::cWinamp& controller) : controller_(controller), installed_(*this) {}

    core::cWinamp* winamp() override { return &controller_; }

private:
    core::cWinamp& controller_;
    runtime::Installed<shell::StartUpServices>::Scope installed_;
};

}  // namespace testsupport
