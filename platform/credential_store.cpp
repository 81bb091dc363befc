/*
 * Implements the credential interface twice, once over libsecret's blocking calls and once over a
 * map guarded by a mutex. In both, entry() only hands out an object that remembers the service and
 * account; the secret is read or changed when that object's own methods are called. Failures come
 * back as text in std::expected. An in-memory entry refers back to its store, so the store must
 * outlive it, while a libsecret entry holds just its two strings.
 */
#include "platform/credential_store.hpp"

#include <libsecret/secret.h>
#include <utility>

namespace platform {

namespace {

// Entries carry the service and account as attributes, so that each pair has one secret.
const SecretSchema* schema() {
    // The attribute names must match those passed to the lookup, store and clear calls below, and
    // the null name ends the list. Changing the schema name or an attribute would leave secrets
    // stored earlier unfound.
    static const SecretSchema kSchema = {
        "app.vorlan.Voru.Credential",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &kSchema;
}

// Takes ownership of `error`: the message is copied before the error is freed, and the caller must
// not use it afterwards. A null error or message gives `fallback`.
std::string take_message(GError* error, const char* fallback) {
    std::string message = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    return message;
}

class SecretServiceEntry final : public CredentialEntry {
public:
    SecretServiceEntry(std::string service, std::string account)
        : service_(std::move(service)), account_(std::move(account)) {}

    std::expected<std::string, std::string> secret() override {
        GError* error = nullptr;
        gchar* password = secret_password_lookup_sync(schema(), nullptr, &error, "service", service_.c_str(), "account",
                                                      account_.c_str(), nullptr);
        // The error is tested first because libsecret also returns null, without an error, when
        // nothing matches; only the error tells the two cases apart.
        if (error) return std::unexpected(take_message(error, "The credential store could not be read."));
        if (!password) return std::unexpected(std::string("No credential is stored."));
        // Copied into a string because the buffer belongs to libsecret and has to be released with
        // its own function.
        std::string value = password;
        secret_password_free(password);
        return value;
    }

    std::expected<void, std::string> store(const std::string& secret) override {
        GError* error = nullptr;
        // The label is for people looking through their keyring, such as "mail (ann)"; lookups go
        // by the attributes instead.
        const std::string label = service_ + " (" + account_ + ")";
        const gboolean stored =
            secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                       &error, "service", service_.c_str(), "account", account_.c_str(), nullptr);
        // A false result without an error counts as failure too, and take_message then supplies
        // the fallback text.
        if (!stored || error) return std::unexpected(take_message(error, "The credential could not be stored."));
        return {};
    }

    std::expected<void, std::string> remove() override {
        GError* error = nullptr;
        // The returned flag is ignored because it is also false when nothing matched. Judging by
        // the error alone is what lets the removal of an absent secret succeed.
        secret_password_clear_sync(schema(), nullptr, &error, "service", service_.c_str(), "account", account_.c_str(),
                                   nullptr);
        if (error) return std::unexpected(take_message(error, "The credential could not be deleted."));
        return {};
    }

private:
    std::string service_;
    std::string account_;
};

class SecretServiceStore final : public CredentialStore {
public:
    std::expected<std::unique_ptr<CredentialEntry>, std::string> entry(const std::string& service,
                                                                       const std::string& account) override {
        if (service.empty() || account.empty())
            return std::unexpected(std::string("A credential needs a service and an account name."));
        return std::make_unique<SecretServiceEntry>(service, account);
    }
};

}  // namespace

std::unique_ptr<CredentialStore> system_credential_store() { return std::make_unique<SecretServiceStore>(); }

// Reads and writes go through the store's public methods, which lock for themselves. Only remove()
// reaches into the private map, as a friend, and so takes the lock itself.
class MemoryCredentialEntry final : public CredentialEntry {
public:
    MemoryCredentialEntry(MemoryCredentialStore& store, std::pair<std::string, std::string> key)
        : store_(store), key_(std::move(key)) {}

    std::expected<std::string, std::string> secret() override {
        std::optional<std::string> value = store_.secret_of(key_.first, key_.second);
        if (!value) return std::unexpected(std::string("No credential is stored."));
        return *value;
    }
    std::expected<void, std::string> store(const std::string& secret) override {
        // Read at each call, so setting the flag also affects entries that are already open.
        if (store_.refuse_storing) return std::unexpected(std::string("The credential could not be stored."));
        store_.put(key_.first, key_.second, secret);
        return {};
    }
    std::expected<void, std::string> remove() override {
        std::lock_guard lock(store_.mutex_);
        store_.secrets_.erase(key_);
        return {};
    }

private:
    MemoryCredentialStore& store_;
    std::pair<std::string, std::string> key_;
};

std::expected<std::unique_ptr<CredentialEntry>, std::string> MemoryCredentialStore::entry(const std::string& service,
                                                                                         const std::string& account) {
    {
        // Recorded before the refusal is tested, so opened() lists refused attempts as well.
        std::lock_guard lock(mutex_);
        opened_.push_back(account);
    }
    if (refuse_entries) return std::unexpected(std::string("The credential store is not available."));
    return std::make_unique<MemoryCredentialEntry>(*this, std::make_pair(service, account));
}

std::optional<std::string> MemoryCredentialStore::secret_of(const std::string& service,
                                                            const std::string& account) const {
    std::lock_guard lock(mutex_);
    const auto found = secrets_.find({service, account});
    if (found == secrets_.end()) return std::nullopt;
    // Returns a copy, so the caller holds no reference into the map once the lock is released.
    return found->second;
}

void MemoryCredentialStore::put(const std::string& service, const std::string& account, const std::string& secret) {
    std::lock_guard lock(mutex_);
    // Creates the entry or replaces the secret it had.
    secrets_[{service, account}] = secret;
}

std::vector<std::string> MemoryCredentialStore::opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

}  // namespace platform
