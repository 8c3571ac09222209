/*
 * Runs the program in one of two ways: it registers its class and ends, or it connects to a
 * client's socket and works for that client until it leaves. While serving, the channel hands each
 * request to dispatch, which picks the clsDB method by number and returns its result; the object's
 * events travel back over the same channel through ChannelEvents. Exit code 2 means a wrong
 * command line, 1 a failed registration or connection.
 */
#include "mediadb/server.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "mediadb/clsDB.h"
#include "mediadb/typelib.h"
#include "platform/com/Channel.h"
#include "platform/com/Registration.h"
#include "platform/event/EventLoop.h"
#include "platform/io/UnixSocket.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Error.h"

namespace mediadb {

namespace fs = std::filesystem;

namespace {

// The Automation error codes 0x80020003 and 0x8002000E, written as signed 32-bit numbers.
constexpr int32_t kMemberNotFound = -2147352573;
constexpr int32_t kBadParamCount = -2147352562;

// An empty text or path means that the option was not given; serve and registerSelf test for that.
struct Arguments {
    bool embedding = false;
    std::string channel;
    fs::path programFolder;
    fs::path systemFolder;
};

bool parse(int argc, const char* const* argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves i past it, so that the loop does not read
        // the value as an option. False when the option is the last argument. An option given
        // twice keeps its last value.
        auto value = [&](auto& into) {
            if (i + 1 >= argc) {
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--embedding" || arg == "-Embedding") {
            a.embedding = true;
        } else if (arg == "--channel") {
            if (!value(a.channel)) {
                return false;
            }
        } else if (arg == "--program-folder") {
            if (!value(a.programFolder)) {
                return false;
            }
        } else if (arg == "--system-folder") {
            if (!value(a.systemFolder)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

int registerSelf(const Arguments& a) {
    const fs::path exe = process::executablePath();
    // The system folder wins over the program folder, and the executable's own folder serves when
    // neither was given.
    fs::path folder = !a.systemFolder.empty()    ? a.systemFolder
                      : !a.programFolder.empty() ? a.programFolder
                                                 : exe.parent_path();
    registry::Registry reg(folder / "registry.ini");
    const com::ClassRegistration cls{typelib::kProgId, typelib::kClassId, typelib::kLibraryId,
                                     typelib::kLibraryVersion, typelib::kLibraryHelp};
    // Without the executable's path there would be no server path to register, so that counts as a
    // failure as well.
    if (exe.empty() || !com::registerServer(reg, cls, exe)) {
        std::fprintf(stderr, "vaskorune: could not register %s in %s\n", typelib::kProgId,
                     reg.file().c_str());
        return 1;
    }
    return 0;
}

// The events, raised as calls into the client; an event call waits for the
// client's handler to finish, as an event does.
class ChannelEvents final : public clsDBEvents {
public:
    // Separate from construction because the objects depend on each other in a ring: the channel's
    // handler needs the clsDB object, which needs these events, which need the channel.
    void attach(com::Channel& channel) { channel_ = &channel; }

    void DBError(const std::string& m1, const std::string& m2, int32_t m3, bool dontExit) override {
        raise(typelib::kEventDBError, {m1, m2, m3, dontExit});
    }
    void StatusChanged(int32_t status) override { raise(typelib::kEventStatusChanged, {status}); }
    void ShowProgress(int32_t i, int16_t id, int32_t max, const std::string& msg) override {
        raise(typelib::kEventShowProgress, {i, id, max, msg});
    }
    void UnhookDB() override { raise(typelib::kEventUnhookDB, {}); }
    bool connected() const override { return channel_ != nullptr && channel_->connected(); }

private:
    // An event raised before attach or after the client has gone is dropped without an error. The
    // order of the arguments is part of the contract with the client, which gets them by position.
    void raise(int32_t dispid, std::vector<runtime::Variant> args) {
        if (connected()) {
            channel_->call(dispid, std::move(args));
        }
    }
    com::Channel* channel_ = nullptr;
};

runtime::Variant dispatch(clsDB& obj, int32_t dispid, const std::vector<runtime::Variant>& args) {
    // Checks the count before a case indexes args, as the vector's operator[] does no range check.
    // Both bounds are inclusive.
    auto need = [&](size_t lo, size_t hi) {
        if (args.size() < lo || args.size() > hi) {
            throw runtime::Error(kBadParamCount, "Invalid number of parameters.", "Vaskorune.clsDB");
        }
    };
    switch (dispid) {
        case typelib::kUpdateDB:
            need(6, 6);
            obj.UpdateDB(args[0], args[1].toString(), args[2].toLong(), args[3].toLong(), args[4], args[5]);
            return {};
        case typelib::kRehookDB:
            need(0, 0);
            obj.RehookDB();
            return {};
        case typelib::kShowAllStatusEvents:
            // One number serves both directions: with an argument the property is set and the
            // reply is empty, without one its value is returned.
            need(0, 1);
            if (args.size() == 1) {
                obj.ShowAllStatusEvents(args[0].toBoolean());
                return {};
            }
            return runtime::Variant(obj.ShowAllStatusEvents());
        case typelib::kErrH: {
            need(3, 4);
            // An omitted fourth argument and an empty one both reach ErrH as no value, which stays
            // distinct from an explicit false.
            std::optional<bool> dontExit;
            if (args.size() == 4 && !args[3].isEmpty()) {
                dontExit = args[3].toBoolean();
            }
            return obj.ErrH(args[0].toString(), args[1].toString(), args[2].toLong(), dontExit);
        }
        default:
            throw runtime::Error(kMemberNotFound, "Member not found.", "Vaskorune.clsDB");
    }
}

int serve(const Arguments& a) {
    if (a.channel.empty()) {
        std::fprintf(stderr, "vaskorune: --embedding needs --channel <socket>\n");
        return 2;
    }
    io::UniqueFd fd = io::connectUnix(a.channel);
    if (!fd) {
        std::fprintf(stderr, "vaskorune: no client at %s\n", a.channel.c_str());
        return 1;
    }
    event::EventLoop loop;
    ChannelEvents events;
    clsDB obj(loop, events);
    // Declared after obj and therefore destroyed before it, so the handler's reference to obj
    // stays valid for the channel's whole life.
    com::Channel channel(loop, std::move(fd), [&](int32_t dispid, const std::vector<runtime::Variant>& args) {
        return dispatch(obj, dispid, args);
    });
    events.attach(channel);
    // The client's departure is what ends the loop here; exec then returns and its result becomes
    // the exit code.
    channel.setOnDisconnected([&] { loop.quit(); });
    return loop.exec();
}

}  // namespace

int RunVaskorune(int argc, const char* const* argv) {
    Arguments a;
    if (!parse(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: vaskorune [--program-folder DIR] [--system-folder DIR]\n"
                     "       vaskorune --embedding --channel SOCKET\n");
        return 2;
    }
    return a.embedding ? serve(a) : registerSelf(a);
}

}  // namespace mediadb
