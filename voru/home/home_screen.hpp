#pragma once
// The Home screen, shown in the central area while no document is open: a rail with the
// account button and the page buttons, and a column with the current page (templates,
// recent documents, search) over the Create button.

#include "voru/home/account_panel.hpp"
#include "voru/home/home_state.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// What the shell hands the Home screen for one frame.
struct HomeContext {
    HomeState& state;
    const std::optional<std::string>& error;  // why the last open or creation failed
    std::string_view display_name;            // for the account button
    bool signed_in = false;
    std::int64_t now = 0;                                 // Unix seconds, for the times of use
    std::optional<std::filesystem::path> home_folder;  // dropped from the folders shown
    AccountContext* account = nullptr;                  // none: the account button opens nothing
};

// What one frame asks of the shell: the action to carry out now that its feedback was
// shown, and whether another frame is needed to show or carry out the next one.
struct HomeFrame {
    std::optional<HomeAction> carry_out;
    bool wants_another_frame = false;
};

// Draws one frame of the Home screen into the current window, whose top left is the
// area's corner and whose size is the area's.
HomeFrame home_screen(HomeContext& home);

// The first letters of the first two words of `name`, upper-cased.
std::string initials(std::string_view name);

}  // namespace voru
