/*
 * Trades a stored account secret for a running refresh: the worker gets the sending end of a new
 * channel, the App the receiving end.
 */
#include "voru/shell/app/account_handoff.hpp"

#include "docx/xml/utf8.hpp"

#include <utility>

namespace voru {

std::string account_server(const GetEnv& getenv) {
    // Calling an empty std::function throws, so having no reader counts as the variable being
    // unset.
    std::optional<std::string> server = getenv ? getenv("VORLAN_SERVER") : std::nullopt;
    if (server && !docx::find_invalid_utf8(*server)) return *server;
    return kDefaultServer;
}

void hand_off_account(App& app, const AccountServices& account) {
    if (account.getenv && account.getenv("VORLAN_VORU_SNAPSHOT")) return;
    // Without an account client there is nothing to hand the credential to, so the store is
    // left alone.
    if (!account.store || !account.start_refresh) return;
    std::string server = account_server(account.getenv);
    auto entry = desktopauth::session_keyring_entry(*account.store, server);
    if (!entry) return;
    std::expected<std::string, std::string> secret = (*entry)->secret();
    if (!secret || secret->empty()) return;
    auto [sender, receiver] = desktopauth::make_channel<AccountUpdate>();
    // The server string is moved away here, so the keyring lookup that needs it comes first.
    account.start_refresh(std::move(sender), std::move(server), std::move(*secret));
    app.account_receiver = std::move(receiver);
}

}  // namespace voru
