#pragma once
// The TCP listener on 127.0.0.1 that the browser comes back to, and the connections it
// accepts: plain sockets, closed on every path, never inherited by child processes.

#include "desktopauth/account_state.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace desktopauth {

// An open socket, closed when dropped.
class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Socket& operator=(Socket&& other) noexcept;
    ~Socket() { close(); }
    void close();
    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

struct LoopbackListener {
    Socket socket;
    std::uint16_t port = 0;
};

// A listener on 127.0.0.1 on a port the system chooses (backlog 128).
std::expected<LoopbackListener, std::string> open_loopback_listener();

// One accepted connection, none waiting yet, or a failure of the listener.
struct NoConnectionYet {};
struct AcceptFailed {};
using Accepted = std::variant<Socket, NoConnectionYet, AcceptFailed>;

// Puts the listener into non-blocking mode; whether that worked.
bool stop_blocking(const Socket& listener);
Accepted accept_connection(const Socket& listener);

// The request's first line, up to and including its line feed (or what came before the
// peer closed), read within `budget` in all and at most kMaxRequestLine bytes. None when
// it did not come in time, was too long, was not UTF-8, or the flag was set meanwhile.
inline constexpr std::size_t kMaxRequestLine = 8192;
std::optional<std::string> read_request_line(const Socket& connection, std::chrono::milliseconds budget,
                                             const CancelFlag& cancel);

// Writes all of `bytes`, ignoring a peer that went away.
void send_all(const Socket& connection, const std::string& bytes);

}  // namespace desktopauth
