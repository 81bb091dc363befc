#pragma once
// One POST over libcurl, shared by the account calls: a client made for the call, a
// limit on the whole request, the reply's status and body (at most kMaxReplyBytes).

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace desktopauth::detail {

inline constexpr std::size_t kMaxReplyBytes = 10 * 1024 * 1024;

struct HttpReply {
    long status = 0;
    std::string body;
    bool body_too_long = false;  // the body passed kMaxReplyBytes and was cut off there
};

// Sends a POST of `body` to `url` with these extra header lines, waiting at most `timeout`
// from connecting to the end of the reply. None when no reply came: the address is
// unusable or refused (see `is_allowed_server_url`), the connection failed, TLS failed or
// the time ran out. A reply with an error status is a reply.
std::optional<HttpReply> http_post(const std::string& url, const std::vector<std::string>& headers,
                                   const std::string& body, std::chrono::milliseconds timeout);

// Whether the account calls may send to `url`: https to any host, http only to this
// computer (127.0.0.0/8, ::1, localhost), so that tokens never cross a network in clear.
bool is_allowed_server_url(const std::string& url);

}  // namespace desktopauth::detail
