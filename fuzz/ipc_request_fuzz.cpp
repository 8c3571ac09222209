// deps: dx_platform_ipc dx_platform_io
// Bytes from a peer on a window's socket: cut into frames, each decoded as a
// request (and as a reply); what decodes must encode back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/io/UnixSocket.h"
#include "platform/ipc/Protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    io::FrameReader reader(ipc::kMaxRequestSize);
    // Fed in uneven pieces, as a socket may deliver them.
    for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 2 + 1) {
        reader.append(bytes.substr(at, piece));
        std::string payload;
        io::FrameReader::Status status;
        while ((status = reader.next(payload)) == io::FrameReader::Status::Frame) {
            if (auto request = ipc::decodeRequest(payload)) {
                if (ipc::encodeRequest(*request) != payload) {
                    std::abort();
                }
            }
            if (auto reply = ipc::decodeReply(payload)) {
                if (ipc::encodeReply(*reply) != payload) {
                    std::abort();
                }
            }
        }
        if (status == io::FrameReader::Status::Invalid) {
            break;
        }
    }
    return 0;
}
