/*
 * Maps a server address to its credential-store entry and removes that entry on request.
 */
#include "desktopauth/stored_sign_in.hpp"

namespace desktopauth {

std::expected<std::unique_ptr<platform::CredentialEntry>, std::string> session_keyring_entry(
    platform::CredentialStore& store, const std::string& server) {
    return store.entry(kCredentialService, server);
}

void forget_stored_sign_in(platform::CredentialStore* store, const std::string& server) {
    if (!store) return;
    auto entry = session_keyring_entry(*store, server);
    // A failed lookup or removal is dropped, as callers get no result.
    if (entry) (void)(*entry)->remove();
}

}  // namespace desktopauth
