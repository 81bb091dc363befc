#pragma once
// The texts the recent list and the cards show for a remembered document.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// The folders of `path` below `home` (when it lies there), joined with " › ".
std::string path_breadcrumbs(const std::filesystem::path& path, const std::optional<std::filesystem::path>& home);

// When a document was last used, read against `now` (both Unix seconds) in local time:
// "Today at 9:05 am", "Yesterday at …", "Mon at …", else "5 Mar" or "5 Mar 2024".
std::string format_opened_time(std::int64_t at, std::int64_t now);

// `text` cut to `budget` characters by an ellipsis in the middle that keeps a third of
// the rest in front.
std::string shorten_middle(std::string_view text, std::size_t budget);

// The file name without its last extension: "archive.tar" for archive.tar.docx; a name
// whose only dot comes first stays whole.
std::string document_title(const std::filesystem::path& path);

}  // namespace voru
