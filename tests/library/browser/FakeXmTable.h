/*
 * Answers channel and logo queries from two maps that a test fills, so library code can run
 * against a chosen line-up.
 */
#pragma once

#include <map>
#include <string>

#include "core/settings.h"
#include "platform/runtime/Installed.h"
#include "shell/screens/XMChannelInfo.h"

namespace testsupport {

// A channel table and its logos as the receiver would leave them, installed
// for the fake's lifetime.
struct FakeXmTable : shell::XMChannelInfo {
    FakeXmTable() : scope(*this) {}

    // Looks up without inserting; a number that was not added gives a default-constructed channel.
    core::XMChannel channel(int16_t iChannel) const override {
        const auto it = channels.find(iChannel);
        return it == channels.end() ? core::XMChannel{} : it->second;
    }
    std::string GetXMLogo(int16_t Channel) const override {
        const auto it = logos.find(Channel);
        return it == logos.end() ? std::string("/nowhere/COMMON/XMPICS/default.gif") : it->second;
    }
    // Adding a number again replaces the whole channel and leaves its logo entry alone.
    void add(int16_t n, const std::string& name, const std::string& category, bool valid = true,
             const std::string& artist = "Artist", const std::string& title = "Title") {
        core::XMChannel c;
        c.ChanName = name;
        c.ChanCategory = category;
        c.ChanArtist = artist;
        c.ChanTitle = title;
        c.ChanValid = valid;
        channels[n] = c;
    }

    std::map<int16_t, core::XMChannel> channels;
    std::map<int16_t, std::string> logos;
    // Declared last so that it is destroyed first: the table is uninstalled while the maps it
    // answers from still exist.
    runtime::Installed<shell::XMChannelInfo>::Scope scope;
};

}  // namespace testsupport
