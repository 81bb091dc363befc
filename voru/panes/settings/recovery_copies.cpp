#include "voru/panes/settings/recovery_copies.hpp"

#include "voru/commands/documents/autorecover_lock.hpp"
#include "voru/commands/documents/recovered_copy_name.hpp"
#include "voru/editor/objects/inserted_fields.hpp"
#include "voru/editor/text/text_utilities.hpp"

#include <algorithm>
#include <ctime>
#include <system_error>

namespace voru {

namespace {

constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

}  // namespace

std::string recovery_time_text(std::uint64_t write_time) {
    const std::time_t seconds = static_cast<std::time_t>(write_time / 10'000'000u) - kSecondsFrom1601To1970;
    std::tm local{};
    localtime_r(&seconds, &local);
    return field_display_text("%-d %B %Y, %-I:%M %p", local);
}

std::vector<RecoveryCopy> recovery_copies(const std::filesystem::path& folder) {
    std::vector<RecoveryCopy> copies;
    DirectoryListing listing = DirectoryListing::of(folder);
    while (std::optional<DocxEntry> entry = next_docx_entry(listing)) {
        // Only files of the folder itself: a link could lead the Delete button elsewhere.
        std::error_code error;
        if (std::filesystem::symlink_status(entry->path, error).type() != std::filesystem::file_type::regular)
            continue;
        // The copy of a document that a running copy of the program has open is not lost.
        if (copy_is_held(entry->path)) continue;
        copies.push_back({entry->path, entry->write_time, autorecover_file_name(entry->path),
                          recovery_time_text(entry->write_time)});
    }
    std::ranges::sort(copies, [](const RecoveryCopy& a, const RecoveryCopy& b) {
        return a.write_time != b.write_time ? a.write_time > b.write_time : a.path < b.path;
    });
    return copies;
}

}  // namespace voru
