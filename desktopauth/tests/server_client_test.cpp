/*
 * Runs post_json() against a scripted server on this computer and checks both directions: the
 * session or error made from a reply, and the bytes the client sends. A ServerError carries the
 * HTTP status, or 0 when no reply came, together with the text for the user. Tests that need a
 * server build their own, so scripts and recorded requests do not carry over. The last test checks
 * the rule that decides which addresses may be contacted at all.
 */
#include "desktopauth/server_client.hpp"

#include "desktopauth/detail/http_post.hpp"
#include "desktopauth/tests/fake_account_server.hpp"

#include <gtest/gtest.h>

namespace desktopauth {
namespace {

using namespace std::chrono_literals;
using test::FakeAccountServer;
using test::ScriptedReply;

// The status picks the kind of error. A 2xx reply whose body cannot be used keeps its status and
// gets kCouldNotRead; a 4xx or 5xx reply gets the sentence in its "error" member, or an empty text
// when there is none; a lost connection has status 0 and kCouldNotReach.
TEST(PostJson, RepliesBecomeASessionOrTheErrorTheUserSees) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::expected<Session, ServerError> expected;
    };
    // 11 MiB is 11,534,336 characters, above the 10,485,760 of 10 MiB. The JSON is well formed and
    // has both tokens, so its size alone can make it fail.
    const std::string huge = "{\"access_token\": \"A\", \"refresh_token\": \"" + std::string(11 * 1024 * 1024, 'x') + "\"}";
    // The repeated access_token needs a case of its own because a plain nlohmann parse keeps one
    // of the two values without complaint, while here the reply has to be refused.
    const Case cases[] = {
        {"a whole session", {.status = 200, .body = test::session_json("A", "R", "jane@example.com", "Jane")},
         Session{"A", "R", "jane@example.com", "Jane"}},
        {"tokens only, other members ignored",
         {.status = 201, .body = R"({"access_token": "A", "refresh_token": "R", "plan": 3})"}, Session{"A", "R", "", ""}},
        {"no refresh token", {.status = 200, .body = R"({"access_token": "A"})"},
         std::unexpected(ServerError{200, kCouldNotRead})},
        {"a member twice",
         {.status = 200, .body = R"({"access_token": "A", "refresh_token": "R", "access_token": "B"})"},
         std::unexpected(ServerError{200, kCouldNotRead})},
        {"a token that is not text", {.status = 200, .body = R"({"access_token": 1, "refresh_token": "R"})"},
         std::unexpected(ServerError{200, kCouldNotRead})},
        {"no content", {.status = 204, .body = ""}, std::unexpected(ServerError{204, kCouldNotRead})},
        {"not JSON", {.status = 200, .body = "<html>"}, std::unexpected(ServerError{200, kCouldNotRead})},
        {"a body past 10 MiB", {.status = 200, .body = huge}, std::unexpected(ServerError{200, kCouldNotRead})},
        {"an error sentence", {.status = 400, .body = R"({"error": "That code was used."})"},
         std::unexpected(ServerError{400, "That code was used."})},
        {"an error body that is not JSON", {.status = 500, .body = "Internal"}, std::unexpected(ServerError{500, ""})},
        {"an empty error object", {.status = 401, .body = "{}"}, std::unexpected(ServerError{401, ""})},
        {"an error that is not text", {.status = 403, .body = R"({"error": 5})"}, std::unexpected(ServerError{403, ""})},
        {"a dropped connection", ScriptedReply::dropped(), std::unexpected(ServerError{0, kCouldNotReach})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case starts with no scripted path and no recorded request.
        FakeAccountServer server;
        server.script(kRefreshPath, c.reply);
        const auto result = post_json(server.address(), kRefreshPath, {{"refresh_token", "R"}});
        // Both sides must agree first, because dereferencing an expected that holds an error is
        // undefined. A mismatch leaves the whole test, so the cases after it do not run.
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            EXPECT_EQ(result->access_token, c.expected->access_token);
            EXPECT_EQ(result->refresh_token, c.expected->refresh_token);
            EXPECT_EQ(result->email, c.expected->email);
            EXPECT_EQ(result->name, c.expected->name);
        } else {
            EXPECT_EQ(result.error(), c.expected.error());
        }
    }
}

TEST(PostJson, SendsOnePostWithSortedIndentedJson) {
    FakeAccountServer server;
    server.script(kTokenPath, {.status = 200, .body = test::session_json("A", "R")});
    // The members are passed with verifier first, so the body checked below can show that they are
    // sorted.
    ASSERT_TRUE(post_json(server.address(), kTokenPath, {{"verifier", "V"}, {"code", "C"}}));
    const auto requests = server.requests();
    // Stops the test before requests[0] is read from an empty list.
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/desktop-auth/token");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json; charset=utf-8");
    // Compared byte for byte: two spaces of indent, one member to a line and no line break at the
    // end.
    EXPECT_EQ(requests[0].body, "{\n  \"code\": \"C\",\n  \"verifier\": \"V\"\n}");
}

TEST(PostJson, TheBaseAddressIsUsedAsItStands) {
    FakeAccountServer server;
    // The slash that ends the base address and the one that starts kRefreshPath both stay, so the
    // path begins with "//". A path without a script would get 404, so the 401 also shows that the
    // request arrived at this one.
    server.script("//api/desktop-auth/refresh", {.status = 401, .body = "{}"});
    EXPECT_EQ(post_json(server.address() + "/", kRefreshPath, {{"refresh_token", "R"}}).error(), (ServerError{401, ""}));
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].path, "//api/desktop-auth/refresh");
}

TEST(PostJson, NoReplyIsCouldNotReach) {
    const ServerError unreachable{0, kCouldNotReach};
    // An empty base address leaves the bare path, which is no address.
    EXPECT_EQ(post_json("", kRefreshPath, {{"refresh_token", "R"}}).error(), unreachable);
    // Nothing listens there once the server is gone.
    std::string gone;
    {
        FakeAccountServer server;
        // Copied out before the block ends and destroys the server, which leaves a well-formed
        // loopback address with its listener gone.
        gone = server.address();
    }
    EXPECT_EQ(post_json(gone, kRefreshPath, {{"refresh_token", "R"}}).error(), unreachable);
    // A token that is not UTF-8 cannot be written as JSON.
    EXPECT_EQ(post_json(gone, kRefreshPath, {{"refresh_token", "\xff"}}).error(), unreachable);
}

TEST(PostJson, ASilentServerRunsIntoTheTimeLimit) {
    FakeAccountServer server;
    // The server reads the request but sends no byte, so the 500 ms passed to the call are what
    // ends it. No status arrived, so the error is the same as for an unreachable server.
    server.script(kRefreshPath, ScriptedReply::silent());
    EXPECT_EQ(post_json(server.address(), kRefreshPath, {{"refresh_token", "R"}}, 500ms).error(),
              (ServerError{0, kCouldNotReach}));
    // One request shows that the connection was made and the request read, so the failure comes
    // from waiting for the reply, and that the client did not try again.
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST(PostJson, TokensTravelInClearOnlyToThisComputer) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://vorlan.io/api/desktop-auth/refresh", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://127.1.2.3/api", true},
        {"http://localhost:9/api", true},
        {"http://[::1]:9/api", true},
        {"http://vorlan.io/api", false},
        {"http://127.0.0.1.example.com/api", false},
        {"ftp://127.0.0.1/api", false},
        {"file:///etc/passwd", false},
        {"/api/desktop-auth/refresh", false},
    };
    // EXPECT lets the remaining addresses run after a mismatch, and the printed URL tells which
    // one failed.
    for (const Case& c : cases) EXPECT_EQ(detail::is_allowed_server_url(c.url), c.allowed) << c.url;
    // A refused address is never contacted: the call fails at once, as with no network.
    EXPECT_EQ(post_json("http://vorlan.invalid", kRefreshPath, {{"refresh_token", "R"}}).error(),
              (ServerError{0, kCouldNotReach}));
}

}  // namespace
}  // namespace desktopauth
