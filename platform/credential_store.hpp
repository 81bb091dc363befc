#pragma once
// The system's store of secrets (the Secret Service through libsecret): one entry per
// service and account name. Tests use an in-memory store behind the same interface.

#include <expected>
#include <memory>
#include <string>

namespace platform {

class CredentialEntry {
public:
    virtual ~CredentialEntry() = default;
    // The stored secret; an error when there is none or the store cannot be read.
    virtual std::expected<std::string, std::string> secret() = 0;
    virtual std::expected<void, std::string> store(const std::string& secret) = 0;
};

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual std::expected<std::unique_ptr<CredentialEntry>, std::string> entry(const std::string& service,
                                                                               const std::string& account) = 0;
};

// The desktop's Secret Service. Nothing is contacted until an entry is read or written.
std::unique_ptr<CredentialStore> system_credential_store();

}  // namespace platform
