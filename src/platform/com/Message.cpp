/*
 * Turns messages into bytes and back. A payload is a kind byte and a four-byte id, then a body
 * that depends on the kind; each value in it starts with a one-byte type tag. encode() appends
 * these parts to a string, and decode() takes them off in the same order through a Reader, which
 * checks the bytes left before each read. The first failed read makes the whole message nullopt,
 * so a change to one side's layout needs the same change on the other.
 */
#include "platform/com/Message.h"

#include "platform/io/UnixSocket.h"

namespace com {

namespace {

// These numbers travel between the two programs, so both must agree on them; renumbering one makes
// the peer misread or refuse values.
enum class Type : uint8_t { Empty = 0, Boolean = 1, Integer = 2, Long = 3, String = 4, StringArray = 5 };

// decode() refuses a call that announces more arguments than this before it makes room for them.
constexpr size_t kMaxArgs = 64;
// Text-array entries in one message, all arrays together. Each entry costs a
// whole std::string however short its text, so the frame limit alone would
// let 16 MiB of empty entries become about 150 MB.
constexpr size_t kMaxArrayEntries = 65536;

// The length counts bytes and there is no terminator, so text may contain zero bytes. "abc" takes
// seven bytes: four for the length 3, then the text.
void putText(std::string& out, const std::string& s) {
    io::putU32LE(out, static_cast<uint32_t>(s.size()));
    out.append(s);
}

void putValue(std::string& out, const runtime::Variant& v) {
    using K = runtime::Variant::Kind;
    switch (v.kind()) {
        case K::Boolean:
            out.push_back(static_cast<char>(Type::Boolean));
            out.push_back(*v.getIf<bool>() ? 1 : 0);
            return;
        case K::Integer:
            out.push_back(static_cast<char>(Type::Integer));
            // Low byte first: -2 is FFFE in 16 bits and goes out as FE, FF.
            out.push_back(static_cast<char>(*v.getIf<int16_t>() & 0xFF));
            out.push_back(static_cast<char>((*v.getIf<int16_t>() >> 8) & 0xFF));
            return;
        case K::Long:
            out.push_back(static_cast<char>(Type::Long));
            io::putU32LE(out, static_cast<uint32_t>(*v.getIf<int32_t>()));
            return;
        case K::StringArray: {
            out.push_back(static_cast<char>(Type::StringArray));
            const auto& items = *v.getIf<std::vector<std::string>>();
            io::putU32LE(out, static_cast<uint32_t>(items.size()));
            for (const auto& s : items) {
                putText(out, s);
            }
            return;
        }
        case K::Empty:
            out.push_back(static_cast<char>(Type::Empty));
            return;
        // The receiver gets a String for these, so the original kind does not survive the trip.
        default:
            // Dates and numbers of other kinds cross as their text.
            out.push_back(static_cast<char>(Type::String));
            putText(out, v.toString());
            return;
    }
}

// A cursor over bytes it does not own, so the payload must outlive it. `pos_` never passes the
// end, which keeps `bytes_.size() - pos_` from wrapping below zero. After a false the cursor may
// already have moved past part of a value, so the caller has to give up on the message.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool done() const { return pos_ == bytes_.size(); }

    bool byte(uint8_t& v) {
        if (bytes_.size() - pos_ < 1) {
            return false;
        }
        v = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }

    bool u32(uint32_t& v) {
        if (bytes_.size() - pos_ < 4) {
            return false;
        }
        v = io::getU32LE(bytes_, pos_);
        pos_ += 4;
        return true;
    }

    bool text(std::string& s) {
        uint32_t n = 0;
        // The length is compared with what is left before anything is copied: a text that claims
        // 10 bytes with 2 remaining is refused.
        if (!u32(n) || n > bytes_.size() - pos_) {
            return false;
        }
        s.assign(bytes_.substr(pos_, n));
        pos_ += n;
        return true;
    }

    bool value(runtime::Variant& v) {
        uint8_t type = 0;
        if (!byte(type)) {
            return false;
        }
        switch (static_cast<Type>(type)) {
            case Type::Empty:
                v = runtime::Variant();
                return true;
            case Type::Boolean: {
                uint8_t b = 0;
                // Only 0 and 1 are accepted, so a Boolean has a single form for each value.
                if (!byte(b) || b > 1) {
                    return false;
                }
                v = runtime::Variant(b == 1);
                return true;
            }
            case Type::Integer: {
                uint8_t lo = 0, hi = 0;
                if (!byte(lo) || !byte(hi)) {
                    return false;
                }
                // Undoes the split in putValue(): FE, FF joins to 65534, which the cast turns into
                // -2.
                v = runtime::Variant(static_cast<int16_t>(lo | (hi << 8)));
                return true;
            }
            case Type::Long: {
                uint32_t x = 0;
                if (!u32(x)) {
                    return false;
                }
                v = runtime::Variant(static_cast<int32_t>(x));
                return true;
            }
            case Type::String: {
                std::string s;
                if (!text(s)) {
                    return false;
                }
                v = runtime::Variant(std::move(s));
                return true;
            }
            case Type::StringArray: {
                uint32_t count = 0;
                // Each entry takes at least its 4-byte length.
                if (!u32(count) || count > (bytes_.size() - pos_) / 4 || count > entriesLeft_) {
                    return false;
                }
                // The allowance is shared by all arrays of the message and is taken before the
                // vector is allocated. After an array of 40000 entries 25536 are left, so a second
                // one of 40000 is refused.
                entriesLeft_ -= count;
                std::vector<std::string> items(count);
                for (auto& s : items) {
                    if (!text(s)) {
                        return false;
                    }
                }
                v = runtime::Variant(std::move(items));
                return true;
            }
        }
        // A tag that is not in Type matches no case and fails here.
        return false;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
    size_t entriesLeft_ = kMaxArrayEntries;
};

}  // namespace

// A call with one Boolean argument takes 12 bytes: kind 1, id 4, dispid 4, argument count 1, then
// the tag and the value.
std::string encode(const Message& m) {
    std::string out;
    out.push_back(static_cast<char>(m.kind));
    io::putU32LE(out, m.id);
    switch (m.kind) {
        case Message::Kind::Call:
            io::putU32LE(out, static_cast<uint32_t>(m.dispid));
            out.push_back(static_cast<char>(m.args.size()));
            for (const auto& a : m.args) {
                putValue(out, a);
            }
            break;
        case Message::Kind::Return:
            // A result is sent even when there is none, as Empty, because decode() expects exactly
            // one value in a Return.
            putValue(out, m.args.empty() ? runtime::Variant() : m.args.front());
            break;
        case Message::Kind::Fault:
            io::putU32LE(out, static_cast<uint32_t>(m.errorNumber));
            putText(out, m.errorDescription);
            break;
    }
    return out;
}

std::optional<Message> decode(std::string_view payload) {
    Reader r(payload);
    Message m;
    uint8_t kind = 0;
    // The range is checked before the cast, so the switch below meets only the three declared
    // kinds.
    if (!r.byte(kind) || kind < 1 || kind > 3 || !r.u32(m.id)) {
        return std::nullopt;
    }
    m.kind = static_cast<Message::Kind>(kind);
    switch (m.kind) {
        case Message::Kind::Call: {
            uint32_t dispid = 0;
            uint8_t argc = 0;
            if (!r.u32(dispid) || !r.byte(argc) || argc > kMaxArgs) {
                return std::nullopt;
            }
            m.dispid = static_cast<int32_t>(dispid);
            // At most kMaxArgs empty values are made here, whatever count the peer sent.
            m.args.resize(argc);
            for (auto& a : m.args) {
                if (!r.value(a)) {
                    return std::nullopt;
                }
            }
            break;
        }
        case Message::Kind::Return: {
            m.args.resize(1);
            if (!r.value(m.args[0])) {
                return std::nullopt;
            }
            break;
        }
        case Message::Kind::Fault: {
            uint32_t number = 0;
            if (!r.u32(number) || !r.text(m.errorDescription)) {
                return std::nullopt;
            }
            m.errorNumber = static_cast<int32_t>(number);
            break;
        }
    }
    // A message must use up its payload exactly; bytes left over mean that the two sides disagree
    // about the layout.
    if (!r.done()) {
        return std::nullopt;
    }
    return m;
}

}  // namespace com
