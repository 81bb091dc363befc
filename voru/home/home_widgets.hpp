#pragma once
// Pieces the Home screen's sections share.

#include "voru/home/home_state.hpp"

#include <string_view>

namespace voru {

// A clickable heading "⌄  Title" while open, "›  Title" while closed; a click flips `open`.
void section_header(std::string_view title, bool& open);

// Stores `action` as the one to show next, replacing one still waiting.
void ask_for(HomeState& state, HomeAction action);

}  // namespace voru
