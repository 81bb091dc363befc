#pragma once
// What the Home screen keeps for the whole run: the page, the search text, the chosen
// template and the Favourites tab stay as the user left them whenever it shows again.
// The shell owns it and hands it to the Home screen each frame it draws.

#include "voru/home/recent/recent_entry.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace voru {

// What a click on the Home screen asks for. It is shown for one frame before it is
// carried out, so that its feedback is on screen while the work blocks the frame.
struct CreateFromTemplate {
    std::size_t template_index = 0;
    bool operator==(const CreateFromTemplate&) const = default;
};
struct OpenRecent {
    std::filesystem::path path;
    bool operator==(const OpenRecent&) const = default;
};
struct BrowseFiles {
    bool operator==(const BrowseFiles&) const = default;
};
using HomeAction = std::variant<CreateFromTemplate, OpenRecent, BrowseFiles>;

enum class HomePage { Home, New, Recents };

// The texts of a recent document's first blocks, for its card.
struct DocumentPreview {
    std::filesystem::path path;
    std::vector<std::string> lines;
};

struct HomeState {
    // Where recent.json lives; none when there is no settings folder, and then no list is
    // kept. The shell sets it.
    std::optional<std::filesystem::path> recent_folder;

    std::string search_text;
    std::vector<DocumentPreview> previews;
    std::optional<std::vector<RecentEntry>> recent_cache;  // none until first needed
    std::optional<HomeAction> next_action;
    std::optional<HomeAction> shown_action;
    std::size_t chosen_template = 0;
    bool favourites_only = false;
    HomePage page = HomePage::Home;
    bool templates_open = true;
    // Whether the account popup was open at the end of the last frame: a press on the
    // account button then closes it rather than opening it again.
    bool account_popup_open = false;

    // Drops both caches, so that the next frame reads recent.json and the previews again.
    void forget_recent();
    // The entries of recent.json whose files exist, in file order; read once, then cached.
    const std::vector<RecentEntry>& recent_entries();
    // Records that `file` was opened or saved at `now` (Unix seconds).
    void remember_file(const std::filesystem::path& file, std::int64_t now);
    // Stars or unstars `file` in recent.json and reloads the list on next use.
    void toggle_favourite(const std::filesystem::path& file);
};

}  // namespace voru
