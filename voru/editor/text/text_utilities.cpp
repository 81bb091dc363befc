/*
 * Trims and tests typed text, looks for the office converter and walks a folder for saved
 * documents. The text helpers decode UTF-8 one character at a time, with U+FFFD in place of a byte
 * that does not fit. The file helpers use the calls that report through an error code, so a
 * missing folder or an unreadable entry shortens the result and does not throw. A walk starts with
 * DirectoryListing::of, and next_docx_entry then moves it on by one match per call.
 */
#include "voru/editor/text/text_utilities.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "platform/process.hpp"

#include <array>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>

namespace voru {

namespace {

bool is_opening_character(char32_t c) {
    return c == U'"' || c == U'\'' || c == U'(' || c == U'[' || c == U'\u201C' || c == U'\u2018';
}

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochInFileTime = 11'644'473'600;

// The Unix epoch itself gives 11,644,473,600 times 10,000,000 units. A time before 1601 gives 0,
// since a negative count would turn into a huge one when made unsigned.
std::uint64_t file_time(const struct timespec& modified) {
    const std::int64_t seconds = modified.tv_sec + kUnixEpochInFileTime;
    if (seconds < 0) return 0;
    return static_cast<std::uint64_t>(seconds) * 10'000'000u + static_cast<std::uint64_t>(modified.tv_nsec) / 100u;
}

// The search from the second character rejects ".docx", whose only dot comes first, as well as
// names without a dot and the empty name.
bool is_docx_name(std::string_view name) {
    const std::size_t last_dot = name.rfind('.');
    return name.find('.', 1) != std::string_view::npos && name.substr(last_dot + 1) == "docx";
}

}  // namespace

std::string trim_percent_suffix(std::string_view text) {
    // A text of "%" alone has no other character to stop at and gives an empty string.
    const std::size_t end = text.find_last_not_of('%');
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string trim_opening_quotes(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // The decoder moves `next`, not `at`, so the first character that is not an opening one
        // stays in the result.
        std::size_t next = at;
        if (!is_opening_character(docx::next_char_or_replacement(text, next))) break;
        at = next;
    }
    return std::string(text.substr(at));
}

bool is_all_alphanumeric(std::string_view text) {
    // Without this the loop would have nothing to refuse and an empty text would pass.
    if (text.empty()) return false;
    // A byte that is not UTF-8 decodes as U+FFFD, which is no letter or number.
    for (std::size_t at = 0; at < text.size();)
        if (!docx::is_alphanumeric(docx::next_char_or_replacement(text, at))) return false;
    return true;
}

bool is_letter_led_name(std::string_view text) {
    if (text.empty()) return false;
    std::size_t at = 0;
    // Tested apart from the rest because a number or "_" may follow but not lead: "a_1" passes,
    // "_a" and "1a" do not.
    if (!docx::is_alphabetic(docx::next_char_or_replacement(text, at))) return false;
    while (at < text.size()) {
        const char32_t c = docx::next_char_or_replacement(text, at);
        if (!docx::is_alphanumeric(c) && c != U'_') return false;
    }
    return true;
}

std::optional<std::filesystem::path> find_soffice_in(std::span<const std::filesystem::path> locations,
                                                     std::string_view path_variable) {
    for (const std::filesystem::path& location : locations) {
        std::error_code error;
        // With an error code a location that cannot be examined counts as not there, and the
        // search goes on.
        if (location.is_absolute() && std::filesystem::exists(location, error)) return location;
    }
    return platform::find_on_path("soffice", path_variable);
}

std::optional<std::filesystem::path> find_soffice() {
    // The usual locations on this system, then the search path.
    static const std::array<std::filesystem::path, 2> locations = {
        "/usr/bin/soffice",
        "/usr/bin/libreoffice",
    };
    // PATH may be unset, and a string view must not be made from a null pointer.
    const char* path = std::getenv("PATH");
    return find_soffice_in(locations, path ? path : "");
}

DirectoryListing DirectoryListing::of(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return {};
    return {std::move(entries)};
}

std::optional<DocxEntry> next_docx_entry(DirectoryListing& listing) {
    while (listing.entries && *listing.entries != std::filesystem::directory_iterator()) {
        // Copied before the step below, which moves the iterator to another entry or closes the
        // listing.
        const std::filesystem::path path = (*listing.entries)->path();
        std::error_code error;
        listing.entries->increment(error);
        // A failed step ends the walk after this entry, which is already in hand and still gets
        // its check.
        if (error) listing.entries.reset();
        struct stat info {};
        // stat follows links, so a link whose target is gone is passed over, and the time given is
        // the target's.
        if (is_docx_name(path.filename().native()) && ::stat(path.c_str(), &info) == 0)
            return DocxEntry{file_time(info.st_mtim), path};
    }
    listing.entries.reset();
    return std::nullopt;
}

}  // namespace voru
