#pragma once
// The browser's return to the loopback listener: reading the first line of its request,
// and the small page the browser is answered with.

#include <string>
#include <string_view>
#include <variant>

namespace desktopauth {

inline constexpr const char* kAppName = "Vorlan Voru";
inline constexpr const char* kNoSignInCode = "The browser did not send a sign in code. Start again from the app.";
inline constexpr const char* kNotThisWindow =
    "This sign in was not started by this window of Vorlan Voru. Start again from the app.";

struct CallbackCode {
    std::string code;
    bool operator==(const CallbackCode&) const = default;
};
struct CallbackRefused {
    std::string sentence;
    bool operator==(const CallbackRefused&) const = default;
};
struct NotCallback {
    bool operator==(const NotCallback&) const = default;
};
using CallbackOutcome = std::variant<CallbackCode, CallbackRefused, NotCallback>;

// Whether every character is an ASCII letter or digit, "-" or "_" (true for "").
bool is_sign_in_code(std::string_view text);

// Reads "GET /callback?..." with the expected state: its code, a refusal, or a request
// that is not the callback. Keys and values are taken as they stand, never decoded; the
// last "state" and the last "code" count.
CallbackOutcome parse_callback_request(std::string_view line, std::string_view expected_state);

// The whole HTTP answer for an outcome: status line, headers and the HTML page.
std::string callback_answer(const CallbackOutcome& outcome);

}  // namespace desktopauth
