#pragma once
// The account popup's content on the Home screen: one view per account state, and the
// buttons that start a browser sign-in, abandon it, or sign out.

#include "desktopauth/account_state.hpp"
#include "platform/credential_store.hpp"
#include "platform/launcher.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The App's account fields and what the panel's actions use, handed over for one frame.
struct AccountContext {
    desktopauth::AccountState& state;
    std::optional<std::string>& message;  // shown in red under the button in every view
    std::optional<desktopauth::AccountReceiver>& receiver;
    std::string server;                      // the account server's base address, read this frame
    platform::CredentialStore* store = nullptr;  // none: no credential store on this system
    platform::Launcher& launcher;            // opens the browser
};

// What one state shows: a title (strong), a grey line under it (none when empty) and the
// button with whether it is the accent one.
struct AccountView {
    std::string title;
    std::string detail;
    std::string_view button;
    bool primary = false;
    bool operator==(const AccountView&) const = default;
};
AccountView account_view(const desktopauth::AccountState& state);

// Draws the panel into the current popup and carries out its buttons in the frame of the
// click; Cancel and Sign out close the popup.
void account_panel(AccountContext& account);

// The next word made from an e-mail's local part: the text between ".", "_" and "-",
// skipping empty pieces; none when `rest` holds no more. Advances `rest` past it.
std::optional<std::string_view> next_name_piece(std::string_view& rest);

// What a signed-in user is called: the trimmed name, else the words of the e-mail before
// its "@", each with its first character in upper case, joined by spaces.
std::string display_name(std::string_view email, std::string_view name);

}  // namespace voru
