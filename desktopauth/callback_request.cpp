/*
 * Turns the first line of a browser's HTTP request into a CallbackOutcome, and an outcome into the
 * complete response to send back. The line is matched against the callback's method and path, then
 * its query is split, and the state is judged before the code. Nothing is kept between calls, so a
 * refused line has no effect on the next one.
 */
#include "desktopauth/callback_request.hpp"

#include <algorithm>
#include <optional>

namespace desktopauth {

namespace {

// Title and message go into the markup unescaped, so pass only fixed text; the refusal sentences
// set below are constants.
std::string callback_page(std::string_view title, std::string_view message) {
    std::string page = "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>";
    page += title;
    page += "</title><body style=\"font-family:system-ui,sans-serif;background:#f8fafc;color:#0f172a;display:flex;"
            "align-items:center;justify-content:center;min-height:90vh\"><main style=\"background:#fff;border:1px "
            "solid #e2e8f0;border-radius:8px;padding:32px;max-width:420px\"><h1 style=\"font-size:20px;margin:0 0 "
            "8px\">";
    page += title;
    page += "</h1><p style=\"margin:0;color:#475569\">";
    page += message;
    page += "</p></main></body></html>";
    return page;
}

}  // namespace

bool is_sign_in_code(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

CallbackOutcome parse_callback_request(std::string_view line, std::string_view expected_state) {
    if (!line.starts_with("GET ")) return NotCallback{};
    std::string_view target = line.substr(4);
    // With no space after the target, find gives npos and the rest of the line stays, line ending
    // included; a code at its end then fails the character check.
    target = target.substr(0, target.find(' '));
    constexpr std::string_view kCallback = "/callback?";
    if (!target.starts_with(kCallback)) return NotCallback{};
    std::string_view query = target.substr(kCallback.size());
    std::optional<std::string_view> state, code;
    while (true) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        const std::size_t equals = piece.find('=');
        const std::string_view key = piece.substr(0, equals);
        // A piece without "=" counts as a key with an empty value, so a bare "code" replaces an
        // earlier "code=C" and is refused.
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        if (key == "state") state = value;
        else if (key == "code") code = value;
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    // An absent state is an empty optional, unequal to every expected string, so it is refused
    // like a wrong one.
    if (state != expected_state) return CallbackRefused{kNotThisWindow};
    // is_sign_in_code accepts an empty text, so emptiness needs its own test.
    if (!code || code->empty() || !is_sign_in_code(*code)) return CallbackRefused{kNoSignInCode};
    return CallbackCode{std::string(*code)};
}

std::string callback_answer(const CallbackOutcome& outcome) {
    std::string status, page;
    if (std::holds_alternative<CallbackCode>(outcome)) {
        status = "200 OK";
        page = callback_page("You are signed in", std::string("Go back to ") + kAppName + ". You can close this tab.");
    } else if (const auto* refused = std::get_if<CallbackRefused>(&outcome)) {
        status = "400 Bad Request";
        page = callback_page("This sign in did not finish", refused->sentence);
    } else {
        status = "404 Not Found";
        page = callback_page("Not found", "");
    }
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nReferrer-Policy: "
           "no-referrer\r\nConnection: close\r\nContent-Length: " +
           std::to_string(page.size()) + "\r\n\r\n" + page;
}

}  // namespace desktopauth
