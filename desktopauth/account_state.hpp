#pragma once
// The account as the rest of the program sees it: the signed-in session, the state the
// account panel draws, and the one message each account operation sends back.

#include "desktopauth/channel.hpp"

#include <atomic>
#include <memory>
#include <string>
#include <variant>

namespace desktopauth {

// The signed-in account, made only from a server reply. Its tokens are never written to a
// file, a log or the screen; only the refresh token goes to the credential store.
struct Session {
    std::string access_token;
    std::string refresh_token;
    std::string email;  // may be empty
    std::string name;   // may be empty
};

// Set by the account panel to abandon a sign-in; read by its waiter thread.
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

struct SignedOut {};
struct SigningIn {
    CancelFlag cancel;
};
// Why an operation ended without a session; an empty message shows nothing.
struct AccountFailure {
    std::string message;
};

// What an account operation's thread sends: exactly one, then it ends.
using AccountUpdate = std::variant<Session, SignedOut, AccountFailure>;
// The signed-in state is the session itself.
using AccountState = std::variant<SignedOut, SigningIn, Session>;

using AccountSender = Sender<AccountUpdate>;
using AccountReceiver = Receiver<AccountUpdate>;

}  // namespace desktopauth
