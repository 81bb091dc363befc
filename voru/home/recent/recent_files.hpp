#pragma once
// The list of recently opened and saved documents, kept as recent.json in the settings
// folder: read tolerantly (entries of the wrong shape are passed over one by one),
// written whole and atomically, the most recent first.

#include "voru/home/recent/recent_entry.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voru {

// Recording keeps the list to this many entries; a longer file is still read in full.
inline constexpr std::size_t kRecentFilesKept = 50;

// Whether two paths name the same document: equal component by component, with doubled
// separators and "." components not counting.
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b);

// The entries of recent.json in `folder`, in file order; empty when there is no folder,
// no readable file, or the file is not a JSON array.
std::vector<RecentEntry> load_recent_files(const std::optional<std::filesystem::path>& folder);

// Replaces recent.json in `folder` (made when missing) with `entries`. A failure leaves the
// file as it was and is not reported: the list is a convenience, never worth a message.
void save_recent_files(const std::optional<std::filesystem::path>& folder, const std::vector<RecentEntry>& entries);

// Puts `file` at the front of the list with the time `now` (Unix seconds), dropping its
// earlier entries but keeping its star.
void record_recent_file(const std::optional<std::filesystem::path>& folder, const std::filesystem::path& file,
                        std::int64_t now);

// Stars or unstars the first entry for `file` in the file's list; the others stay as they are.
void toggle_recent_favourite(const std::optional<std::filesystem::path>& folder, const std::filesystem::path& file);

// The next entry from `next` on that passes the Favourites tab and contains `search` (already
// trimmed and lower-cased) in its lower-cased path; none at `end`.
std::optional<RecentEntry> next_matching_recent(std::vector<RecentEntry>::const_iterator& next,
                                                std::vector<RecentEntry>::const_iterator end, bool favourites_only,
                                                std::string_view search);

}  // namespace voru
