#pragma once
// The sign-in kept between runs: one credential-store entry per server base address,
// whose secret is the refresh token of the newest session and nothing else.

#include "platform/credential_store.hpp"

#include <expected>
#include <memory>
#include <string>

namespace desktopauth {

// The credential-store service the account entries live under.
inline constexpr const char* kCredentialService = "Vorlan Voru";

// The entry of the account of this server base address.
std::expected<std::unique_ptr<platform::CredentialEntry>, std::string> session_keyring_entry(
    platform::CredentialStore& store, const std::string& server);

// Deletes the server's entry; no entry, or no store, is no failure.
void forget_stored_sign_in(platform::CredentialStore* store, const std::string& server);

}  // namespace desktopauth
