#pragma once
// Signing in through the system browser: the start on the UI thread (one-time values,
// the loopback listener, the browser opened at the server's sign-in page) and the waiter
// thread that takes the browser's return and trades its code for a session.

#include "desktopauth/account_state.hpp"
#include "desktopauth/loopback_listener.hpp"
#include "desktopauth/server_client.hpp"
#include "platform/launcher.hpp"

#include <chrono>
#include <expected>
#include <string>

namespace desktopauth {

inline constexpr const char* kCannotWait = "This computer would not let the app wait for the browser.";
inline constexpr const char* kBrowserDidNotOpen = "Your browser did not open. Try again.";
inline constexpr const char* kWaitFailed = "The app could not wait for the browser.";
inline constexpr const char* kTookTooLong = "Signing in took too long. Press Sign in to try again.";
inline constexpr const char* kSignInExpired = "That sign in has expired. Press Sign in to try again.";

// How long the waiter waits: for a usable callback in all, between looks at an idle
// listener, and for one connection's request line.
struct SignInTimes {
    std::chrono::milliseconds deadline = std::chrono::seconds(600);
    std::chrono::milliseconds idle_sleep{100};
    std::chrono::milliseconds request_line = std::chrono::seconds(5);
    std::chrono::milliseconds exchange = kRequestTimeout;
};

// What the waiter needs besides the channel: the values of this sign-in and its listener.
struct SignInWait {
    std::string server;
    std::string verifier;
    std::string state;
    LoopbackListener listener;
    CancelFlag cancel;
    SignInTimes times;
};

// The waiter's body: serves one loopback connection at a time until the callback with the
// expected state, then exchanges its code. Sends exactly one update: the session, or a
// failure (empty when cancelled).
void browser_sign_in(const AccountSender& sender, SignInWait wait);

// The address of the server's sign-in page for this listener port, state and challenge.
std::string sign_in_url(const std::string& server, std::uint16_t port, const std::string& state,
                        const std::string& challenge);

// A sign-in under way: the receiving end of its channel and its cancel flag.
struct StartedSignIn {
    AccountReceiver receiver;
    CancelFlag cancel;
};

// Makes the sign-in's values and listener, opens the browser and starts the waiter on a
// detached thread; fails with the sentence for the user when any step fails.
std::expected<StartedSignIn, std::string> start_sign_in(const std::string& server, platform::Launcher& launcher,
                                                        const SignInTimes& times = {});

}  // namespace desktopauth
