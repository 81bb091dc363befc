/*
 * Tests the browser sign-in from its values and request parsing up to whole runs over real
 * loopback sockets. In a full run start_sign_in hands the page's address to a ScriptedBrowser,
 * whose thread reads port and state from it and plays the browser's requests, while a
 * FakeAccountServer answers the exchange. The test waits for the update on the receiver, then
 * calls finish, and only after that reads the browser's answers, which its thread writes without a
 * lock. Other runs use a ScriptedLauncher and check how the wait ends when no callback comes.
 */
#include "desktopauth/browser_sign_in.hpp"

#include "desktopauth/callback_request.hpp"
#include "desktopauth/sign_in_values.hpp"
#include "desktopauth/tests/fake_account_server.hpp"

#include <arpa/inet.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace desktopauth {
namespace {

using namespace std::chrono_literals;
using test::FakeAccountServer;
using test::ScriptedReply;

// The query values of the sign-in page's address.
std::map<std::string, std::string> query_of(const std::string& url) {
    std::map<std::string, std::string> values;
    std::string_view query = std::string_view(url).substr(url.find('?') + 1);
    while (!query.empty()) {
        const std::string_view piece = query.substr(0, query.find('&'));
        // Values are kept as they stand, without decoding, and a repeated key keeps its last
        // value. A piece without "=" gets its own text as value, since npos + 1 is 0.
        values[std::string(piece.substr(0, piece.find('=')))] = std::string(piece.substr(piece.find('=') + 1));
        // The last piece has no "&" behind it, so the step is capped: for "a=1&b=2" first 4
        // characters go, then min(3, 4) = 3, which leaves the query empty and ends the loop.
        query.remove_prefix(std::min(query.size(), piece.size() + 1));
    }
    return values;
}

// A refused connection gives a closed Socket rather than a test failure, because several tests use
// is_open() being false as the sign that the listener is gone.
Socket connect_to(std::uint16_t port) {
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return Socket();
    return socket;
}

// Everything the peer sends until it closes (or 20 seconds pass).
std::string read_to_end(const Socket& socket) {
    std::string data;
    char buffer[4096];
    pollfd waiting{socket.fd(), POLLIN, 0};
    // The 20 seconds count anew for each wait, so they bound a silence and not the whole answer.
    while (::poll(&waiting, 1, 20'000) > 0) {
        const ssize_t got = ::recv(socket.fd(), buffer, sizeof buffer, 0);
        // A reset connection ends the reading just as a close does, and what came before it is
        // kept.
        if (got <= 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

// A browser as the launcher starts it: given the sign-in page's address, it makes the
// requests that `visit` builds, each on a connection of its own, and keeps the answers.
class ScriptedBrowser final : public platform::Launcher {
public:
    using Visit = std::function<std::vector<std::string>(const std::map<std::string, std::string>& query)>;
    explicit ScriptedBrowser(Visit visit, bool idle_connection_first = false)
        : visit_(std::move(visit)), idle_first_(idle_connection_first) {}
    ~ScriptedBrowser() override {
        // A failed ASSERT leaves the test before finish is called. Joining here keeps the thread
        // from outliving the members it uses, and a std::thread destroyed while joinable would end
        // the process.
        if (thread_.joinable()) thread_.join();
    }

    std::expected<void, std::string> open_url(const std::string& url) override {
        urls.push_back(url);
        const std::map<std::string, std::string> query = query_of(url);
        // The visit blocks on each answer, so it runs on its own thread and open_url returns at
        // once. The query is copied into the thread because the local one is gone by then.
        thread_ = std::thread([this, query] {
            const auto port = static_cast<std::uint16_t>(std::stoi(query.at("port")));
            // A browser's speculative spare connection, opened first and never used.
            Socket spare = idle_first_ ? connect_to(port) : Socket();
            // The visits are strictly in turn: the next connection opens only when the answer to
            // the one before has been read to its end, so answers has the same order as the
            // requests.
            for (const std::string& request : visit_(query)) {
                const Socket connection = connect_to(port);
                // The sending side is not shut down afterwards, so an empty request makes a
                // connection that stays open and silent.
                send_all(connection, request);
                answers.push_back(read_to_end(connection));
            }
            // No request went out on the spare connection, so it has to end without an answer; a
            // single byte on it leaves the flag false.
            if (spare.is_open()) spare_closed_by_app = read_to_end(spare).empty();
        });
        return {};
    }
    std::expected<void, std::string> open_file(const std::filesystem::path&) override { return {}; }
    std::expected<void, std::string> mail_file(const std::filesystem::path&) override { return {}; }

    // Valid once the sign-in's update came (the browser is done by then).
    void finish() {
        if (thread_.joinable()) thread_.join();
    }

    std::vector<std::string> urls;
    std::vector<std::string> answers;
    bool spare_closed_by_app = false;

private:
    Visit visit_;
    bool idle_first_;
    std::thread thread_;
};

// The space before the protocol matters, as the parser ends the target there; the Host line is
// never looked at because reading stops at the first line feed.
std::string callback(const std::string& query) { return "GET /callback?" + query + " HTTP/1.1\r\nHost: x\r\n\r\n"; }

// Sends back the state found in the page's address, so the callback passes the state check and the
// result depends on the exchange alone.
ScriptedBrowser::Visit returns_with_code(std::string code) {
    return [code](const std::map<std::string, std::string>& query) {
        return std::vector<std::string>{callback("code=" + code + "&state=" + query.at("state"))};
    };
}

TEST(SignInValues, RandomTokensAndTheS256Challenge) {
    const std::string verifier = *random_token(32);
    const std::string state = *random_token(24);
    // Base64 carries 6 bits a character: 32 bytes are 256 bits and need 43 characters, while 24
    // bytes are 192 bits and fill exactly 32 without padding.
    EXPECT_EQ(verifier.size(), 43U);
    EXPECT_EQ(state.size(), 32U);
    EXPECT_TRUE(is_sign_in_code(verifier) && is_sign_in_code(state));
    EXPECT_NE(*random_token(32), verifier);
    // The example of the proof-key standard.
    EXPECT_EQ(code_challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(CallbackRequest, LinesBecomeACodeARefusalOrNotTheCallback) {
    const std::string s = "expected-state";
    struct Case {
        std::string line;
        CallbackOutcome outcome;
    };
    // The cases pin the order of the checks as well as the results. With two states the last one
    // counts, whether it is the right or the wrong one. "%20" after the state is not decoded, so
    // the value is three characters longer than expected and is refused, and "a%2Bb" fails on its
    // percent sign. "/callback" without a "?" is not the callback at all.
    const Case cases[] = {
        {"GET /callback?code=Ab9-_z&state=" + s + " HTTP/1.1\r\n", CallbackCode{"Ab9-_z"}},
        {"GET /callback?state=" + s + "&code=C&extra HTTP/1.1\r\n", CallbackCode{"C"}},
        {"GET /callback?state=wrong&code=C&state=" + s + " HTTP/1.1\r\n", CallbackCode{"C"}},
        {"GET /callback?state=" + s + "&code=C&state=wrong HTTP/1.1\r\n", CallbackRefused{kNotThisWindow}},
        {"GET /callback?code=C HTTP/1.1\r\n", CallbackRefused{kNotThisWindow}},
        {"GET /callback?state=" + s + "%20&code=C HTTP/1.1\r\n", CallbackRefused{kNotThisWindow}},
        {"GET /callback?state=" + s + " HTTP/1.1\r\n", CallbackRefused{kNoSignInCode}},
        {"GET /callback?state=" + s + "&code= HTTP/1.1\r\n", CallbackRefused{kNoSignInCode}},
        {"GET /callback?state=" + s + "&code HTTP/1.1\r\n", CallbackRefused{kNoSignInCode}},
        {"GET /callback?state=" + s + "&code=a%2Bb HTTP/1.1\r\n", CallbackRefused{kNoSignInCode}},
        {"GET /callback?state=" + s + "&code=a+b HTTP/1.1\r\n", CallbackRefused{kNoSignInCode}},
        {"GET /callback?state=" + s + "&code=a.b HTTP/1.1\r\n", CallbackRefused{kNoSignInCode}},
        // Without a protocol the line ending stays in the code.
        {"GET /callback?state=" + s + "&code=C\r\n", CallbackRefused{kNoSignInCode}},
        {"GET /favicon.ico HTTP/1.1\r\n", NotCallback{}},
        {"POST /callback?state=" + s + "&code=C HTTP/1.1\r\n", NotCallback{}},
        {"GET /callback HTTP/1.1\r\n", NotCallback{}},
        {"GET", NotCallback{}},
        {"", NotCallback{}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_callback_request(c.line, s), c.outcome) << c.line;
}

TEST(CallbackRequest, AnswersAreWholeResponsesWithTheirLength) {
    const std::string answer = callback_answer(NotCallback{});
    // Written out in full and not built with the code under test, so a change to the markup has to
    // be repeated here. NotCallback has no message, which leaves the paragraph empty.
    const std::string page =
        "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Not found</title><body "
        "style=\"font-family:system-ui,sans-serif;background:#f8fafc;color:#0f172a;display:flex;align-items:center;"
        "justify-content:center;min-height:90vh\"><main style=\"background:#fff;border:1px solid "
        "#e2e8f0;border-radius:8px;padding:32px;max-width:420px\"><h1 style=\"font-size:20px;margin:0 0 8px\">Not "
        "found</h1><p style=\"margin:0;color:#475569\"></p></main></body></html>";
    EXPECT_EQ(answer, "HTTP/1.1 404 Not Found\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: "
                      "no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\nContent-Length: " +
                          std::to_string(page.size()) + "\r\n\r\n" + page);
    EXPECT_TRUE(callback_answer(CallbackCode{"C"}).starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_NE(callback_answer(CallbackCode{"C"}).find("Go back to Vorlan Voru. You can close this tab."),
              std::string::npos);
    EXPECT_NE(callback_answer(CallbackRefused{kNoSignInCode}).find("<title>This sign in did not finish</title>"),
              std::string::npos);
}

TEST(BrowserSignIn, TheBrowsersReturnIsTradedForASession) {
    FakeAccountServer server;
    server.script(kTokenPath, {.status = 200, .body = test::session_json("A", "R", "jane.doe@example.com")});
    // A favicon request first, on a connection of its own, after an idle spare one.
    ScriptedBrowser browser(
        [](const std::map<std::string, std::string>& query) {
            return std::vector<std::string>{"GET /favicon.ico HTTP/1.1\r\n\r\n",
                                            callback("code=Code-1_x&state=" + query.at("state"))};
        },
        true);
    // The capture spans the whole sign-in, worker included, so that the check further down can
    // show that the verifier was not printed. It ends after finish, when the browser's thread is
    // done.
    testing::internal::CaptureStderr();
    std::expected<StartedSignIn, std::string> started = start_sign_in(server.address(), browser);
    ASSERT_TRUE(started);
    const std::optional<AccountUpdate> update = test::wait_for_update(started->receiver);
    browser.finish();
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(update && std::holds_alternative<Session>(*update));
    EXPECT_EQ(std::get<Session>(*update).email, "jane.doe@example.com");

    ASSERT_EQ(browser.urls.size(), 1U);
    const std::map<std::string, std::string> query = query_of(browser.urls[0]);
    EXPECT_TRUE(browser.urls[0].starts_with(server.address() + "/auth/desktop?app=voru&port="));
    // 32 characters are the length of a token made from 24 random bytes.
    EXPECT_EQ(query.at("state").size(), 32U);
    // Two answers show that the favicon request did not end the wait: it got its 404 and the
    // listener went on to take the callback.
    ASSERT_EQ(browser.answers.size(), 2U);
    EXPECT_TRUE(browser.answers[0].starts_with("HTTP/1.1 404 Not Found\r\n"));
    EXPECT_TRUE(browser.answers[1].starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(browser.spare_closed_by_app);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    const nlohmann::json body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(requests[0].path, kTokenPath);
    EXPECT_EQ(body.at("code"), "Code-1_x");
    // The page's address carries only the challenge, and the verifier first appears in the
    // exchange. Hashing the verifier must give that challenge, which ties the exchange to the page
    // that was opened.
    EXPECT_EQ(code_challenge(body.at("verifier")), query.at("challenge"));
    EXPECT_EQ(printed.find(body.at("verifier").get<std::string>()), std::string::npos);
    // The listener closed before the exchange.
    EXPECT_FALSE(connect_to(static_cast<std::uint16_t>(std::stoi(query.at("port")))).is_open());
}

TEST(BrowserSignIn, EndsWithTheSentenceOfARefusalOrAFailedExchange) {
    // exchanges is the number of requests the account server must have seen, and answer is how the
    // browser's response must begin.
    struct Case {
        const char* name;
        ScriptedBrowser::Visit visit;
        ScriptedReply exchange;
        std::string message;
        std::size_t exchanges;
        const char* answer;
    };
    // Where the callback itself is refused, the server is scripted to succeed, so an exchange made
    // by mistake would show as a Session. The other cases get 200 in the browser although the
    // exchange fails, because that page answers the callback only. The 401 has no body and so no
    // text of its own, and kSignInExpired takes its place; "{}" is a 2xx reply without tokens and
    // ends as kCouldNotRead.
    const Case cases[] = {
        {"a wrong state",
         [](const std::map<std::string, std::string>&) { return std::vector<std::string>{callback("code=C&state=x")}; },
         {.status = 200, .body = test::session_json("A", "R")}, kNotThisWindow, 0, "HTTP/1.1 400 Bad Request\r\n"},
        {"no code",
         [](const std::map<std::string, std::string>& query) {
             return std::vector<std::string>{callback("state=" + query.at("state"))};
         },
         {.status = 200, .body = test::session_json("A", "R")}, kNoSignInCode, 0, "HTTP/1.1 400 Bad Request\r\n"},
        {"an exchange refused with a text", returns_with_code("C"),
         {.status = 400, .body = R"({"error": "That code was already used."})"}, "That code was already used.", 1,
         "HTTP/1.1 200 OK\r\n"},
        {"an exchange refused without a text", returns_with_code("C"), {.status = 401, .body = ""}, kSignInExpired, 1,
         "HTTP/1.1 200 OK\r\n"},
        {"an exchange that is not a session", returns_with_code("C"), {.status = 200, .body = "{}"}, kCouldNotRead, 1,
         "HTTP/1.1 200 OK\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so that the request count starts at zero.
        FakeAccountServer server;
        server.script(kTokenPath, c.exchange);
        ScriptedBrowser browser(c.visit);
        std::expected<StartedSignIn, std::string> started = start_sign_in(server.address(), browser);
        ASSERT_TRUE(started);
        const std::optional<AccountUpdate> update = test::wait_for_update(started->receiver);
        browser.finish();
        ASSERT_TRUE(update && std::holds_alternative<AccountFailure>(*update));
        EXPECT_EQ(std::get<AccountFailure>(*update).message, c.message);
        EXPECT_EQ(server.requests().size(), c.exchanges);
        ASSERT_EQ(browser.answers.size(), 1U);
        EXPECT_TRUE(browser.answers[0].starts_with(c.answer));
        // A refusal's sentence stands in the page as well as in the update; the failure of an
        // exchange is told in the update alone.
        if (c.exchanges == 0) {
            EXPECT_NE(browser.answers[0].find(c.message), std::string::npos);
        }
    }
}

TEST(BrowserSignIn, SilentAndBrokenConnectionsAreDroppedAndTheWaitGoesOn) {
    FakeAccountServer server;
    server.script(kTokenPath, {.status = 200, .body = test::session_json("A", "R")});
    // Nothing at all, a line that is not UTF-8, a line past the bound, then the callback.
    const std::string long_line = "GET /" + std::string(9000, 'a');
    ScriptedBrowser browser([&](const std::map<std::string, std::string>& query) {
        return std::vector<std::string>{"", "GET /\xff HTTP/1.1\r\n", long_line,
                                        callback("code=C&state=" + query.at("state"))};
    });
    // The first connection sends nothing and stays open, so only the limit on the request line
    // ends it; 300 ms keeps that wait short.
    std::expected<StartedSignIn, std::string> started =
        start_sign_in(server.address(), browser, {.request_line = 300ms});
    ASSERT_TRUE(started);
    const std::optional<AccountUpdate> update = test::wait_for_update(started->receiver);
    browser.finish();
    ASSERT_TRUE(update && std::holds_alternative<Session>(*update));
    // The three bad connections are closed without a byte of HTTP, unlike the favicon request,
    // which gets a 404. The fourth answer shows that none of them ended the sign-in.
    ASSERT_EQ(browser.answers.size(), 4U);
    EXPECT_EQ(browser.answers[0], "");
    EXPECT_EQ(browser.answers[1], "");
    EXPECT_EQ(browser.answers[2], "");
    EXPECT_TRUE(browser.answers[3].starts_with("HTTP/1.1 200 OK\r\n"));
}

TEST(BrowserSignIn, CancelAndTheDeadlineEndTheWaitAndCloseTheListener) {
    struct Case {
        const char* name;
        bool cancel;
        SignInTimes times;
        std::string message;
    };
    // The cancelled case keeps the default times, so its update has to come from the flag and not
    // from a short deadline. Cancelling is reported as a failure with an empty message, the
    // deadline as one with a sentence.
    const Case cases[] = {
        {"cancelled", true, {}, ""},
        {"past the deadline", false, {.deadline = 300ms}, kTookTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedLauncher browser;
        // No callback arrives in these cases, so there is no exchange and nothing needs to answer
        // at the server address.
        std::expected<StartedSignIn, std::string> started = start_sign_in("http://127.0.0.1:9", browser, c.times);
        ASSERT_TRUE(started);
        if (c.cancel) *started->cancel = true;
        const std::optional<AccountUpdate> update = test::wait_for_update(started->receiver);
        ASSERT_TRUE(update && std::holds_alternative<AccountFailure>(*update));
        EXPECT_EQ(std::get<AccountFailure>(*update).message, c.message);
        ASSERT_EQ(browser.calls.size(), 1U);
        const auto port = static_cast<std::uint16_t>(std::stoi(query_of(browser.calls[0].file.string()).at("port")));
        // This connects right after the update without waiting, so the listener has to be closed
        // before the update is sent.
        EXPECT_FALSE(connect_to(port).is_open());
    }
}

TEST(BrowserSignIn, ABrowserThatDoesNotOpenStopsTheStart) {
    platform::ScriptedLauncher browser;
    browser.fail = true;
    const std::expected<StartedSignIn, std::string> started = start_sign_in("http://127.0.0.1:9", browser);
    // A launcher that fails makes start_sign_in itself return the error, so there is no receiver
    // to wait on.
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), kBrowserDidNotOpen);
    // The launcher records the call even when it fails, which is how the test learns the port and
    // can check that the listener was closed on this path too.
    const auto port = static_cast<std::uint16_t>(std::stoi(query_of(browser.calls.at(0).file.string()).at("port")));
    EXPECT_FALSE(connect_to(port).is_open());
}

}  // namespace
}  // namespace desktopauth
