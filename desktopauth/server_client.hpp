#pragma once
// The account server's JSON interface: one POST per call, a `Session` or a `ServerError`
// back. Blocks for up to 30 seconds, so it runs on the account worker threads only.
// Nothing is retried and nothing is logged.

#include "desktopauth/account_state.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <nlohmann/json.hpp>
#include <string>

namespace desktopauth {

inline constexpr const char* kTokenPath = "/api/desktop-auth/token";
inline constexpr const char* kRefreshPath = "/api/desktop-auth/refresh";
inline constexpr const char* kSignOutPath = "/api/desktop-auth/sign-out";

inline constexpr const char* kCouldNotReach = "Could not reach Vorlan. Check the connection and try again.";
inline constexpr const char* kCouldNotRead = "Vorlan sent an answer this app could not read.";

// The whole of one account request, from connecting to the end of the reply.
inline constexpr std::chrono::milliseconds kRequestTimeout = std::chrono::seconds(30);

// Why a call failed: the reply's HTTP status (0 when none came) and one sentence for the
// user, shown unchanged; empty when the server gave none and the caller decides.
struct ServerError {
    std::uint16_t status = 0;
    std::string message;
    bool operator==(const ServerError&) const = default;
};

// POSTs `object` to the server base address followed by `path`, as JSON with a two-space
// indent and members in key order. A 2xx reply must be a session object; any other status
// gives the server's "error" text, empty when it has none or the body does not read.
std::expected<Session, ServerError> post_json(const std::string& server, const std::string& path,
                                              const nlohmann::json& object,
                                              std::chrono::milliseconds timeout = kRequestTimeout);

}  // namespace desktopauth
