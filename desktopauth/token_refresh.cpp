/*
 * Trades a refresh token for a new session and tells the server about a sign-out, each as a
 * blocking function and as a start_ variant that runs it on a detached thread. refresh_session()
 * turns the outcome of its request into one AccountUpdate on the channel, while sign_out() reports
 * nothing back.
 */
#include "desktopauth/token_refresh.hpp"

#include "desktopauth/detail/http_post.hpp"
#include "desktopauth/server_client.hpp"
#include "desktopauth/stored_sign_in.hpp"

#include <algorithm>
#include <thread>
#include <utility>

namespace desktopauth {

namespace {

// Whether the token can follow "Bearer " on a header line: no control character but tab,
// so that it can never end the line and add one of its own.
bool is_header_value(const std::string& token) {
    // Tab (0x09) passes, while CR (0x0D), LF (0x0A) and 0x7F do not. The cast matters where char
    // is signed: a byte such as 0xC3 would be negative, count as below 0x20 and be refused. An
    // empty token passes.
    return std::none_of(token.begin(), token.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

}  // namespace

void refresh_session(const AccountSender& sender, const std::string& server, const std::string& refresh_token,
                     platform::CredentialStore* store) {
    std::expected<Session, ServerError> session =
        post_json(server, kRefreshPath, nlohmann::json{{"refresh_token", refresh_token}});
    if (session) {
        sender.send(std::move(*session));
    } else if (session.error().status == 401) {
        // Comes before the send, so whoever receives SignedOut finds the deletion already
        // attempted.
        forget_stored_sign_in(store, server);
        sender.send(SignedOut{});
    } else {
        // The text can be empty, when the server refused without giving a sentence.
        sender.send(AccountFailure{session.error().message});
    }
}

void sign_out(const std::string& server, const std::string& access_token, std::chrono::milliseconds timeout) {
    if (!is_header_value(access_token)) return;
    (void)detail::http_post(server + kSignOutPath, {"Authorization: Bearer " + access_token}, {}, timeout);
}

void start_refresh_session(AccountSender sender, std::string server, std::string refresh_token,
                           platform::CredentialStore* store) {
    // The thread can outlive the caller, so it owns the sender and both strings. The store is
    // captured as a bare pointer and must stay valid until the refresh has finished.
    std::thread([sender = std::move(sender), server = std::move(server), token = std::move(refresh_token), store] {
        refresh_session(sender, server, token, store);
    }).detach();
}

void start_sign_out(std::string server, std::string access_token) {
    // Nothing waits for this thread, so a program that exits right away may end before the request
    // is sent.
    std::thread([server = std::move(server), token = std::move(access_token)] { sign_out(server, token); }).detach();
}

}  // namespace desktopauth
