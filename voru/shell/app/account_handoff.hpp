#pragma once
// Handing a stored account credential to the background token refresh at start-up.

#include "desktopauth/stored_sign_in.hpp"
#include "platform/credential_store.hpp"
#include "voru/shell/app/app.hpp"

#include <functional>
#include <string>

namespace voru {

// The account server when VORLAN_SERVER does not name another.
inline constexpr const char* kDefaultServer = "https://vorlan.io";

// Reads an environment variable; none when unset.
using GetEnv = std::function<std::optional<std::string>(const char*)>;
// Starts the refresh worker on its own thread with the sending end of the account channel,
// the server base address and the stored refresh token; it sends one result and ends.
using StartRefresh = std::function<void(AccountSender, std::string server, std::string refresh_token)>;

struct AccountServices {
    GetEnv getenv;
    platform::CredentialStore* store = nullptr;  // none: no credential store on this system
    StartRefresh start_refresh;  // none: no account client in this build
};

// The server base address: VORLAN_SERVER when it is set and valid UTF-8, else the default.
std::string account_server(const GetEnv& getenv);

// Skipped when VORLAN_VORU_SNAPSHOT is set. Otherwise reads the stored secret of the
// server's entry and, when there is one, starts the refresh and gives the App the
// receiving end. Every failure ends the hand-off silently: the program starts signed out.
void hand_off_account(App& app, const AccountServices& account);

}  // namespace voru
