#pragma once
// The start-up refresh of a stored sign-in and the sign-out request. Both block on the
// server and run on detached threads of their own.

#include "desktopauth/account_state.hpp"
#include "desktopauth/server_client.hpp"
#include "platform/credential_store.hpp"

#include <chrono>
#include <string>

namespace desktopauth {

// Trades the stored refresh token for a new session and sends one update: the session;
// SignedOut after a 401, when the stored sign-in is forgotten too; else the failure's
// message (empty when the server gave none).
void refresh_session(const AccountSender& sender, const std::string& server, const std::string& refresh_token,
                     platform::CredentialStore* store);

// Tells the server that this access token is done with. The reply and every failure are
// ignored; a token that cannot be a header value sends nothing.
void sign_out(const std::string& server, const std::string& access_token,
              std::chrono::milliseconds timeout = kRequestTimeout);

// The two above on detached threads of their own, with copies of what they need. The
// store must outlive the program's threads.
void start_refresh_session(AccountSender sender, std::string server, std::string refresh_token,
                           platform::CredentialStore* store);
void start_sign_out(std::string server, std::string access_token);

}  // namespace desktopauth
