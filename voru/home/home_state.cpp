/*
 * Caches the recent list between frames: the first use loads it, and a change is written to disk
 * before the cached copy is dropped, so the next use reads the new list.
 */
#include "voru/home/home_state.hpp"

#include "voru/home/recent/recent_files.hpp"

#include <system_error>

namespace voru {

void HomeState::forget_recent() {
    recent_cache.reset();
    previews.clear();
}

const std::vector<RecentEntry>& HomeState::recent_entries() {
    if (!recent_cache) {
        std::vector<RecentEntry> entries = load_recent_files(recent_folder);
        std::erase_if(entries, [](const RecentEntry& entry) {
            std::error_code error;
            // A path whose check fails is left out as well. Only the cached list loses it;
            // recent.json is not rewritten here.
            return !std::filesystem::exists(entry.path, error) || error;
        });
        recent_cache = std::move(entries);
    }
    // The reference is good until the cache is reset, which remembering a file or toggling a star
    // does.
    return *recent_cache;
}

void HomeState::remember_file(const std::filesystem::path& file, std::int64_t now) {
    record_recent_file(recent_folder, file, now);
    forget_recent();
}

void HomeState::toggle_favourite(const std::filesystem::path& file) {
    toggle_recent_favourite(recent_folder, file);
    // The previews stay, since a star changes no document's text.
    recent_cache.reset();
}

}  // namespace voru
