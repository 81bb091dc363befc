/*
 * Posts a JSON object to the account server and sorts the answer into a Session or a ServerError.
 * The object is written as text first, then sent by http_post, and the status decides how the body
 * is read: as a session for 2xx, as an error text otherwise. Both readings go through
 * parse_object, so a malformed body or a repeated member counts as unreadable in either case.
 */
#include "desktopauth/server_client.hpp"

#include "desktopauth/detail/http_post.hpp"

#include <optional>
#include <set>
#include <vector>

namespace desktopauth {

namespace {

// Parses a JSON object, refusing one in which any object gives a member twice (the
// library would keep the last silently).
std::optional<nlohmann::json> parse_object(const std::string& text) {
    // One set of names per open object, the innermost last, so a name may recur at another depth:
    // {"a":{"a":1}} passes, {"a":1,"a":2} does not.
    std::vector<std::set<std::string>> keys;
    bool repeated = false;
    const nlohmann::json::parser_callback_t check = [&](int, nlohmann::json::parse_event_t event,
                                                        nlohmann::json& value) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) keys.emplace_back();
        else if (event == Event::object_end && !keys.empty()) keys.pop_back();
        else if (event == Event::key && !keys.empty() && !keys.back().insert(value.get<std::string>()).second)
            repeated = true;
        // Returning true keeps every value; the callback only watches, and the verdict falls after
        // parsing.
        return true;
    };
    // The false turns parse exceptions off: text that is not JSON comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, check, false);
    if (repeated || parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// The member's text: empty when absent, none when present but not a string.
std::optional<std::string> optional_text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::string();
    if (!found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<Session> read_session(const std::string& body) {
    std::optional<nlohmann::json> object = parse_object(body);
    // optional_text gives an empty text for an absent member, so the two tokens need this check of
    // their own, while a missing email or name simply becomes empty.
    if (!object || !object->contains("access_token") || !object->contains("refresh_token")) return std::nullopt;
    std::optional<std::string> access = optional_text(*object, "access_token");
    std::optional<std::string> refresh = optional_text(*object, "refresh_token");
    std::optional<std::string> email = optional_text(*object, "email");
    std::optional<std::string> name = optional_text(*object, "name");
    if (!access || !refresh || !email || !name) return std::nullopt;
    return Session{std::move(*access), std::move(*refresh), std::move(*email), std::move(*name)};
}

std::string error_text(const std::string& body) {
    std::optional<nlohmann::json> object = parse_object(body);
    if (!object) return {};
    return optional_text(*object, "error").value_or(std::string());
}

}  // namespace

std::expected<Session, ServerError> post_json(const std::string& server, const std::string& path,
                                              const nlohmann::json& object, std::chrono::milliseconds timeout) {
    std::string body;
    try {
        body = object.dump(2);
    } catch (const nlohmann::json::type_error&) {
        return std::unexpected(ServerError{0, kCouldNotReach});  // a text that is not UTF-8 cannot be sent
    }
    std::optional<detail::HttpReply> reply =
        detail::http_post(server + path, {"Content-Type: application/json; charset=utf-8"}, body, timeout);
    if (!reply) return std::unexpected(ServerError{0, kCouldNotReach});
    const auto status = static_cast<std::uint16_t>(reply->status);
    if (status >= 200 && status <= 299) {
        // A body cut off at the limit is not parsed; the call then fails with its 2xx status and
        // kCouldNotRead, not with status 0.
        std::optional<Session> session = reply->body_too_long ? std::nullopt : read_session(reply->body);
        if (!session) return std::unexpected(ServerError{status, kCouldNotRead});
        return *session;
    }
    return std::unexpected(ServerError{status, reply->body_too_long ? std::string() : error_text(reply->body)});
}

}  // namespace desktopauth
