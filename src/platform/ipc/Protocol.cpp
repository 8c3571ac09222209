#include "platform/ipc/Protocol.h"

namespace ipc {

namespace {

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

uint32_t getU32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) {
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    }
    return v;
}

}  // namespace

std::string encodeRequest(const Request& request) {
    std::string out;
    out.reserve(kRequestHeaderSize + request.message.text.size());
    out.push_back(static_cast<char>(request.message.posted ? 2 : 1));
    putU32(out, request.serial);
    putU32(out, request.message.msg);
    putU32(out, static_cast<uint32_t>(request.message.wParam));
    putU32(out, static_cast<uint32_t>(request.message.lParam));
    out.append(request.message.text);
    return out;
}

std::optional<Request> decodeRequest(std::string_view payload) {
    if (payload.size() < kRequestHeaderSize || payload.size() > kMaxRequestSize) {
        return std::nullopt;
    }
    const auto kind = static_cast<unsigned char>(payload[0]);
    if (kind != 1 && kind != 2) {
        return std::nullopt;
    }
    Request r;
    r.message.posted = kind == 2;
    r.serial = getU32(payload, 1);
    r.message.msg = getU32(payload, 5);
    r.message.wParam = static_cast<int32_t>(getU32(payload, 9));
    r.message.lParam = static_cast<int32_t>(getU32(payload, 13));
    r.message.text = std::string(payload.substr(kRequestHeaderSize));
    return r;
}

std::string encodeReply(const Reply& reply) {
    std::string out;
    out.reserve(kReplySize);
    putU32(out, reply.serial);
    putU32(out, static_cast<uint32_t>(reply.result));
    return out;
}

std::optional<Reply> decodeReply(std::string_view payload) {
    if (payload.size() != kReplySize) {
        return std::nullopt;
    }
    return Reply{getU32(payload, 0), static_cast<int32_t>(getU32(payload, 4))};
}

FrameReader::Status FrameReader::next(std::string& payload) {
    const size_t available = buffer_.size() - start_;
    if (available < 4) {
        return Status::NeedMore;
    }
    const uint32_t length = getU32(buffer_, start_);
    if (length > maxPayload_) {
        return Status::Invalid;
    }
    if (available - 4 < length) {
        return Status::NeedMore;
    }
    payload.assign(buffer_, start_ + 4, length);
    start_ += 4 + length;
    // Drop what has been taken once it is most of the buffer.
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > 4096 && start_ * 2 > buffer_.size()) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    return Status::Frame;
}

std::string socketName(std::string_view className) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "window-";
    for (char ch : className) {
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
