#pragma once
// The system's store of secrets (the Secret Service through libsecret): one entry per
// service and account name. Tests use an in-memory store behind the same interface.

#include <atomic>
#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class CredentialEntry {
public:
    virtual ~CredentialEntry() = default;
    // The stored secret; an error when there is none or the store cannot be read.
    virtual std::expected<std::string, std::string> secret() = 0;
    virtual std::expected<void, std::string> store(const std::string& secret) = 0;
    // Deletes the stored secret; deleting one that is not there succeeds.
    virtual std::expected<void, std::string> remove() = 0;
};

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual std::expected<std::unique_ptr<CredentialEntry>, std::string> entry(const std::string& service,
                                                                               const std::string& account) = 0;
};

// The desktop's Secret Service. Nothing is contacted until an entry is read or written.
std::unique_ptr<CredentialStore> system_credential_store();

// A store that keeps its secrets in memory, for tests: safe to share between threads, and
// told to refuse opening entries or storing secrets.
class MemoryCredentialStore final : public CredentialStore {
public:
    std::expected<std::unique_ptr<CredentialEntry>, std::string> entry(const std::string& service,
                                                                       const std::string& account) override;
    // The secret of an entry, none when there is none.
    std::optional<std::string> secret_of(const std::string& service, const std::string& account) const;
    void put(const std::string& service, const std::string& account, const std::string& secret);
    // The accounts whose entries were opened, in order.
    std::vector<std::string> opened() const;

    std::atomic<bool> refuse_entries = false;
    std::atomic<bool> refuse_storing = false;

private:
    friend class MemoryCredentialEntry;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::string> secrets_;
    std::vector<std::string> opened_;
};
}  // namespace platform
