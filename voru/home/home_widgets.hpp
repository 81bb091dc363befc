#pragma once
// Pieces the Home screen's sections share.

#include "voru/home/home_state.hpp"

#include <imgui.h>
#include <string_view>

namespace voru {

inline constexpr ImU32 kHomeGrey = IM_COL32(100, 116, 139, 255);
inline constexpr ImU32 kHomeText = IM_COL32(15, 23, 42, 255);
inline constexpr ImU32 kHomeOutline = IM_COL32(226, 232, 240, 255);
inline constexpr ImU32 kHomeAccent = IM_COL32(79, 70, 229, 255);

// A clickable heading "⌄  Title" while open, "›  Title" while closed; a click flips `open`.
void section_header(std::string_view title, bool& open);

// Stores `action` as the one to show next, replacing one still waiting.
void ask_for(HomeState& state, HomeAction action);

}  // namespace voru
