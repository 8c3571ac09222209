#include "dxamp/app.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

#include "dxamp/log.h"
#include "dxamp/mainwindow.h"
#include "dxamp/player.h"
#include "dxamp/visualisation.h"
#include "dxamp/winampini.h"
#include "platform/drives/SimDrives.h"
#include "platform/event/EventLoop.h"
#include "platform/event/SignalWatch.h"
#include "platform/ipc/Endpoint.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Display.h"
#include "playerlink/protocol.h"

namespace dxamp {

namespace fs = std::filesystem;

namespace {

// Gives the files to the dxamp that runs; false when none runs or it did
// not take them.
bool handOver(const std::vector<std::string>& files) {
    ipc::WindowHandle window = ipc::findWindow(kWindowClass);
    if (window == 0) {
        return false;
    }
    for (const auto& f : files) {
        if (ipc::sendText(window, ipc::kWmCopyData, kCopyAddFile, f) != 1) {
            return false;
        }
    }
    return true;
}

}  // namespace

int run(const CommandLine& commandLine) {
    try {
        const fs::path folder = fs::absolute(commandLine.programFolder.empty() ? process::executableFolder()
                                                                               : commandLine.programFolder);
        // Paths are made whole here, where they were given.
        std::vector<std::string> files;
        for (const auto& f : commandLine.addFiles) {
            files.push_back(fs::absolute(f).lexically_normal().string());
        }
        if (handOver(files)) {
            return 0;
        }

        // A test or a demonstration names simulated drives for the front end and dxamp alike.
        std::unique_ptr<drives::SimDrives> simulatedDrives = drives::simulatedDrivesFromEnvironment();
        std::optional<drives::ScopedSystem> useSimulatedDrives;
        if (simulatedDrives) {
            useSimulatedDrives.emplace(*simulatedDrives);
        }

        event::EventLoop loop;
        // SIGTERM and SIGINT end the loop, so the endpoint is taken down in order.
        event::SignalWatch stopOnTerm(loop, SIGTERM, [&loop] { loop.quit(); });
        event::SignalWatch stopOnInt(loop, SIGINT, [&loop] { loop.quit(); });
        std::unique_ptr<Player> player;
        std::unique_ptr<MainWindow> window;
        std::unique_ptr<ipc::Endpoint> endpoint;
        try {
            endpoint = std::make_unique<ipc::Endpoint>(
                loop, kWindowClass, [&](const ipc::Message& m) { return window ? window->handle(m) : 0; });
        } catch (const ipc::EndpointBusy&) {
            // Another dxamp is just starting: wait for its window and give it the files.
            bool up = process::waitUntil([] { return ipc::findWindow(kWindowClass) != 0; },
                                         std::chrono::seconds(5));
            if (up && handOver(files)) {
                return 0;
            }
            log("another dxamp owns the window but does not answer");
            return 1;
        }

        const WinampSettings settings = readWinampSettings(folder / "winamp.ini");
        std::optional<std::string> visualisation;
        if (runtime::displayAvailable()) {
            std::string note;
            visualisation = chooseVisualisation(profile::resolveFileName(folder / "plugins"),
                                                settings.visPluginName, note);
            if (!note.empty()) {
                log(note);
            }
        }
        std::string audioOutput = commandLine.audioOutput;
        if (const char* env = std::getenv("DXAMP_AO"); audioOutput.empty() && env != nullptr) {
            audioOutput = env;
        }
        player = std::make_unique<Player>(loop, Player::Options{.audioOutput = audioOutput});
        window = std::make_unique<MainWindow>(*player, settings, visualisation, std::random_device{}());
        window->onClose = [&loop] { loop.quit(); };
        for (const auto& f : files) {
            window->addFile(f);
        }
        loop.exec();
        // The window goes first, so nobody reaches a half-closed player.
        endpoint.reset();
        return 0;
    } catch (const std::exception& e) {
        log(std::string("cannot run: ") + e.what());
        return 1;
    }
}

}  // namespace dxamp
