/*
 * Turns requests and replies into frame payloads and back, and class names into socket file names.
 * Each encoder writes its fields in the order that its decoder reads back by offset, so the two
 * must change together. The decoders check the size before reading a byte and give nullopt for a
 * payload that does not fit.
 */
#include "platform/ipc/Protocol.h"

#include "platform/io/UnixSocket.h"

namespace ipc {

std::string encodeRequest(const Request& request) {
    std::string out;
    out.reserve(kRequestHeaderSize + request.message.text.size());
    out.push_back(static_cast<char>(request.message.posted ? 2 : 1));
    io::putU32LE(out, request.serial);
    io::putU32LE(out, request.message.msg);
    // The cast keeps the bits, so -1 travels as FF FF FF FF and the cast in decodeRequest gives -1
    // back.
    io::putU32LE(out, static_cast<uint32_t>(request.message.wParam));
    io::putU32LE(out, static_cast<uint32_t>(request.message.lParam));
    out.append(request.message.text);
    return out;
}

std::optional<Request> decodeRequest(std::string_view payload) {
    // This check must come first, since the reads below go up to offset 16. With a full text the
    // payload is 17 + 65536 = 65553 bytes.
    if (payload.size() < kRequestHeaderSize || payload.size() > kMaxRequestSize) {
        return std::nullopt;
    }
    const auto kind = static_cast<unsigned char>(payload[0]);
    if (kind != 1 && kind != 2) {
        return std::nullopt;
    }
    Request r;
    r.message.posted = kind == 2;
    r.serial = io::getU32LE(payload, 1);
    r.message.msg = io::getU32LE(payload, 5);
    r.message.wParam = static_cast<int32_t>(io::getU32LE(payload, 9));
    r.message.lParam = static_cast<int32_t>(io::getU32LE(payload, 13));
    r.message.text = std::string(payload.substr(kRequestHeaderSize));
    return r;
}

std::string encodeReply(const Reply& reply) {
    std::string out;
    out.reserve(kReplySize);
    io::putU32LE(out, reply.serial);
    io::putU32LE(out, static_cast<uint32_t>(reply.result));
    return out;
}

std::optional<Reply> decodeReply(std::string_view payload) {
    if (payload.size() != kReplySize) {
        return std::nullopt;
    }
    return Reply{io::getU32LE(payload, 0), static_cast<int32_t>(io::getU32LE(payload, 4))};
}

std::string socketName(std::string_view className) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "window-";
    for (char ch : className) {
        // Without the unsigned cast a byte above 0x7F could be negative and index before hex. '%'
        // is escaped as well, so two classes never share a name: "a/b" gives "window-a%2Fb".
        auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '-';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

}  // namespace ipc
