/*
 * Runs a browser sign-in in two halves that share only a cancel flag and a channel. The starting
 * half makes the one-time values, opens the listener and then the browser, and hands everything to
 * a detached thread. That thread polls the listener until a callback, a refusal, the deadline or a
 * cancel ends the wait, closes the listener, and trades a received code together with the verifier
 * for a session. Whichever way it ends, one update goes into the channel.
 */
#include "desktopauth/browser_sign_in.hpp"

#include "desktopauth/callback_request.hpp"
#include "desktopauth/sign_in_values.hpp"

#include <optional>
#include <thread>
#include <utility>

namespace desktopauth {

namespace {

using Clock = std::chrono::steady_clock;

// Why the wait ended: a code from the browser, or the sentence to finish with (empty:
// quietly, after Cancel).
using WaitResult = std::variant<CallbackCode, AccountFailure>;

// A null flag counts as not cancelled.
bool cancelled(const CancelFlag& cancel) { return cancel && *cancel; }

WaitResult wait_for_callback(const SignInWait& wait) {
    const Clock::time_point deadline = Clock::now() + wait.times.deadline;
    // With a blocking socket, accept would hold the thread and neither the deadline nor the flag
    // would be looked at.
    if (!stop_blocking(wait.listener.socket)) return AccountFailure{kWaitFailed};
    if (cancelled(wait.cancel)) return AccountFailure{};
    while (true) {
        // Tested only between connections: one accepted just before the deadline is still read and
        // answered.
        if (Clock::now() > deadline) return AccountFailure{kTookTooLong};
        Accepted accepted = accept_connection(wait.listener.socket);
        if (std::holds_alternative<AcceptFailed>(accepted)) return AccountFailure{kWaitFailed};
        if (std::holds_alternative<NoConnectionYet>(accepted)) {
            std::this_thread::sleep_for(wait.times.idle_sleep);
            if (cancelled(wait.cancel)) return AccountFailure{};
            continue;
        }
        const Socket connection = std::move(std::get<Socket>(accepted));
        // A connection that sends no usable line in time (a browser's idle spare one, say)
        // is dropped and the waiting goes on.
        std::optional<std::string> line = read_request_line(connection, wait.times.request_line, wait.cancel);
        if (line) {
            const CallbackOutcome outcome = parse_callback_request(*line, wait.state);
            // The answer goes out before the outcome is acted on, so it tells the browser about
            // the callback, not about the exchange that follows. An outcome that is neither a code
            // nor a refusal leaves the loop waiting.
            send_all(connection, callback_answer(outcome));
            if (const auto* code = std::get_if<CallbackCode>(&outcome)) return *code;
            if (const auto* refused = std::get_if<CallbackRefused>(&outcome)) return AccountFailure{refused->sentence};
        }
        // The check in the idle branch is not reached while connections keep arriving, so the flag
        // is read after each of them too.
        if (cancelled(wait.cancel)) return AccountFailure{};
    }
}

}  // namespace

void browser_sign_in(const AccountSender& sender, SignInWait wait) {
    WaitResult result = wait_for_callback(wait);
    wait.listener.socket.close();  // before the exchange: nothing more is taken
    if (auto* failure = std::get_if<AccountFailure>(&result)) {
        sender.send(std::move(*failure));
        return;
    }
    const nlohmann::json request{{"code", std::get<CallbackCode>(result).code}, {"verifier", wait.verifier}};
    std::expected<Session, ServerError> session = post_json(wait.server, kTokenPath, request, wait.times.exchange);
    // A server error without a text becomes the expired sentence, because an empty message would
    // show nothing.
    if (session) sender.send(std::move(*session));
    else sender.send(AccountFailure{session.error().message.empty() ? kSignInExpired : session.error().message});
}

std::string sign_in_url(const std::string& server, std::uint16_t port, const std::string& state,
                        const std::string& challenge) {
    // The values are joined unescaped, so they must already be fit for a query string.
    return server + "/auth/desktop?app=voru&port=" + std::to_string(port) + "&state=" + state +
           "&challenge=" + challenge;
}

std::expected<StartedSignIn, std::string> start_sign_in(const std::string& server, platform::Launcher& launcher,
                                                        const SignInTimes& times) {
    std::expected<std::string, std::string> verifier = random_token(32);
    std::expected<std::string, std::string> state = random_token(24);
    std::expected<LoopbackListener, std::string> listener = open_loopback_listener();
    if (!verifier || !state) return std::unexpected(std::string(kNoSecureSignIn));
    if (!listener) return std::unexpected(std::string(kCannotWait));
    // The listener is open by now, since its port is part of the address. The verifier itself
    // stays here; only its challenge goes to the browser.
    if (!launcher.open_url(sign_in_url(server, listener->port, *state, code_challenge(*verifier))))
        return std::unexpected(std::string(kBrowserDidNotOpen));
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto [sender, receiver] = make_channel<AccountUpdate>();
    SignInWait wait{server, std::move(*verifier), std::move(*state), std::move(*listener), cancel, times};
    // The thread owns its data by value, as it may outlive this call; the flag alone is shared
    // with the caller.
    std::thread([sender = std::move(sender), wait = std::move(wait)]() mutable {
        browser_sign_in(sender, std::move(wait));
    }).detach();
    return StartedSignIn{std::move(receiver), std::move(cancel)};
}

}  // namespace desktopauth
