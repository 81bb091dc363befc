// Who made a change and when: the user's name from the account database and the
// environment (never from running a program), and w:date's UTC time.

#include "docx/xml/utf8.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/core/writable_document.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace voru {

namespace {

// The account's full name (the first field of its comment) or else its login name.
std::optional<std::string> account_name() {
    // sysconf gives -1 when the system states no limit, hence the fixed size used instead.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry is reported as success with a null result, so both are checked. The strings
    // found point into the local buffer and must be copied before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
    if (found->pw_gecos) {
        std::string_view gecos(found->pw_gecos);
        // "Full Name,Room 4" becomes "Full Name"; without a comma the whole field stays.
        gecos = gecos.substr(0, gecos.find(','));
        if (!docx::trim_white_space(gecos).empty()) return std::string(gecos);
    }
    if (found->pw_name) return std::string(found->pw_name);
    return std::nullopt;
}

bool usable(const std::optional<std::string>& text) {
    return text && !docx::find_invalid_utf8(*text) && !docx::trim_white_space(*text).empty();
}

}  // namespace

// The account's name wins when it is valid UTF-8 and not blank, and loses its outer white space;
// otherwise the variable is used as it stands.
std::string author_name_from(std::optional<std::string> account, std::optional<std::string> user_variable) {
    if (usable(account)) return std::string(docx::trim_white_space(*account));
    if (user_variable && !user_variable->empty() && !docx::find_invalid_utf8(*user_variable)) return *user_variable;
    return "Author";
}

std::string system_author_name() {
    // Null when the variable is unset, which must become an empty optional because a string cannot
    // be built from null.
    const char* user = std::getenv("USER");
    return author_name_from(account_name(), user ? std::optional<std::string>(user) : std::nullopt);
}

std::string utc_timestamp(std::int64_t seconds_since_epoch) {
    const auto seconds = static_cast<std::time_t>(seconds_since_epoch);
    std::tm utc{};
    // Fails when the year does not fit in std::tm; 0 seconds gives this same text.
    if (!gmtime_r(&seconds, &utc)) return "1970-01-01T00:00:00Z";
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}

std::string utc_timestamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return utc_timestamp(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// After an empty name, set_author_from_account looks the account up again.
void Editor::set_author_name(std::string name) { author_name_ = std::move(name); }

void Editor::set_initials(std::string initials) { initials_ = std::move(initials); }

void Editor::set_author_from_account() {
    // A name already set is kept.
    if (author_name_.empty()) author_name_ = system_author_name();
}

void stamp_authorship(Editor& editor, std::string_view timestamp) {
    // Must come first, since the stamp below is compared with and filled from the author name.
    editor.set_author_from_account();
    docx::RareOptional<docx::RevisionInfo>& stamp = WritableDocument::of(editor).body.revision;
    // An equal stamp is left alone; a change of author or time replaces it whole.
    if (!stamp || stamp->author != editor.author_name() || stamp->date != timestamp)
        stamp = docx::RevisionInfo{editor.author_name(), std::string(timestamp)};
}

}  // namespace voru
