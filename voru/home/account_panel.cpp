/*
 * Maps the account state to a few texts and one button, and runs what that button stands for.
 * account_panel draws the texts from account_view and, on a click, picks the action by state:
 * signed out starts a browser sign-in, signing in cancels it, a session signs out. The three
 * actions write through the references in AccountContext, so the owner's state, message and
 * receiver change within the same frame. display_name builds the signed-in title, taking words
 * from the e-mail through next_name_piece when there is no name.
 */
#include "voru/home/account_panel.hpp"

#include "desktopauth/browser_sign_in.hpp"
#include "desktopauth/stored_sign_in.hpp"
#include "desktopauth/token_refresh.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"

#include <imgui.h>
#include <utility>

namespace voru {

namespace {

constexpr float kTitleSize = 14;
constexpr float kTextSize = 13;

void sign_in(AccountContext& account) {
    // Cleared before the attempt, so that a failure from an earlier try does not stay on screen
    // while this one runs.
    account.message.reset();
    std::expected<desktopauth::StartedSignIn, std::string> started =
        desktopauth::start_sign_in(account.server, account.launcher);
    // On failure the state and the receiver stay untouched, so the panel keeps offering the
    // sign-in button with the error under it.
    if (!started) {
        account.message = started.error();
        return;
    }
    // The state keeps the cancel flag, which is how cancel_sign_in reaches the running sign-in
    // later.
    account.state = desktopauth::SigningIn{std::move(started->cancel)};
    account.receiver = std::move(started->receiver);  // a result still due from before is dropped
}

void cancel_sign_in(AccountContext& account) {
    // The flag is set before the state is replaced: `signing_in` points into the state and dangles
    // after the assignment.
    if (const auto* signing_in = std::get_if<desktopauth::SigningIn>(&account.state); signing_in && signing_in->cancel)
        *signing_in->cancel = true;
    account.state = desktopauth::SignedOut{};
    account.receiver.reset();
    ImGui::CloseCurrentPopup();
}

void sign_out(AccountContext& account) {
    // The access token lives inside the state, so it is used before SignedOut overwrites it.
    if (const auto* session = std::get_if<desktopauth::Session>(&account.state))
        desktopauth::start_sign_out(account.server, session->access_token);
    desktopauth::forget_stored_sign_in(account.store, account.server);
    account.state = desktopauth::SignedOut{};
    account.message.reset();
    ImGui::CloseCurrentPopup();
}

}  // namespace

AccountView account_view(const desktopauth::AccountState& state) {
    if (std::holds_alternative<desktopauth::SigningIn>(state))
        return {"Finish signing in in your browser.", "", "Cancel", false};
    if (const auto* session = std::get_if<desktopauth::Session>(&state))
        return {display_name(session->email, session->name), session->email, "Sign out", false};
    return {"Sign in to Vorlan", "Your browser opens to sign in, and comes back here.", "Sign in", true};
}

void account_panel(AccountContext& account) {
    const AccountView view = account_view(account.state);
    const bool signing_in = std::holds_alternative<desktopauth::SigningIn>(account.state);
    // Only the signed-out and signed-in titles are strong; the signing-in line is plain.
    ui::label(view.title, {.size = signing_in ? kTextSize : kTitleSize, .colour = ui::kTitleText, .strong = !signing_in});
    if (!view.detail.empty()) ui::label(view.detail, {.size = kTextSize, .colour = ui::kHintText});
    ImGui::Dummy({0, 6});
    const bool clicked = (view.primary ? ui::primary_button(view.button) : ui::secondary_button(view.button)).clicked;
    if (account.message) {
        ImGui::Dummy({0, 4});
        ui::label(*account.message, {.size = kTextSize, .colour = ui::kErrorText});
    }
    // Actions run after the drawing, so this frame still shows the old state and the next one
    // shows the new state or error.
    if (!clicked) return;
    if (std::holds_alternative<desktopauth::SignedOut>(account.state)) sign_in(account);
    else if (signing_in) cancel_sign_in(account);
    else sign_out(account);
}

std::optional<std::string_view> next_name_piece(std::string_view& rest) {
    constexpr std::string_view kSeparators = "._-";
    const std::size_t start = rest.find_first_not_of(kSeparators);
    if (start == std::string_view::npos) {
        rest = {};
        return std::nullopt;
    }
    rest.remove_prefix(start);
    // The last piece has no separator after it, and min turns npos into the remaining length. With
    // "._ada.lovelace" the first call returns "ada" and leaves ".lovelace", the second returns
    // "lovelace" and leaves nothing, and the third returns none.
    const std::size_t end = std::min(rest.find_first_of(kSeparators), rest.size());
    const std::string_view piece = rest.substr(0, end);
    rest.remove_prefix(end);
    return piece;
}

std::string display_name(std::string_view email, std::string_view name) {
    const std::string_view trimmed = docx::trim_white_space(name);
    if (!trimmed.empty()) return std::string(trimmed);
    // Without an "@" find gives npos and the whole text is used. A local part "ada_b-lovelace"
    // becomes "Ada B Lovelace"; one made of separators alone gives an empty name.
    std::string_view rest = email.substr(0, email.find('@'));
    std::string shown;
    while (std::optional<std::string_view> piece = next_name_piece(rest)) {
        if (!shown.empty()) shown += ' ';
        shown += docx::upper_case_first(*piece);
    }
    return shown;
}

}  // namespace voru
