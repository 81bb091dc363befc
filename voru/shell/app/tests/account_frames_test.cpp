// The account through the App's per-frame update: the start-up refresh of a stored sign-in,
// and the Home screen's account popup with each view, its buttons, and what they leave in
// the App, the credential store and the server.

#include "desktopauth/stored_sign_in.hpp"
#include "desktopauth/token_refresh.hpp"
#include "desktopauth/tests/fake_account_server.hpp"
#include "voru/shell/tests/app_frames.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <thread>

namespace voru {
namespace {

using namespace std::chrono_literals;

const ImVec2 kAccountButton{46, 45};  // the rail's first button, at the central area's corner

// The App's frames with the mouse moved, pressed and released as a click needs.
struct PanelFrames : test::Frames {
    void mouse(ImVec2 at, bool down) {
        context.io().MousePos = at;
        context.io().MouseDown[0] = down;
        frame();
    }
    void click(ImVec2 at) {
        mouse(at, false);
        mouse(at, true);
        mouse(at, false);
    }
    // The open popup, if any.
    ImGuiWindow* popup() const {
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        return g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack.back().Window;
    }
    // Where the popup's button with this label is, found by moving the pointer down the
    // popup until the button is under it; none when the popup does not show it.
    std::optional<ImVec2> button(const char* label) {
        ImGuiWindow* window = popup();
        if (!window) return std::nullopt;
        const ImGuiID id = window->GetID(label);
        const ImVec2 top = window->Pos;
        const float bottom = window->Pos.y + window->Size.y;
        for (float y = top.y; y < bottom; y += 2) {
            const ImVec2 at{top.x + window->WindowPadding.x + 4, y};
            mouse(at, false);
            if (ImGui::GetCurrentContext()->HoveredId == id) return at;
        }
        return std::nullopt;
    }
    void click_button(const char* label) {
        const std::optional<ImVec2> at = button(label);
        ASSERT_TRUE(at) << label;
        click(*at);
    }
};

// Frames until the App holds no receiving end any more (the update was applied), for at
// most a few seconds.
void frames_until_applied(test::Frames& frames) {
    for (int i = 0; i < 500 && frames.app.account_receiver; ++i) {
        frames.frame();
        std::this_thread::sleep_for(10ms);
    }
}

TEST(AccountAtStart, AStoredSignInIsRefreshedOnceAndTheStoreFollowsTheReply) {
    struct Case {
        const char* name;
        desktopauth::test::ScriptedReply reply;
        bool signed_in;
        std::optional<std::string> stored;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {"a new token pair", {.status = 200, .body = desktopauth::test::session_json("A2", "R2", "jane.doe@example.com")},
         true, "R2", std::nullopt},
        {"refused with 401", {.status = 401, .body = "{}"}, false, std::nullopt, std::nullopt},
        {"unavailable without a text", {.status = 503, .body = ""}, false, "R1", std::nullopt},
        {"no answer", desktopauth::test::ScriptedReply::dropped(), false, "R1", desktopauth::kCouldNotReach},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktopauth::test::FakeAccountServer server;
        server.script(desktopauth::kRefreshPath, c.reply);
        platform::MemoryCredentialStore store;
        store.put(desktopauth::kCredentialService, server.address(), "R1");
        PanelFrames frames;
        frames.services = {.getenv = test::environment({{"VORLAN_SERVER", server.address()}}), .store = &store};
        const AccountServices account{frames.services.getenv, &store,
                                      [&store](AccountSender sender, std::string address, std::string token) {
                                          desktopauth::start_refresh_session(std::move(sender), std::move(address),
                                                                             std::move(token), &store);
                                      }};
        hand_off_account(frames.app, account);
        EXPECT_TRUE(std::holds_alternative<SignedOut>(frames.app.account_state));  // while the refresh runs
        frames_until_applied(frames);
        EXPECT_FALSE(frames.app.account_receiver);
        EXPECT_EQ(std::holds_alternative<Session>(frames.app.account_state), c.signed_in);
        EXPECT_EQ(store.secret_of(desktopauth::kCredentialService, server.address()), c.stored);
        EXPECT_EQ(frames.app.account_message, c.message);
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_EQ(requests[0].body, "{\n  \"refresh_token\": \"R1\"\n}");
        // The signed-in view names the account; the others offer to sign in.
        frames.click(kAccountButton);
        EXPECT_EQ(frames.button("Sign out").has_value(), c.signed_in);
        EXPECT_EQ(frames.button("Sign in").has_value(), !c.signed_in);
    }
}

TEST(AccountPanel, SignInOpensTheBrowserAndCancelGoesBackToSignedOut) {
    PanelFrames frames;
    frames.services.getenv = test::environment({{"VORLAN_SERVER", "http://127.0.0.1:9"}});
    frames.frame();
    frames.click(kAccountButton);
    ASSERT_TRUE(frames.popup());
    frames.click_button("Sign in");
    ASSERT_EQ(frames.launcher->calls.size(), 1U);
    EXPECT_EQ(frames.launcher->calls[0].kind, "url");
    EXPECT_TRUE(frames.launcher->calls[0].file.string().starts_with("http://127.0.0.1:9/auth/desktop?app=voru&port="));
    ASSERT_TRUE(std::holds_alternative<SigningIn>(frames.app.account_state));
    const desktopauth::CancelFlag cancel = std::get<SigningIn>(frames.app.account_state).cancel;
    EXPECT_TRUE(frames.app.account_receiver);
    EXPECT_FALSE(frames.app.account_message);
    // "Sign in" leaves the popup open, showing the waiting view.
    EXPECT_TRUE(frames.popup());
    EXPECT_FALSE(frames.button("Sign in"));

    frames.click_button("Cancel");
    EXPECT_TRUE(*cancel);
    EXPECT_TRUE(std::holds_alternative<SignedOut>(frames.app.account_state));
    EXPECT_FALSE(frames.app.account_receiver);
    EXPECT_FALSE(frames.popup());
    frames.click(kAccountButton);
    EXPECT_TRUE(frames.button("Sign in"));
    EXPECT_FALSE(frames.app.account_message);
    // A second press on the account button closes the popup.
    frames.click(kAccountButton);
    EXPECT_FALSE(frames.popup());
}

TEST(AccountPanel, AFailedStartShowsWhyAndSigningInAgainClearsIt) {
    PanelFrames frames;
    frames.launcher->fail = true;
    frames.frame();
    frames.click(kAccountButton);
    frames.click_button("Sign in");
    EXPECT_EQ(frames.app.account_message, "Your browser did not open. Try again.");
    EXPECT_TRUE(std::holds_alternative<SignedOut>(frames.app.account_state));
    EXPECT_TRUE(frames.popup());

    frames.launcher->fail = false;
    frames.click_button("Sign in");
    EXPECT_FALSE(frames.app.account_message);
    EXPECT_TRUE(std::holds_alternative<SigningIn>(frames.app.account_state));
    frames.click_button("Cancel");
}

TEST(AccountPanel, SignOutForgetsTheSignInAtOnceAndTellsTheServer) {
    desktopauth::test::FakeAccountServer server;
    platform::MemoryCredentialStore store;
    store.put(desktopauth::kCredentialService, server.address(), "R1");
    PanelFrames frames;
    frames.services = {.getenv = test::environment({{"VORLAN_SERVER", server.address()}}), .store = &store};
    frames.app.account_state = Session{"A1", "R1", "", "Sam"};
    frames.app.account_message = "This computer would not keep the sign in. You will be asked again next time.";
    frames.frame();
    frames.click(kAccountButton);
    frames.click_button("Sign out");
    EXPECT_TRUE(std::holds_alternative<SignedOut>(frames.app.account_state));
    EXPECT_FALSE(frames.app.account_message);
    EXPECT_FALSE(frames.popup());
    EXPECT_FALSE(store.secret_of(desktopauth::kCredentialService, server.address()));
    for (int i = 0; i < 500 && server.requests().empty(); ++i) std::this_thread::sleep_for(10ms);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].path, desktopauth::kSignOutPath);
    EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer A1");
}

TEST(AccountPanel, AFailureArrivingWhileSigningInShowsUnderSignIn) {
    PanelFrames frames;
    frames.frame();
    frames.click(kAccountButton);
    frames.click_button("Sign in");
    ASSERT_TRUE(std::holds_alternative<SigningIn>(frames.app.account_state));
    // What the waiter would send on a refused callback, in place of its own result.
    auto [sender, receiver] = desktopauth::make_channel<AccountUpdate>();
    *std::get<SigningIn>(frames.app.account_state).cancel = true;
    frames.app.account_receiver = receiver;
    sender.send(AccountFailure{"The browser did not send a sign in code. Start again from the app."});
    frames.frame();
    EXPECT_TRUE(std::holds_alternative<SignedOut>(frames.app.account_state));
    EXPECT_EQ(frames.app.account_message, "The browser did not send a sign in code. Start again from the app.");
    EXPECT_TRUE(frames.button("Sign in"));
}

}  // namespace
}  // namespace voru
