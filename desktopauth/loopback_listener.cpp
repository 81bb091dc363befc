/*
 * Opens a TCP listener on loopback, takes connections from it, reads one request line from each
 * and writes bytes back. Every descriptor is held by a Socket from the moment it exists, so early
 * returns close it. Waiting is split in two: accept_connection returns at once only after
 * stop_blocking has worked on the listener, while read_request_line does its own timed polling.
 */
#include "desktopauth/loopback_listener.hpp"

#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace desktopauth {

namespace {

using Clock = std::chrono::steady_clock;
// How often a read that waits looks at the cancel flag.
constexpr std::chrono::milliseconds kReadSlice{100};

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void Socket::close() {
    if (fd_ >= 0) ::close(fd_);
    // The -1 keeps a second close, or the destructor after it, from closing a number the system
    // has since given to another file.
    fd_ = -1;
}

std::expected<LoopbackListener, std::string> open_loopback_listener() {
    const std::string failure = "The loopback listener could not be opened.";
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.is_open()) return std::unexpected(failure);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.fd(), 128) != 0)
        return std::unexpected(failure);
    // Port 0 left the choice to the system at bind, so the chosen port has to be read back here.
    socklen_t length = sizeof address;
    if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return std::unexpected(failure);
    return LoopbackListener{std::move(socket), ntohs(address.sin_port)};
}

bool stop_blocking(const Socket& listener) {
    const int flags = ::fcntl(listener.fd(), F_GETFL);
    return flags >= 0 && ::fcntl(listener.fd(), F_SETFL, flags | O_NONBLOCK) == 0;
}

Accepted accept_connection(const Socket& listener) {
    // On Linux the new socket does not take over the listener's O_NONBLOCK, so send_all can wait
    // on it without handling EAGAIN.
    const int fd = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) return Socket(fd);
    // A connection the peer gave up before it was taken, or a signal, is no failure.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) return NoConnectionYet{};
    return AcceptFailed{};
}

std::optional<std::string> read_request_line(const Socket& connection, std::chrono::milliseconds budget,
                                             const CancelFlag& cancel) {
    // One end time holds for the whole line, so a peer that sends a byte now and then cannot
    // stretch it.
    const Clock::time_point end = Clock::now() + budget;
    std::string line;
    char buffer[kMaxRequestLine];
    while (true) {
        if (cancel && *cancel) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waiting{connection.fd(), POLLIN, 0};
        // With a silent peer, a budget of 250 ms is waited out in slices of about 100, 100 and 50
        // ms, and the cancel flag is read before each.
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::min(left, kReadSlice).count()));
        if (ready < 0 && errno != EINTR) return std::nullopt;
        if (ready <= 0) continue;
        const ssize_t got = ::recv(connection.fd(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;  // the peer closed: what came is the line
        const std::string_view chunk(buffer, static_cast<std::size_t>(got));
        const std::size_t feed = chunk.find('\n');
        line.append(chunk.substr(0, feed == std::string_view::npos ? chunk.size() : feed + 1));
        // The line feed counts: 8192 bytes with it pass, 8193 are refused even when the line is
        // complete.
        if (line.size() > kMaxRequestLine) return std::nullopt;
        if (feed != std::string_view::npos) break;
    }
    if (docx::find_invalid_utf8(line)) return std::nullopt;
    return line;
}

void send_all(const Socket& connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE,
        // which would by default end the process.
        const ssize_t wrote = ::send(connection.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        sent += static_cast<std::size_t>(wrote);
    }
}

}  // namespace desktopauth
