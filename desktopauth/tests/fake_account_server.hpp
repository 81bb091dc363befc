/*
 * Tests set replies with script(), point the client at address() and afterwards read what arrived
 * through requests(). On the server's own thread serve() waits for a connection, and answer()
 * parses one request, records it and picks the reply by path. The test's thread and the server's
 * thread share the scripted replies and the recorded requests, so both sides take one mutex.
 * Destroying the object ends the loop and joins the thread, so a server runs just as long as the
 * scope that declares it.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the account tests: it serves one connection at a
// time on a thread of its own, records every request and answers each path as scripted.

#include "desktopauth/account_state.hpp"
#include "desktopauth/loopback_listener.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace desktopauth::test {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct ScriptedReply {
    enum class Kind {
        Answer,  // the status line and body below
        Silent,  // reads the request and never answers
        Drop,    // reads the request and closes the connection
    };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;

    // The status 0 is never written, since answer() returns for this kind before it builds a
    // status line.
    static ScriptedReply silent() { return {Kind::Silent, 0, {}}; }
    static ScriptedReply dropped() { return {Kind::Drop, 0, {}}; }
};

class FakeAccountServer {
public:
    FakeAccountServer();
    ~FakeAccountServer();
    FakeAccountServer(const FakeAccountServer&) = delete;
    FakeAccountServer& operator=(const FakeAccountServer&) = delete;

    // "http://127.0.0.1:{port}", the base address the client is given.
    std::string address() const;
    // How the server answers a path from now on; unscripted paths get 404.
    void script(const std::string& path, ScriptedReply reply);
    std::vector<RecordedRequest> requests() const;

private:
    void serve();
    void answer(const Socket& connection);

    LoopbackListener listener_;
    // Written by the destroying thread and read by the server thread without the mutex, hence
    // atomic.
    std::atomic<bool> stopping_ = false;
    // Guards replies_ and requests_; mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, ScriptedReply> replies_;
    std::vector<RecordedRequest> requests_;
    // Has to stay the last member: members are initialised in this order, and the new thread runs
    // serve() at once, which uses the members above.
    std::thread thread_;
};

// A session reply body with these members.
std::string session_json(const std::string& access, const std::string& refresh, const std::string& email = "",
                         const std::string& name = "");

// Polls the receiver until an update comes, for at most `limit`.
std::optional<AccountUpdate> wait_for_update(const AccountReceiver& receiver,
                                             std::chrono::milliseconds limit = std::chrono::seconds(20));

namespace detail {

// Reads until the headers end and then the body their Content-Length announces.
inline std::optional<RecordedRequest> read_request(const Socket& connection) {
    std::string data;
    std::size_t header_end = std::string::npos;
    std::size_t length = 0;
    char buffer[4096];
    while (true) {
        // With headers of 60 bytes and a Content-Length of 20 the request is whole at 60 + 4 + 20
        // = 84 bytes. Without a Content-Length, length stays 0 and the blank line ends the
        // request.
        if (header_end != std::string::npos && data.size() >= header_end + 4 + length) break;
        pollfd waiting{connection.fd(), POLLIN, 0};
        // The ten seconds apply to each wait, not to the whole request. A timeout, a failed read
        // or a client that closes early gives nullopt, and answer() then records nothing.
        if (::poll(&waiting, 1, 10'000) <= 0) return std::nullopt;
        const ssize_t got = ::recv(connection.fd(), buffer, sizeof buffer, 0);
        if (got <= 0) return std::nullopt;
        data.append(buffer, static_cast<std::size_t>(got));
        // Searches all the data so far and not just the new piece, since the blank line can be
        // split between two reads. Once found it is not looked for again, so a blank line in the
        // body cannot move it.
        if (header_end == std::string::npos && (header_end = data.find("\r\n\r\n")) != std::string::npos) {
            std::string head = data.substr(0, header_end);
            std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
            // The leading line break ties the match to the start of a header line, so
            // "x-content-length:" does not count. The pattern is 17 characters long, 2 for the
            // break and 15 for the name and colon; stoul skips the space that follows and stops at
            // the next line break.
            const std::size_t at = head.find("\r\ncontent-length:");
            if (at != std::string::npos) length = std::stoul(head.substr(at + 17));
        }
    }
    RecordedRequest request;
    // Cut from data again because the copy above is in lower case, which would spoil the path and
    // the header values.
    const std::string head = data.substr(0, header_end);
    std::size_t line_end = head.find("\r\n");
    const std::string first = head.substr(0, line_end);
    request.method = first.substr(0, first.find(' '));
    // In "POST /api/x HTTP/1.1" the path starts at 5 and the next space is at 11, which gives the
    // 6 characters "/api/x".
    const std::size_t path_start = first.find(' ') + 1;
    request.path = first.substr(path_start, first.find(' ', path_start) - path_start);
    // line_end is the break in front of the header being read. With breaks at 10 and 30 the line
    // is the 18 characters from 12 on; the last header has no break after it and runs to the end
    // of head.
    while (line_end != std::string::npos) {
        const std::size_t next = head.find("\r\n", line_end + 2);
        const std::string line = head.substr(line_end + 2, next == std::string::npos ? std::string::npos : next - line_end - 2);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        line_end = next;
    }
    request.body = data.substr(header_end + 4, length);
    return request;
}

}  // namespace detail

inline FakeAccountServer::FakeAccountServer() : listener_(*open_loopback_listener()), thread_([this] { serve(); }) {}

inline FakeAccountServer::~FakeAccountServer() {
    // The flag has to be set before the join, or serve() would never leave its loop.
    stopping_ = true;
    thread_.join();
}

inline std::string FakeAccountServer::address() const { return "http://127.0.0.1:" + std::to_string(listener_.port); }

inline void FakeAccountServer::script(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

inline std::vector<RecordedRequest> FakeAccountServer::requests() const {
    // The copy is made under the lock, so the test can read it while the server thread goes on
    // appending.
    std::lock_guard lock(mutex_);
    return requests_;
}

inline void FakeAccountServer::serve() {
    while (!stopping_) {
        pollfd waiting{listener_.socket.fd(), POLLIN, 0};
        // Wakes every 20 ms to look at stopping_; waiting without a limit would hang the
        // destructor when no client comes.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        Accepted accepted = accept_connection(listener_.socket);
        // A failed accept is skipped and the loop goes on. A connection is handled to its end
        // before the next is accepted, so a silent reply keeps later clients waiting until the
        // destructor runs.
        if (auto* connection = std::get_if<Socket>(&accepted)) answer(*connection);
    }
}

inline void FakeAccountServer::answer(const Socket& connection) {
    std::optional<RecordedRequest> request = detail::read_request(connection);
    if (!request) return;
    ScriptedReply reply{.status = 404, .body = "{}"};
    {
        // The request is recorded before any reply goes out, so a client that has its answer also
        // finds its request in requests(). The reply is copied under the lock, so script() can
        // replace the entry while this one is being sent.
        std::lock_guard lock(mutex_);
        requests_.push_back(*request);
        if (auto found = replies_.find(request->path); found != replies_.end()) reply = found->second;
    }
    if (reply.kind == ScriptedReply::Kind::Drop) return;
    if (reply.kind == ScriptedReply::Kind::Silent) {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    send_all(connection, "HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\nContent-Length: " +
                             std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
}

inline std::string session_json(const std::string& access, const std::string& refresh, const std::string& email,
                         const std::string& name) {
    nlohmann::json object{{"access_token", access}, {"refresh_token", refresh}};
    // An empty email or name leaves the member out altogether, so a test can build a reply with
    // the tokens alone.
    if (!email.empty()) object["email"] = email;
    if (!name.empty()) object["name"] = name;
    return object.dump();
}

inline std::optional<AccountUpdate> wait_for_update(const AccountReceiver& receiver, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The time is checked before the receiver, so a limit of zero gives nullopt without looking
    // once.
    while (std::chrono::steady_clock::now() < end) {
        if (std::optional<AccountUpdate> update = receiver.try_receive()) return update;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

}  // namespace desktopauth::test
