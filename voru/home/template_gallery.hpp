#pragma once
// The Templates section of the Home screen: a tile with a sketch of the page for each
// built-in template; a click chooses one, a double click also creates it.

#include "voru/home/home_state.hpp"

namespace voru {

// `forced_open` shows the tiles whatever the stored flag (the New page).
void templates_section(HomeState& state, bool forced_open);

}  // namespace voru
