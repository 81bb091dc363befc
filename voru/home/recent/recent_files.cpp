/*
 * Keeps the recent list as a JSON array on disk. Recording a file and toggling a star both load
 * the whole list, edit it and save it again, while next_matching_recent filters a list already in
 * memory. Recording inserts at the front and cuts at the end, which keeps the latest use first.
 * Without a folder, loading gives an empty list and the changes do nothing.
 */
#include "voru/home/recent/recent_files.hpp"

#include "docx/package/files.hpp"
#include "docx/xml/unicode_case.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace voru {

namespace {

std::filesystem::path recent_file(const std::filesystem::path& folder) { return folder / "recent.json"; }

// Splits by text alone, without asking the disk: "docs/./a.docx" and "docs//a.docx" both give
// "docs" and "a.docx". A ".." is kept, so "x/../docs" differs from "docs".
std::vector<std::filesystem::path> significant_components(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> components;
    for (const std::filesystem::path& component : path) {
        if (component.empty() || component == ".") continue;
        components.push_back(component);
    }
    return components;
}

std::string recent_files_json(const std::vector<RecentEntry>& entries) {
    // Made an array explicitly so that an empty list is saved as [], not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const RecentEntry& entry : entries)
        list.push_back({{"at", entry.at}, {"favourite", entry.favourite}, {"path", docx::path_string(entry.path)}});
    return list.dump(2);
}

}  // namespace

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
    return significant_components(a) == significant_components(b);
}

std::vector<RecentEntry> load_recent_files(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return {};
    std::ifstream in(recent_file(*folder), std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions turned off, broken or empty text gives a discarded value. That is no array,
    // so the check below returns an empty list for it too.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return {};
    std::vector<RecentEntry> entries;
    auto next = list.cbegin();
    while (std::optional<RecentEntry> entry = next_recent_entry(next, list.cend())) entries.push_back(std::move(*entry));
    return entries;
}

void save_recent_files(const std::optional<std::filesystem::path>& folder, const std::vector<RecentEntry>& entries) {
    if (!folder) return;
    std::error_code ignored;
    // Saving is best effort: an error here or in the write is dropped and the caller is not told.
    std::filesystem::create_directories(*folder, ignored);
    const std::string text = recent_files_json(entries);
    (void)docx::write_file_atomically(recent_file(*folder),
                                      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void record_recent_file(const std::optional<std::filesystem::path>& folder, const std::filesystem::path& file,
                        std::int64_t now) {
    if (!folder) return;
    std::vector<RecentEntry> entries = load_recent_files(folder);
    const auto same = [&](const RecentEntry& entry) { return same_path(entry.path, file); };
    // The star is read before the old entries are erased, or reopening a favourite would lose it.
    // Recording B in A, B (starred), C gives B (starred), A, C.
    const bool favourite =
        std::ranges::any_of(entries, [&](const RecentEntry& entry) { return entry.favourite && same(entry); });
    std::erase_if(entries, same);
    entries.insert(entries.begin(), RecentEntry{.path = file.native(), .at = now, .favourite = favourite});
    // The cut takes the entries at the end, starred or not.
    if (entries.size() > kRecentFilesKept) entries.resize(kRecentFilesKept);
    save_recent_files(folder, entries);
}

void toggle_recent_favourite(const std::optional<std::filesystem::path>& folder, const std::filesystem::path& file) {
    if (!folder) return;
    std::vector<RecentEntry> entries = load_recent_files(folder);
    const auto found =
        std::ranges::find_if(entries, [&](const RecentEntry& entry) { return same_path(entry.path, file); });
    // Flips the first match; when nothing matches, the list is saved back without a change.
    if (found != entries.end()) found->favourite = !found->favourite;
    save_recent_files(folder, entries);
}

std::optional<RecentEntry> next_matching_recent(std::vector<RecentEntry>::const_iterator& next,
                                                std::vector<RecentEntry>::const_iterator end, bool favourites_only,
                                                std::string_view search) {
    for (; next != end; ++next) {
        if (favourites_only && !next->favourite) continue;
        // The path is lower-cased but `search` is not, so the caller must pass it in lower case
        // for letters to match. Folder names count too, as the whole path is searched.
        if (!search.empty() && docx::lower_case(docx::path_string(next->path)).find(search) == std::string::npos)
            continue;
        // Returns a copy and steps past it, so repeated calls walk through the matches. The vector
        // must not change between them, as that could invalidate both iterators.
        return *next++;
    }
    return std::nullopt;
}

}  // namespace voru
