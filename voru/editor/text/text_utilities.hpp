#pragma once
// Small helpers other parts of the program call: trims and a character test for typed
// values and autocorrect, the search for the office converter, and the walk over the
// AutoRecover folder's saved copies.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace voru {

// The text without every "%" at its end.
std::string trim_percent_suffix(std::string_view text);

// The text without its leading run of opening characters: " ' ( [ and the left double
// and single quotation marks U+201C and U+2018.
std::string trim_opening_quotes(std::string_view text);

// True when the text is not empty and each of its characters is a Unicode letter or
// number.
bool is_all_alphanumeric(std::string_view text);

// True when the text begins with a Unicode letter and goes on with letters, numbers and
// "_": what bookmark names and caption labels are made of.
bool is_letter_led_name(std::string_view text);

// The converter's absolute path: the first of its usual locations that exists, else
// the first executable "soffice" in a folder of PATH named by an absolute path.
std::optional<std::filesystem::path> find_soffice();
// The same search over given locations and a given PATH value.
std::optional<std::filesystem::path> find_soffice_in(std::span<const std::filesystem::path> locations,
                                                     std::string_view path_variable);

// A saved copy found in a folder: its last-write time in 100-nanosecond units since
// 1601-01-01 UTC, and its path.
struct DocxEntry {
    std::uint64_t write_time = 0;
    std::filesystem::path path;

    bool operator==(const DocxEntry&) const = default;
};

// A folder being listed; it holds the folder open until the listing ends.
struct DirectoryListing {
    std::optional<std::filesystem::directory_iterator> entries;

    // A listing that ends at once when the folder cannot be read.
    static DirectoryListing of(const std::filesystem::path& folder);
};

// The listing's next entry whose name ends in ".docx" (lower case, after a first
// character that is not that dot); entries that cannot be read are passed over. At
// the end the folder is closed, and every later call gives none.
std::optional<DocxEntry> next_docx_entry(DirectoryListing& listing);

}  // namespace voru
