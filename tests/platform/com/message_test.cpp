#include <gtest/gtest.h>

#include "platform/com/Message.h"

TEST(ComMessage, RoundTripAndRefusals) {
    com::Message call;
    call.kind = com::Message::Kind::Call;
    call.id = 7;
    call.dispid = 0x60030001;
    call.args = {runtime::Variant("/p/tags.mdb"),
                 runtime::Variant(int32_t{-3}),
                 runtime::Variant(int16_t{-2}),
                 runtime::Variant(true),
                 runtime::Variant(),
                 runtime::Variant(std::vector<std::string>{"MP3", ""})};
    auto back = com::decode(com::encode(call));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 7u);
    EXPECT_EQ(back->dispid, 0x60030001);
    ASSERT_EQ(back->args.size(), call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) {
        EXPECT_TRUE(back->args[i] == call.args[i]) << i;
    }
    com::Message fault;
    fault.kind = com::Message::Kind::Fault;
    fault.id = 9;
    fault.errorNumber = 5;
    fault.errorDescription = "Invalid procedure call or argument";
    back = com::decode(com::encode(fault));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->errorDescription, fault.errorDescription);
    EXPECT_EQ(back->errorNumber, 5);

    std::string bytes = com::encode(call);
    EXPECT_FALSE(com::decode(bytes.substr(0, bytes.size() - 1)));  // cut short
    EXPECT_FALSE(com::decode(bytes + "x"));                        // bytes left over
    EXPECT_FALSE(com::decode(std::string("\x09\0\0\0\0", 5)));     // unknown kind
    // A text array claiming more entries than bytes.
    std::string huge = std::string("\x02\x01\0\0\0\x05", 6) + std::string("\xff\xff\xff\x0f", 4);
    EXPECT_FALSE(com::decode(huge));
}

// Empty text-array entries cost a whole string each once decoded: a frame
// full of them is refused, also when spread over several arguments.
TEST(ComMessage, TextArrayEntriesAreBounded) {
    auto callWith = [](std::vector<size_t> sizes) {
        com::Message call;
        call.kind = com::Message::Kind::Call;
        for (size_t n : sizes) {
            call.args.emplace_back(std::vector<std::string>(n));
        }
        return com::encode(call);
    };
    EXPECT_TRUE(com::decode(callWith({65536})));
    EXPECT_TRUE(com::decode(callWith({30000, 35536})));
    EXPECT_FALSE(com::decode(callWith({65537})));
    EXPECT_FALSE(com::decode(callWith({40000, 40000})));
    // A call with one array of empty entries, as a peer would send it.
    auto rawCall = [](uint32_t count) {
        std::string bytes("\x01\0\0\0\0\0\0\0\0\x01\x05", 11);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
        }
        return bytes.append(size_t{count} * 4, '\0');
    };
    EXPECT_TRUE(com::decode(rawCall(65536)));
    EXPECT_FALSE(com::decode(rawCall(4u * 1024 * 1024 - 8)));  // one 16 MiB frame of them
}
