#pragma once
// The body of the Alt text and crop pane.

#include "voru/panes/objects/alt_text_values.hpp"
#include "voru/panes/pane_context.hpp"

namespace voru {

void alt_text_pane(PaneContext& context, AltTextValues& state);

}  // namespace voru
