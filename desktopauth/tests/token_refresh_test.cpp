/*
 * Checks what a refresh, a sign-out and the forgetting of a stored sign-in leave behind: the
 * update on the channel, the entry in an in-memory credential store and the request at the
 * scripted server. The tests call the functions that work on the caller's thread, not the ones
 * that start a thread, so results can be read as soon as a call returns. Stored entries are found
 * by service and server address, so an entry for a second server shows whether a deletion reached
 * too far.
 */
#include "desktopauth/token_refresh.hpp"

#include "desktopauth/stored_sign_in.hpp"
#include "desktopauth/tests/fake_account_server.hpp"

#include <gtest/gtest.h>

namespace desktopauth {
namespace {

using test::FakeAccountServer;
using test::ScriptedReply;

TEST(RefreshSession, OneRequestOneUpdateAndTheStoredSignInForgottenOnlyOn401) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        AccountUpdate update;
        bool entry_kept;
    };
    // Only the 401 signs the user out and removes the entry. After a 403, a 503 or a lost
    // connection R1 stays stored, so it is still there for a later refresh.
    const Case cases[] = {
        {"a new token pair", {.status = 200, .body = test::session_json("A2", "R2", "sam@example.com")},
         Session{"A2", "R2", "sam@example.com", ""}, true},
        {"refused with 401", {.status = 401, .body = "{}"}, SignedOut{}, false},
        {"unavailable without a text", {.status = 503, .body = ""}, AccountFailure{""}, true},
        {"refused with a text", {.status = 403, .body = R"({"error": "This account is locked."})"},
         AccountFailure{"This account is locked."}, true},
        {"dropped", ScriptedReply::dropped(), AccountFailure{kCouldNotReach}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAccountServer server;
        server.script(kRefreshPath, c.reply);
        platform::MemoryCredentialStore store;
        // Stored under the same address that refresh_session() is given, since that is the key it
        // deletes by on a 401.
        store.put(kCredentialService, server.address(), "R1");
        store.put(kCredentialService, "https://other.example", "kept");
        auto [sender, receiver] = make_channel<AccountUpdate>();
        // Output is captured around the call alone, to show that the refresh token is not printed.
        // The scripted replies use A2 and R2, so they cannot match "R1" by chance.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        refresh_session(sender, server.address(), "R1", &store);
        const std::string printed = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("R1"), std::string::npos);
        // No waiting is needed, because refresh_session() sends its update before it returns.
        const std::optional<AccountUpdate> update = receiver.try_receive();
        ASSERT_TRUE(update);
        // The alternatives must match before the checks below, where std::get on c.update would
        // throw for a different one.
        ASSERT_EQ(update->index(), c.update.index());
        if (const auto* session = std::get_if<Session>(&*update)) {
            EXPECT_EQ(session->refresh_token, std::get<Session>(c.update).refresh_token);
            EXPECT_EQ(session->email, std::get<Session>(c.update).email);
        }
        if (const auto* failure = std::get_if<AccountFailure>(&*update)) {
            EXPECT_EQ(failure->message, std::get<AccountFailure>(c.update).message);
        }
        // An empty second receive shows that exactly one update was sent.
        EXPECT_FALSE(receiver.try_receive());
        EXPECT_EQ(store.secret_of(kCredentialService, server.address()).has_value(), c.entry_kept);
        EXPECT_EQ(store.secret_of(kCredentialService, "https://other.example"), "kept");
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_EQ(requests[0].path, kRefreshPath);
        EXPECT_EQ(requests[0].body, "{\n  \"refresh_token\": \"R1\"\n}");
    }
}

TEST(SignOut, SendsTheBearerTokenOnceAndIgnoresTheReply) {
    struct Case {
        const char* name;
        std::string token;
        bool sent;
    };
    // A tab is the one control character that may be sent; the line break would otherwise start a
    // header of its own. "A\x01" and "1" are joined at run time because "\x011" in one literal
    // would be read as the single character 0x11.
    const Case cases[] = {
        {"a plain token", "A1", true},
        {"a tab in the token", "A\t1", true},
        {"a line break in the token", "A1\r\nX-Injected: yes", false},
        {"a control character", std::string("A\x01") + "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAccountServer server;
        // Answers with an error on purpose: sign_out() returns nothing, so a failure reply must
        // pass without effect.
        server.script(kSignOutPath, {.status = 500, .body = "no"});
        sign_out(server.address(), c.token);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), c.sent ? 1U : 0U);
        // A refused token leaves no request to look at.
        if (!c.sent) continue;
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].path, kSignOutPath);
        EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer " + c.token);
        EXPECT_EQ(requests[0].body, "");
    }
    sign_out("", "A1");  // nothing to reach: nothing happens
}

TEST(ForgetStoredSignIn, DeletesOnlyThisServersEntryAndNeverFails) {
    platform::MemoryCredentialStore store;
    store.put(kCredentialService, "https://a.example", "RA");
    store.put(kCredentialService, "https://b.example", "RB");
    forget_stored_sign_in(&store, "https://a.example");
    // The entry is already gone here, so this call covers a missing entry, and the next one covers
    // a null store.
    forget_stored_sign_in(&store, "https://a.example");
    forget_stored_sign_in(nullptr, "https://b.example");
    EXPECT_FALSE(store.secret_of(kCredentialService, "https://a.example"));
    EXPECT_EQ(store.secret_of(kCredentialService, "https://b.example"), "RB");
    // Makes the store refuse the deletion. The call must still return normally, since an exception
    // would fail the test, and RB stays in place.
    store.refuse_entries = true;
    forget_stored_sign_in(&store, "https://b.example");
    EXPECT_EQ(store.secret_of(kCredentialService, "https://b.example"), "RB");
}

}  // namespace
}  // namespace desktopauth
